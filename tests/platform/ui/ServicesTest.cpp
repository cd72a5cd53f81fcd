// The per-user settings store, the single-instance guard and idle time.
#include "platform/ui/IdleTime.h"
#include "platform/ui/SettingsStore.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Widgets.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Exercises four small UI services against a real temporary folder and the event loop. Settings
// are kept apart by application, section and key. A single-instance lock refuses a second holder
// until the first holder is destroyed. Idle time grows while nothing happens and restarts on the
// program's own key press. A blinking label steps through colour pairs and returns to its first
// pair when stopped.
TEST(Services, SettingsStoreKeepsValuesPerApplicationSectionAndKey)
{
    QTemporaryDir folder;
    // Points the store at an empty temporary folder so the defaults asked for below come back; it
    // is set back to empty at the end so later tests use the usual location.
    ui::setSettingsFolder(folder.path());
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "ChargeSlipCopies", "1"), QStringLiteral("1"));
    ui::saveSetting("Pharma Module", "Settings", "ChargeSlipCopies", "3");
    ui::saveSetting("Other Module", "Settings", "ChargeSlipCopies", "9");
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "ChargeSlipCopies"), QStringLiteral("3"));
    ui::deleteSetting("Pharma Module", "Settings", "ChargeSlipCopies");
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "ChargeSlipCopies", "1"), QStringLiteral("1"));
    EXPECT_EQ(ui::getSetting("Other Module", "Settings", "ChargeSlipCopies"), QStringLiteral("9"));
    ui::setSettingsFolder({});
}

TEST(Services, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir folder;
    auto first = std::make_unique<ui::SingleInstance>(QStringLiteral("tolbrane"), folder.path());
    ASSERT_TRUE(first->acquire());
    ui::SingleInstance second(QStringLiteral("tolbrane"), folder.path());
    EXPECT_FALSE(second.acquire());
    // Destroying the first holder must release its lock, after which the same refused object
    // succeeds, so a failed acquire can simply be retried.
    first.reset();
    EXPECT_TRUE(second.acquire());
}

TEST(Services, IdleTimeRestartsOnTheProgramsOwnInput)
{
    ui::IdleTime idle;
    ASSERT_FALSE(idle.usesDesktop()); // no X server on the offscreen platform
    QTest::qSleep(30);
    EXPECT_GE(idle.idleMilliseconds(), 30);
    QWidget w;
    w.show();
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_LT(idle.idleMilliseconds(), 30);
}

TEST(Services, BlinkingLabelCyclesColoursAndStopsInItsFirstState)
{
    ui::BlinkingLabel label;
    label.setText(QStringLiteral("OUT PATIENT PRICE"));
    label.setColours({{Qt::red, Qt::white}, {Qt::white, Qt::red}});
    label.start(1000);
    label.tick();
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::white));
    label.stop();
    EXPECT_FALSE(label.isBlinking());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
}

} // namespace
