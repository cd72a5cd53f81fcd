// What a window manager may do to the program's windows on its own: minimise
// them from a button it draws on every frame.
#include "support/UserInput.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The window manager minimises the window, and the window system tells the
// program so, as it does when the user presses the frame's minimise button;
// then the event loop runs a while.
void minimiseFromTheFrame(QWidget& window)
{
    window.windowHandle()->setWindowStates(Qt::WindowMinimized);
    QTest::qWait(50);
}

TEST(WindowManager, ADialogMinimisedFromItsFrameIsShownAgainAtOnce)
{
    struct Case {
        const char* what;
        Qt::WindowFlags flags;
        bool staysMinimised;
    };
    const Case cases[] = {
        {"a dialog, made without a minimise button", Qt::Dialog, false},
        {"a fixed dialog with a title only", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false},
        {"a window made with a minimise button", Qt::Window | Qt::WindowMinMaxButtonsHint, true},
    };
    for (const Case& c : cases) {
        QDialog window(nullptr, c.flags);
        window.resize(300, 200);
        window.show();
        testsupport::activate(&window);
        minimiseFromTheFrame(window);
        EXPECT_EQ(window.isMinimized(), c.staysMinimised) << c.what;
        EXPECT_TRUE(window.isVisible()) << c.what;
        if (!c.staysMinimised) {
            EXPECT_TRUE(window.isActiveWindow()) << c.what << ": it has the keys again";
        }
    }
}

} // namespace
