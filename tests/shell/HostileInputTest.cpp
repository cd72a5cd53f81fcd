// What a careless typist or an attacker types into the main window and the
// rights editor: searches stay within their column and mean what they say.
#include "MainWindowFixture.h"
#include "SecondFixture.h"

#include "shell/frmUserSetting.h"

#include <QLineEdit>
#include <QTest>

namespace {

TEST_F(SecondShell, TheEmployeeSearchTakesWildcardsLiterally)
{
    h.user(QStringLiteral("PH001"), QStringLiteral("pw"), false, QStringLiteral("ABAD"));
    h.user(QStringLiteral("PH002"), QStringLiteral("pw"), false, QStringLiteral("BALA"));
    auto& editor = ui::defaultForm<frmUserSetting>();
    editor.load();
    for (const char* typed : {"%", "_H", "[P]H", "PH00_"}) {
        editor.txtSearch->setText(QString::fromLatin1(typed));
        EXPECT_EQ(editor.grdList->rows(), 1) << typed; // the header alone: nobody
    }
    editor.txtSearch->setText(QStringLiteral("PH00"));
    EXPECT_EQ(editor.grdList->rows(), 3);
}

TEST_F(MainWindowFixture, TheListSearchTakesNoMoreThanTheNameItSearches)
{
    load();
    window->mnuHelpSearch_Click();
    window->txtSearch->setText(QString(10000, QLatin1Char('A')));
    EXPECT_EQ(window->txtSearch->text().size(), 100);
}

} // namespace
