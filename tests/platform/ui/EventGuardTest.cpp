// The event boundary: an error that leaves a handler is shown in the
// program's message box and the program goes on; a timer whose tick failed
// keeps ticking.
#include "platform/ui/EventGuard.h"
#include "platform/vb/AppError.h"
#include "support/ScriptedMessageBoxes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(EventGuard, AnErrorLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    ASSERT_NE(qobject_cast<ui::GuardedApplication*>(QCoreApplication::instance()), nullptr);
    ScriptedMessageBoxes boxes;
    QPushButton button(QStringLiteral("Go"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1)
            throw vb::AppError(10054, QStringLiteral("Communication link failure"));
        throw std::runtime_error("disk full");
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Communication link failure"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Tolbrane"));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("disk full"));
}

TEST(EventGuard, ATimerWhoseTickFailedTicksAgain)
{
    ScriptedMessageBoxes boxes;
    QTimer timer;
    timer.setInterval(1);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        throw vb::AppError(10054, QStringLiteral("Communication link failure"));
    });
    timer.start();
    QElapsedTimer clock;
    clock.start();
    while (ticks < 3 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    timer.stop();
    EXPECT_GE(ticks, 3);
    // One box per failed tick, none stacked.
    boxes.expectPrompts(QStringList(ticks, QStringLiteral("Communication link failure")));
}

} // namespace
