// The shell object's keystrokes reach the focused control as typed keys.
#include "core/Shell.h"
#include "platform/vb/AppError.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Shell, SendKeysMovesFocusAndSelectsText)
{
    // Windows that earlier tests closed go now, before this one takes the focus.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(QStringLiteral("12.50"), &window);
    auto* second = new QLineEdit(QStringLiteral("PAR500"), &window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);

    core::Shell shell;
    shell.SendKeys(QStringLiteral("{Tab}"));
    EXPECT_EQ(QApplication::focusWidget(), second);

    shell.SendKeys(QStringLiteral("{Home}+{End}"));
    EXPECT_EQ(second->selectedText(), "PAR500");

    shell.SendKeys(QStringLiteral("x"));
    EXPECT_EQ(second->text(), "x"); // typed over the selection

    EXPECT_THROW(shell.SendKeys(QStringLiteral("{NoSuchKey}")), vb::AppError);
}

} // namespace
