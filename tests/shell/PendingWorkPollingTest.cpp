// The main window's polls: each request poll with and without work, its
// pause and resumption, the badges, the stock, cash and returns polls, and
// the two characters.
#include "SecondFixture.h"

#include "core/FeatureSwitches.h"
#include "platform/ui/PaintedFrames.h"
#include "reports/frmView.h"
#include "shell/IndicatorColors.h"
#include "shell/PendingWorkPolling.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QScreen>
#include <QCoreApplication>
#include <QTimer>

namespace {

class Polling : public SecondShell {
protected:
    bool shown(const char* name) { return !p.control(QString::fromLatin1(name))->isHidden(); }
    // A polling timer, or a blink, started.
    bool running(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        return p.timer(n) ? p.timer(n)->isActive() : p.blink(n)->isActive();
    }
    QString badge(const char* name) { return p.control<QLabel>(QString::fromLatin1(name))->text(); }

    shell::PendingWorkPolling p;
};

TEST_F(Polling, InPatientPollPausesOnWorkAndResumesOnNodeSelection)
{
    p.prepareAtLoad();
    p.timerDetect_Timer();
    EXPECT_FALSE(shown("lblPendingBlackIn"));
    EXPECT_TRUE(shown("lblPendingBlueIn"));
    EXPECT_TRUE(running("timerDetect"));

    h.admit(QStringLiteral("24000101"));
    h.drug(QStringLiteral("PAR500"), 3.5);
    h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 6);
    p.timerDetect_Timer();
    EXPECT_TRUE(shown("lblPendingBlackIn"));
    EXPECT_FALSE(shown("lblPendingBlueIn"));
    EXPECT_FALSE(running("timerDetect"));
    EXPECT_TRUE(running("timerB"));
    EXPECT_EQ(badge("lblCountInReq"), QStringLiteral("1"));

    // The pulse reaches the label through the blink timer.
    p.TimerColor_Timer();
    p.timerB_Timer();
    EXPECT_EQ(shell::backColor(p.control(QStringLiteral("lblPendingBlackIn"))), 0xC0C0FFu);

    p.onNodeSelected();
    EXPECT_TRUE(running("timerDetect"));
    EXPECT_FALSE(running("timerB"));
    EXPECT_TRUE(shown("lblPendingBlueIn"));
    EXPECT_FALSE(shown("lblPendingBlackIn"));
}

// A badge is never an empty red box: it shows once it has a count, and the
// load reads the counts, so they show from the first paint.
TEST_F(Polling, TheBadgesShowTheirCountsFromTheLoad)
{
    EXPECT_FALSE(shown("Picture4"));
    EXPECT_FALSE(shown("Picture5"));
    h.admit(QStringLiteral("24000101"));
    h.drug(QStringLiteral("PAR500"), 3.5);
    h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 6);
    p.prepareAtLoad();
    EXPECT_TRUE(shown("Picture4"));
    EXPECT_EQ(badge("lblCountInReq"), QStringLiteral("1"));
    EXPECT_FALSE(shown("Picture5")) << "no out-patient request: no badge";
}

