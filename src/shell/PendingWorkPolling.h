#pragma once
// The main window's watch over the pharmacy's pending work: the indicator
// strip of its toolbar (pulsing request labels, count badges, stock alerts,
// the cash indicator, the communication button), the timers that poll the
// database for them, and the two animated characters that announce
// discharge notices and pending requests.
//
// The main window creates one, puts strip() into its toolbar, fills in the
// commands it offers (actions()), calls prepareAtLoad() at the end of its
// load, onActivated() at each activation and onNodeSelected() when a tree
// node is selected. Every tick is a public function so that it can be run
// directly; the timers only call them, each tick a background check
// (ui/BackgroundChecks.h): a busy database skips it without a word.
#include "platform/ui/AnimatedCharacter.h"
#include "platform/ui/Blink.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;



namespace shell {

class PendingWorkPolling : public QObject {
    Q_OBJECT
public:
    // Commands of the main window the indicators lead to. Unset ones do nothing.
    struct Actions {
        std::function<void()> inPatient;         // "Check Pending", "In Patient" (mnuInpatient)
        std::function<void()> outPatient;        // mnuOutPatient
        std::function<void()> erPatient;         // mnuERpatient
        std::function<void()> packageRequests;   // frmRequestQELT, modally
        std::function<void()> wardCommunication; // frmListPharmaCommunication, modally
        // Opens "Post Returns from Stations": "_7.1" (in-patients) or "_7.2".
        std::function<void(const QString& childKey)> postReturnsBranch;
        // The Merlin double click (the discharge-notice list).
        std::function<void()> dischargeNotices;
        // The critical-stock (81) or expiring-drug (82) report of an alert label.
        std::function<void(int report)> stockReport;
    };

    // owner: the main window; the strip and the characters belong to it.
    explicit PendingWorkPolling(QWidget* owner = nullptr);
    ~PendingWorkPolling() override;

    Actions& actions() { return actions_; }
    QWidget* strip() const { return strip_; }

    // What the main window's load does for the indicators, in its order
    // (the idle lock is started by the lock's own object).
    void prepareAtLoad();
    // Each activation: one notice tick and one pending-request tick.
    void onActivated();
    // Selecting a tree node returns the in- and out-patient indicators to
    // polling (E.R. and package indicators keep pulsing).
    void onNodeSelected();

    // Checks (every revenue code the system passes is "PH").
    bool CheckPendingRequest(const QString& RevenueID);
    bool CheckPendingRequest2(const QString& RevenueID);
    bool CheckPendingRequest3(const QString& RevenueID);
    bool CheckQELT_Request(const QString& TransDate);
    bool CheckPendingRequestCount(const QString& RevenueID);
    bool CheckPendingRequestCountOut(const QString& RevenueID);
    // True when the admission has a discharge notice.
    static bool WarningNotice(const QString& AdmNum);

    void AnnounceDischargeNotice();
    void AnnouncePendingRequests();

    // Timer ticks.
    void timerDetect_Timer();
    void timerB_Timer();
    void TimerOut_Timer();
    void TimerOutB_Timer();
    void TimerER_Timer();
    void TimerERB_Timer();
    void tmrDetectQELT_Timer();
    void tmrQELTB_Timer();
    void TimerColor_Timer();
    void tmrCash_Timer();
    void tmrCashBlink_Timer();
    void tmrCriticalStocks_Timer();
    void tmrBlinkCritical_Timer();
    void tmrExpiringDrugs_Timer();
    void tmrBlinkExpire_Timer();
    void Timer1_Timer();
    void Timer2_Timer();
    void tmrNotice_Timer();
    void tmrMerlin_Timer();
    void tmrPeedyNotice_Timer();
    void tmrPeedy_Timer();

    // Clicks.
    void lblPendingBlackIn_Click();
    void lblPendingBlackOut_Click();
    void lblPendingBlackER_Click();
    void lblQELT_Click();
    void lblCriticalStocks_Click();
    void lblExpiringDrugs_Click();
    void cmdCommunication_Click();
    void agtPeedy_DblClick();
    void Agent1_DblClick();

    // The polling timers, by their names (timerDetect, TimerOut, ..., tmrPeedy).
    QTimer* timer(const QString& name) const;
    // The blinks, by their names (timerB, TimerOutB, TimerERB, tmrQELTB,
    // TimerColor, tmrCashBlink, tmrBlinkCritical, tmrBlinkExpire, Timer2): each
    // steps on the program's one blink clock while what it changes is shown.
    ui::Blink* blink(const QString& name) const;
    // A control of the strip by name (lblPendingBlackIn, Picture4, ...).
    template <class T = QWidget>
    T* control(const QString& name) const
    {
        return qobject_cast<T*>(namedControl(name));
    }
    ui::AnimatedCharacter* merlin() const { return merlin_; }
    ui::AnimatedCharacter* peedy() const { return peedy_; }

    QString ReturnMedsIDNum;
    int ColorStep = 0;

private:
    QTimer* makeTimer(const char* name, int interval, void (PendingWorkPolling::*tick)());
    void makeBlink(const char* name, int interval, void (PendingWorkPolling::*tick)(), const QStringList& shownOn);
    void buildStrip();
    void showRequestResult(bool found, const QString& black, const QString& blue, const QString& poll,
                           const QString& blink);
    bool refreshBadge(std::optional<QString> count, const QString& badge, const QString& box);
    void copyPulse(const QString& label);
    void toggle(const QString& label, quint32 first, quint32 second);
    void stockAlert(bool alert, const QString& blink, const QString& label);
    void run(const std::function<void()>& action) const;
    QWidget* namedControl(const QString& name) const;
    void stockReport(int report);

    Actions actions_;
    QPointer<QWidget> strip_;
    mutable QHash<QString, QPointer<QWidget>> controls_; // found by name once: the blinks ask at every step
    QPointer<ui::AnimatedCharacter> merlin_;
    QPointer<ui::AnimatedCharacter> peedy_;
    bool ownsWidgets_ = false;
};

} // namespace shell
