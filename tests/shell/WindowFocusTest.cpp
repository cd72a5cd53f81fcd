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

TEST_F(WindowFocus, TheDangerousDrugReportHasTheKeysAndEscThenEnterCloseOnlyIt)
{
    load();
    gFirstActivation = false;
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    window->show();
    activate(window.get());

    ModalDriver search = ModalDriver::forForm<reports::frmItemSearch>(
        [](reports::frmItemSearch& s) { doubleClickCell(s.fgItems, 1, 0); });
    ModalDriver dialog = ModalDriver::forForm<reports::frmPDEA>([](reports::frmPDEA& f) {
        typeKeys(QStringLiteral("morphine"));
        pressEnter(); // "..." for the name typed
        clickOn(f.control<QPushButton>(QStringLiteral("cmdOK")));
    });
    clickMenuCommand(window->action(QStringLiteral("mnuPDEA")));
    ASSERT_EQ(dialog.count(), 1);
    ASSERT_EQ(search.count(), 1);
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
