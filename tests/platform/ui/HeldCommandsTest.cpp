// Commands a refusal holds: off whatever their window's own handlers do
// meanwhile, saying the refusal again when their key is pressed, and back as
// the window last set them once what the window holds changes; or, after a
// refusal whose step is to leave, off for good beside the way out.
#include "platform/ui/HeldCommands.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct RefusingWindow {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    QPushButton* save = new QPushButton(QStringLiteral("&Save"), &window);
    QPushButton* print = new QPushButton(QStringLiteral("&Print"), &window);
    QPushButton* exit = new QPushButton(QStringLiteral("E&xit"), &window);
    RefusingWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(save), static_cast<QWidget*>(print),
                           static_cast<QWidget*>(exit)})
            layout->addWidget(w);
        window.show();
    }
};

TEST(HeldCommands, HeldUntilTheWindowChangesTheyComeBackAsItsHandlersLastSetThem)
{
    ScriptedMessageBoxes boxes;
    RefusingWindow w;
    ui::holdUntilChanged({w.save, w.print}, QStringLiteral("Lines 1 and 2 ask for the same item."));
    EXPECT_FALSE(w.save->isEnabled() || w.print->isEnabled());
    // The window's handlers: a click on a line enables Save; Print waits.
    w.save->setEnabled(true);
    w.print->setEnabled(false);
    EXPECT_FALSE(w.save->isEnabled());
    EXPECT_TRUE(ui::isHeld(w.save));
    // Its key says the refusal again, and saves nothing.
    int saved = 0;
    QObject::connect(w.save, &QPushButton::clicked, [&] { ++saved; });
    QTest::keyClick(w.box, Qt::Key_S, Qt::AltModifier);
    QCoreApplication::processEvents();
    boxes.expectPrompts({QStringLiteral("Lines 1 and 2 ask for the same item.")});
    EXPECT_EQ(saved, 0);
    // Something typed changes the window: Save is back, Print stays off.
    QTest::keyClicks(w.box, QStringLiteral("2"));
    EXPECT_TRUE(w.save->isEnabled());
    EXPECT_FALSE(w.print->isEnabled());
    EXPECT_FALSE(ui::isHeld(w.save));
}

TEST(HeldCommands, AWindowLeftWithItsWayOutKeepsEveryOtherControlOffForGood)
{
    RefusingWindow w;
    ui::holdAllButWayOut(w.exit, QStringLiteral("Please close the request and open it again."));
    EXPECT_EQ(ui::onlyWayOutLeft(&w.window), QStringLiteral("Please close the request and open it again."));
    EXPECT_FALSE(w.box->isEnabled() || w.save->isEnabled() || w.print->isEnabled());
    EXPECT_TRUE(w.exit->isEnabled());
    w.save->setEnabled(true);
    w.box->setText(QStringLiteral("changed"));
    ui::releaseIfChanged(&w.window);
    EXPECT_FALSE(w.save->isEnabled());
}

} // namespace