TEST_F(Polling, AFailingPollIsReportedAndTheTimersGoOn)
{
    p.prepareAtLoad();
    exec(QStringLiteral("DROP TABLE Inventory.tbinvent"));
    QTimer* poll = p.timer(QStringLiteral("tmrCriticalStocks"));
    poll->setInterval(0);
    poll->start();
    // The tick runs from the event loop, which could not carry its error on.
    for (int i = 0; i < 20 && boxes.boxes().isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(boxes.boxes().isEmpty());
    EXPECT_TRUE(poll->isActive());
    poll->stop();
    // Each tick that ran before the stop failed alike and said so.
    boxes.expectPrompts(
        QStringList(boxes.boxes().size(), QStringLiteral("Invalid object name 'Inventory.tbinvent'.")));
}

TEST_F(Polling, OutPatientAndEmergencyPollsFollowTheirSettings)
{
    h.outPatient(QStringLiteral("O24000001"));
    h.drug(QStringLiteral("PAR500"), 3.5);
    h.wardRequest(QStringLiteral("O24000001"), QStringLiteral("PAR500"), 2, QStringLiteral("O"));
    p.prepareAtLoad(); // gIsSeparateER false: no E.R. poll at all
    EXPECT_FALSE(running("TimerER"));
    EXPECT_TRUE(p.control(QStringLiteral("Picture3"))->isHidden());
    EXPECT_FALSE(p.CheckPendingRequest3(QStringLiteral("PH")));

    p.TimerOut_Timer();
    EXPECT_TRUE(shown("lblPendingBlackOut"));
    EXPECT_FALSE(running("TimerOut"));
    EXPECT_EQ(badge("lblCountOutReq"), QStringLiteral("1"));
}

TEST_F(Polling, PackagePollHidesTheIndicatorWhenNothingWaits)
{
    gIsPharmaPackageRequest = true;
    p.prepareAtLoad();
    p.tmrDetectQELT_Timer();
    EXPECT_TRUE(p.control(QStringLiteral("picQELT"))->isHidden());
    EXPECT_TRUE(running("tmrDetectQELT"));

    exec(QStringLiteral("INSERT INTO Inventory.tbPharmaPackageRequest (ChargeSlip, RevenueID, RequestDate) "
                        "VALUES ('P1', 'PH', '2024-07-03 09:00:00')"));
    p.tmrDetectQELT_Timer();
    EXPECT_TRUE(shown("picQELT"));
    EXPECT_TRUE(shown("lblQELT"));
    EXPECT_FALSE(running("tmrDetectQELT"));
    EXPECT_TRUE(running("tmrQELTB"));
}

TEST_F(Polling, StockAlertsRunAtLoadOnlyWhereSwitchedOn)
{
    p.prepareAtLoad();
    EXPECT_TRUE(p.control(QStringLiteral("lblCriticalStocks"))->isHidden());
    EXPECT_FALSE(running("tmrCriticalStocks"));

    h.data().pharmacySwitch(core::SwitchCriticalStockAlert, 1);
    h.drug(QStringLiteral("PAR500"), 3.5, 0); // nothing on hand
    exec(QStringLiteral("UPDATE Inventory.tbInvent SET MinStockLevel = 5 WHERE ItemID = 'PAR500'"));
    shell::PendingWorkPolling fresh;
    fresh.prepareAtLoad();
    EXPECT_FALSE(fresh.control(QStringLiteral("lblCriticalStocks"))->isHidden());
    EXPECT_TRUE(fresh.blink(QStringLiteral("tmrBlinkCritical"))->isActive());
    fresh.tmrBlinkCritical_Timer();
    EXPECT_EQ(shell::backColor(fresh.control(QStringLiteral("lblCriticalStocks"))), shell::colour::BlinkRed);

    // The label asks for the critical stocks report whether it blinks or not.
    int shownCode = 0;
    ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) { shownCode = v.WhatReport; });
    fresh.lblCriticalStocks_Click();
    EXPECT_EQ(shownCode, 81);
}

TEST_F(Polling, CashPollCountsUnpaidAssessmentsAtQuolb)
{
    gClientName = QStringLiteral("QUOLB");
    p.prepareAtLoad();
    EXPECT_TRUE(running("tmrCash"));
    EXPECT_TRUE(shown("pctCash"));
    p.tmrCash_Timer();
    EXPECT_FALSE(running("tmrCashBlink"));
    EXPECT_TRUE(p.control(QStringLiteral("lblCashNum"))->isHidden());
    EXPECT_EQ(shell::backColor(p.control(QStringLiteral("lblCashPatient"))), shell::colour::Navy);
}

TEST_F(Polling, ReturnsToConfirmPulseTheButtonAndLeadToTheirBranchAtTroq)
{
    gClientName = QStringLiteral("TROQ");
    QString opened;
    p.actions().postReturnsBranch = [&](const QString& key) { opened = key; };
    p.Timer1_Timer();
    EXPECT_FALSE(running("Timer2"));
    p.strip()->show(); // as the main window shows it
    testsupport::clickOn(p.control(QStringLiteral("cmdCommunication"))); // nothing found yet: the out-patient branch
    EXPECT_EQ(opened, QStringLiteral("_7.2"));

    h.admit(QStringLiteral("24000101"));
    exec(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (IDNum, HospNum, CreditMemo, ItemID, "
                        "TransDate, RevenueID) VALUES ('24000101', 'H1', 'CM1', 'PAR500', '2024-07-03 08:00:00', 'PH')"));
    p.Timer1_Timer();
    EXPECT_TRUE(running("Timer2"));
    EXPECT_EQ(p.ReturnMedsIDNum, QStringLiteral("24000101"));
    testsupport::clickOn(p.control(QStringLiteral("cmdCommunication")));
    EXPECT_EQ(opened, QStringLiteral("_7.1"));

    // The pulse goes there and back through its twelve steps in 600 ms, a
    // tick every 100 ms showing every other step: each of its six colours
    // once a pulse.
    EXPECT_EQ(p.blink(QStringLiteral("Timer2"))->interval(), 100);
    QList<quint32> pulse;
    p.ColorStep = 0;
    for (int tick = 0; tick < 6; ++tick) {
        p.Timer2_Timer();
        pulse << shell::backColor(p.control(QStringLiteral("cmdCommunication")));
    }
    EXPECT_EQ(pulse, (QList<quint32>{0xC0FFFF, 0x00FFFF, 0x008080, 0x004040, 0x00C0C0, 0x80FFFF}));
    EXPECT_EQ(p.ColorStep, 0);
}

