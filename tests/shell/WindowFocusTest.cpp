// Whatever a command of the main window opens takes the keys, and Esc
// closes it: a pharmacist never types into a window behind the one shown.
#include "MainWindowFixture.h"

#include "reports/frmItemSearch.h"
#include "reports/frmPDEA.h"
#include "reports/frmView.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QDir>

namespace {

using namespace testsupport;
using WindowFocus = MainWindowFixture;

// Tab until the named control has the focus (at most a window's round).
void tabTo(const QWidget* control)
{
    for (int i = 0; i < 12 && focusedWidget() != control; ++i)
        pressTab();
    ASSERT_EQ(focusedWidget(), control);
}

// The report is asked for with the keys alone: the item picked in the Item
// Search's list with Tab, Down and Enter, "Generate Report" reached with Tab.
TEST_F(WindowFocus, TheDangerousDrugReportAskedForWithTheKeysHasTheKeysAndEscThenEnterCloseOnlyIt)
{
    load();
    gFirstActivation = false;
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    window->show();
    activate(window.get());

    ModalDriver search = ModalDriver::forForm<reports::frmItemSearch>([](reports::frmItemSearch& s) {
        tabTo(s.fgItems);
        pressKey(Qt::Key_Down); // TRA50, after MOR10
        pressEnter();
    });
    QString picked;
    ModalDriver dialog = ModalDriver::forForm<reports::frmPDEA>([&](reports::frmPDEA& f) {
        pressEnter(); // "..." for an empty box: every dangerous drug
        picked = f.txtDRUG->text();
        tabTo(f.control<QPushButton>(QStringLiteral("cmdOK")));
        pressEnter();
    });
    clickMenuCommand(window->action(QStringLiteral("mnuPDEA")));
    ASSERT_EQ(dialog.count(), 1);
    ASSERT_EQ(search.count(), 1);
    EXPECT_TRUE(picked.startsWith(QStringLiteral("Tramadol"))) << picked.toStdString();
    settle();

    auto& view = ui::defaultForm<reports::frmView>();
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), view.window());
    EXPECT_TRUE(view.window()->isAncestorOf(focusedWidget()));

    // Esc closes the report; Enter in the main window then ends nothing.
    pressEscape();
    EXPECT_FALSE(view.isLoaded());
    activate(window.get()); // the desktop gives the keys back to the window below
    pressEnter();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
}

} // namespace
