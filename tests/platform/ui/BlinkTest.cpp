// The blinks share one clock: a blink steps only while it is started and
// what it changes is on screen, and no clock runs while none does; blinks
// whose intervals divide each other step in the same wake-up.
#include "platform/ui/Blink.h"
#include "platform/ui/CoveredWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

TEST(Blink, StepsOnlyWhileStartedAndShown)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Pending"), &window);
    ui::Blink fast(10), slow(20);
    fast.showsOn({label});
    int fastSteps = 0, slowSteps = 0;
    QObject::connect(&fast, &ui::Blink::timeout, [&] { ++fastSteps; });
    QObject::connect(&slow, &ui::Blink::timeout, [&] { ++slowSteps; });

    // Started, but its label is in a window not shown: it takes no step.
    fast.start();
    EXPECT_TRUE(fast.isActive());
    EXPECT_FALSE(fast.isStepping());
    EXPECT_EQ(ui::Blink::running(), 0);
    QTest::qWait(60);
    EXPECT_EQ(fastSteps, 0);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)); // on screen once the window system says so
    EXPECT_TRUE(fast.isStepping());
    slow.start(); // shown on nothing: it steps whenever started
    EXPECT_EQ(ui::Blink::running(), 2);
    QTest::qWait(120);
    EXPECT_GT(fastSteps, 0);
    EXPECT_GT(slowSteps, 0);

    // Its label hidden, the blink keeps its start but leaves the clock.
    label->hide();
    EXPECT_TRUE(fast.isActive());
    EXPECT_EQ(ui::Blink::running(), 1);
    slow.stop();
    EXPECT_EQ(ui::Blink::running(), 0);
    const int before = fastSteps;
    QTest::qWait(60);
    EXPECT_EQ(fastSteps, before);
    label->show();
    EXPECT_EQ(ui::Blink::running(), 1);
    fast.stop();
    EXPECT_EQ(ui::Blink::running(), 0);
}

// A window minimised, or wholly covered by others, shows nothing of its
// blinks: they take no step until it is back on screen.
TEST(Blink, AWindowOffScreenTakesNoStepUntilItComesBack)
{
    const struct {
        const char* way;
        std::function<void(QWidget&)> away, back;
    } ways[] = {
        {"minimised", [](QWidget& w) { w.showMinimized(); }, [](QWidget& w) { w.showNormal(); }},
        {"covered", [](QWidget& w) { ui::CoveredWindows::instance().report(w.windowHandle(), true); },
         [](QWidget& w) { ui::CoveredWindows::instance().report(w.windowHandle(), false); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        QWidget window;
        auto* label = new QLabel(QStringLiteral("Expiring Drugs"), &window);
        ui::Blink blink(10);
        blink.showsOn({label});
        int steps = 0;
        QObject::connect(&blink, &ui::Blink::timeout, [&] { ++steps; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        blink.start();
        ASSERT_EQ(ui::Blink::running(), 1);

        way.away(window);
        QTest::qWait(20); // the window system's word comes as an event
        EXPECT_TRUE(blink.isActive());
        EXPECT_EQ(ui::Blink::running(), 0);
        const int before = steps;
        QTest::qWait(60);
        EXPECT_EQ(steps, before);

        way.back(window);
        QTest::qWait(60);
        EXPECT_EQ(ui::Blink::running(), 1);
        EXPECT_GT(steps, before);
        blink.stop();
        EXPECT_EQ(ui::Blink::running(), 0);
    }
}

TEST(Blink, IntervalsThatDivideEachOtherStepTogether)
{
    ui::Blink quarter(40), second(80);
    QElapsedTimer clock;
    clock.start();
    QList<qint64> quarterAt, secondAt;
    QObject::connect(&quarter, &ui::Blink::timeout, [&] { quarterAt << clock.elapsed(); });
    QObject::connect(&second, &ui::Blink::timeout, [&] { secondAt << clock.elapsed(); });
    quarter.start();
    QTest::qWait(10);
    second.start();
    QTest::qWait(400);
    quarter.stop();
    second.stop();
    ASSERT_FALSE(secondAt.isEmpty());
    // Each step of the longer blink came in a wake-up of the shorter one.
    for (qint64 at : secondAt)
        EXPECT_TRUE(std::any_of(quarterAt.begin(), quarterAt.end(), [at](qint64 q) { return std::abs(q - at) <= 2; }))
            << at;
}

// A copy steps once when it starts, then only in the wake-ups its source
// steps in, after the source: the quarters between take no wake-up.
TEST(Blink, ACopyStepsRightAfterItsSourceAndNotBetween)
{
    ui::Blink source(120), copy(30);
    copy.stepsAfter(&source);
    QElapsedTimer clock;
    clock.start();
    QList<qint64> sourceAt, copyAt;
    QString order;
    QObject::connect(&source, &ui::Blink::timeout, [&] { sourceAt << clock.elapsed(); order += QLatin1Char('s'); });
    QObject::connect(&copy, &ui::Blink::timeout, [&] { copyAt << clock.elapsed(); order += QLatin1Char('c'); });
    copy.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !copyAt.isEmpty(); }, 2000));
    source.start();
    QTest::qWait(520);
    source.stop();
    copy.stop();
    ASSERT_GE(sourceAt.size(), 3);
    ASSERT_TRUE(order.startsWith(QLatin1Char('c'))) << order.toStdString(); // its first step, on its own
    EXPECT_EQ(order.mid(1), QString(QStringLiteral("sc")).repeated(sourceAt.size())) << order.toStdString();
    for (int i = 0; i < sourceAt.size(); ++i)
        EXPECT_LE(copyAt[i + 1] - sourceAt[i], 2) << i;
}

TEST(Blink, ADeletedBlinkLeavesTheClock)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    {
        ui::Blink b(10);
        b.showsOn({&window});
        b.start();
        EXPECT_EQ(ui::Blink::running(), 1);
    }
    EXPECT_EQ(ui::Blink::running(), 0);
    QTest::qWait(30); // the clock does not reach the blink gone
}

} // namespace