// Every control a blink steps is painted from pictures of its looks: at every
// step of every blink, enabled or not, the strip shows each exactly as the
// control draws itself.
TEST_F(Polling, EveryBlinkingIndicatorShowsEachStepAsItDrawsItself)
{
    QList<QWidget*> painted;
    for (QWidget* w : p.strip()->findChildren<QWidget*>())
        if (ui::paintsFromFrames(w)) {
            painted << w;
            w->show();
            w->parentWidget()->show();
        }
    for (const char* name : {"lblPendingBlackIn", "lblQELT", "lblCriticalStocks", "lblExpiringDrugs", "cmdCommunication"})
        EXPECT_TRUE(painted.contains(p.control(QString::fromLatin1(name)))) << name;
    p.strip()->show();
    testsupport::settle();
    const auto onScreen = [](QWidget* w) {
        w->repaint();
        const QPoint at = w->mapTo(w->window(), QPoint());
        return w->screen()->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
    };
    for (int round = 0; round < 26; ++round) {
        p.strip()->setEnabled(round % 13 < 9);
        for (ui::Blink* b : p.findChildren<ui::Blink*>())
            emit b->timeout();
        testsupport::settle(); // the pictures of looks first seen are drawn
        for (QWidget* w : painted) {
            const QImage fromPicture = onScreen(w);
            ui::setFramesUsed(false);
            const QImage drawn = onScreen(w);
            ui::setFramesUsed(true);
            int wrong = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    wrong += fromPicture.pixel(x, y) != drawn.pixel(x, y);
            EXPECT_EQ(fromPicture.size(), drawn.size());
            EXPECT_EQ(wrong, 0) << w->objectName().toStdString() << " at step " << round;
        }
    }
}

TEST_F(Polling, MerlinAnnouncesOpenNoticesAndHidesWithoutThem)
{
    p.tmrNotice_Timer();
    EXPECT_FALSE(p.merlin()->isShown());
    EXPECT_FALSE(running("tmrMerlin"));
    EXPECT_TRUE(running("tmrNotice"));

    h.admit(QStringLiteral("24000101"));
    exec(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, RevenueID, NoticeDate) "
                        "VALUES ('24000101', 'PH', '2024-07-03 09:00:00')"));
    p.tmrNotice_Timer();
    EXPECT_TRUE(p.merlin()->isShown());
    EXPECT_EQ(p.merlin()->lastSpoken(), QStringLiteral("Double Click on the wizard."));
    EXPECT_TRUE(running("tmrMerlin"));
    EXPECT_TRUE(shell::PendingWorkPolling::WarningNotice(QStringLiteral("24000101")));
    EXPECT_FALSE(shell::PendingWorkPolling::WarningNotice(QStringLiteral("24000999")));
}

TEST_F(Polling, PeedyAnnouncesPendingRequestsUnlessSwitchedOff)
{
    p.tmrPeedyNotice_Timer();
    EXPECT_FALSE(p.peedy()->isShown());

    h.admit(QStringLiteral("24000101"));
    h.drug(QStringLiteral("PAR500"), 3.5);
    h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 6);
    p.tmrPeedyNotice_Timer();
    EXPECT_TRUE(p.peedy()->isShown());
    EXPECT_TRUE(running("tmrPeedy"));

    // A double click opens the in-patient branch, then checks again.
    int inPatient = 0;
    p.actions().inPatient = [&] { ++inPatient; };
    testsupport::doubleClickOn(p.peedy());
    EXPECT_EQ(inPatient, 1);

    h.data().pharmacySwitch(core::SwitchHidePeedyAgent, 1);
    p.peedy()->clearRequests();
    p.tmrPeedyNotice_Timer();
    EXPECT_TRUE(p.peedy()->requests().isEmpty());
}

} // namespace
