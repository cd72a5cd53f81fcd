/*
 * Builds the pharmacy's indicator strip and drives it from timed database checks. The constructor
 * builds the strip (labels, two count badges, a communication button) and two animated characters,
 * then creates the named timers and Blinks as children of this object, all stopped. prepareAtLoad
 * starts them. A poll timer's tick runs through ui::runBackgroundCheck, while Blink ticks and
 * clicks run through session::RunTrapped. When a poll finds work it shows the dark "black" label,
 * stops itself and starts a blink that copies the pulse colour TimerColor steps on the hidden
 * lblPendingRed. Timers, blinks and controls are all found by object name, and clicks run
 * callbacks from actions_.
 */
#include "shell/PendingWorkPolling.h"

#include "core/BillingChecks.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/ServerDate.h"
#include "platform/ui/AnimatedCharacter.h"
#include "platform/ui/BackgroundChecks.h"
#include "platform/ui/PaintedFrames.h"
#include "platform/ui/ProgramPictures.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "session/UntrappedErrors.h"
#include "shell/DischargeNotices.h"
#include "shell/IndicatorColors.h"
#include "shell/ReportMenuCommands.h"
#include "shell/ShellQueries.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>

namespace shell {

namespace {

// The revenue ID passed to every request check and request count in this file.
const QString kPH = QStringLiteral("PH");

// A label that reports a click, as the old labels' Click event did.
class ClickLabel : public QLabel {
public:
    // The label's caption is centred, and the callback is kept to run on a click.
    ClickLabel(const QString& name, const QString& caption, QWidget* parent, std::function<void()> onClick)
        : QLabel(caption, parent)
        , onClick_(std::move(onClick))
    {
        setObjectName(name);
        setAlignment(Qt::AlignCenter);
    }

protected:
    // Only the release of the left button counts: presses and other buttons are ignored. A label
    // built without a callback never reacts. The callback runs through RunTrapped, as the timer
    // ticks do.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && onClick_)
            session::RunTrapped(onClick_);
    }

private:
    std::function<void()> onClick_;
};

// A label's text in its own colour on its own back colour. The strip stands
// in the toolbar, whose button roles a label would otherwise draw with (its
// button text colour, black).
void textColour(QLabel* label, const QColor& colour)
{
    label->setBackgroundRole(QPalette::Window);
    label->setForegroundRole(QPalette::WindowText);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// The labels that copy the pulse (lblPendingRed, never shown, holds it): it
// runs while one of them is shown.
const QStringList kPulseCopies{QStringLiteral("lblPendingBlackIn"), QStringLiteral("lblPendingBlackOut"),
                               QStringLiteral("lblPendingBlackER"), QStringLiteral("lblQELT")};

// The pulse of lblPendingRed: a jump to light red, then darker each second.
const quint32 kPulse[] = {0x000040, 0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080};

// The communication button's pulse: twelve steps of 50 ms there and back
// (ColorStep 0..11), one pulse every 600 ms. A tick shows every other step,
// two steps every 100 ms: each of the six colours still comes once a pulse,
// and the ticks fall in the wake-ups the stock alerts' 100 ms blinks take
// anyway (at 50 ms every other wake-up was the button's alone, for a colour
// the eye does not miss).
constexpr int kCommunicationStepMs = 50;
// Two 50 ms steps make one tick, so kCommunicationTick is 100 ms, the interval Timer2 is given.
constexpr int kCommunicationStepsATick = 2;
constexpr int kCommunicationTick = kCommunicationStepMs * kCommunicationStepsATick;

// The communication button's colours by ColorStep (0..11, there and back).
quint32 communicationColour(int step)
{
    // The six colours of the outward half of the pulse; the return half reads them backwards.
    static const quint32 colours[] = {0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040};
    // Steps 0..5 read the table in order and steps 6..11 read it mirrored: step 6 gives index 5
    // and step 11 gives index 0. qBound keeps a step outside 0..11 inside the table; step 12, for
    // example, gives index -1, which is read as index 0.
    const int index = step <= 5 ? step : 11 - step;
    return colours[qBound(0, index, 5)];
}

} // namespace

// The order matters here. buildStrip runs first because makeBlink looks up the controls a blink
// shows on, and that lookup searches strip_. The timers and blinks are direct children of this
// object, which is how timer() and blink() find them later. None of them is started here.
PendingWorkPolling::PendingWorkPolling(QWidget* owner)
    : QObject(owner)
{
    // Without an owner widget, the strip has no parent and nobody else would delete it, so the
    // destructor deletes the strip and both characters. With an owner, they are left to the owner.
    ownsWidgets_ = owner == nullptr;
    buildStrip();
    merlin_ = new ui::AnimatedCharacter(QStringLiteral("merlin"), QColor(60, 40, 140), owner);
    merlin_->setObjectName(QStringLiteral("Agent1"));
    peedy_ = new ui::AnimatedCharacter(QStringLiteral("peedy"), QColor(40, 120, 60), owner);
    peedy_->setObjectName(QStringLiteral("agtPeedy"));
    // Double clicks on either character go through RunTrapped, like every other click.
    connect(merlin_, &ui::AnimatedCharacter::doubleClicked, this, [this] { session::RunTrapped([this] { Agent1_DblClick(); }); });
    connect(peedy_, &ui::AnimatedCharacter::doubleClicked, this, [this] { session::RunTrapped([this] { agtPeedy_DblClick(); }); });

    makeTimer("timerDetect", 10000, &PendingWorkPolling::timerDetect_Timer);
    makeBlink("timerB", 250, &PendingWorkPolling::timerB_Timer, {QStringLiteral("lblPendingBlackIn")});
    makeTimer("TimerOut", 10000, &PendingWorkPolling::TimerOut_Timer);
    makeBlink("TimerOutB", 250, &PendingWorkPolling::TimerOutB_Timer, {QStringLiteral("lblPendingBlackOut")});
    makeTimer("TimerER", 1000, &PendingWorkPolling::TimerER_Timer);
    makeBlink("TimerERB", 250, &PendingWorkPolling::TimerERB_Timer, {QStringLiteral("lblPendingBlackER")});
    makeTimer("tmrDetectQELT", 10000, &PendingWorkPolling::tmrDetectQELT_Timer);
    makeBlink("tmrQELTB", 250, &PendingWorkPolling::tmrQELTB_Timer, {QStringLiteral("lblQELT")});
    // TimerColor steps lblPendingRed itself. The listed labels are the copies its colour is shown
    // on.
    makeBlink("TimerColor", 1000, &PendingWorkPolling::TimerColor_Timer, kPulseCopies);
    // The pulse changes once a second: its copies copy it as it changes, not
    // again at the quarters between.
    for (const char* copy : {"timerB", "TimerOutB", "TimerERB", "tmrQELTB"})
        blink(QString::fromLatin1(copy))->stepsAfter(blink(QStringLiteral("TimerColor")));
    makeTimer("tmrCash", 5000, &PendingWorkPolling::tmrCash_Timer);
    makeBlink("tmrCashBlink", 1000, &PendingWorkPolling::tmrCashBlink_Timer, {QStringLiteral("lblCashPatient")});
    makeTimer("tmrCriticalStocks", 60000, &PendingWorkPolling::tmrCriticalStocks_Timer);
    makeBlink("tmrBlinkCritical", 100, &PendingWorkPolling::tmrBlinkCritical_Timer, {QStringLiteral("lblCriticalStocks")});
    makeTimer("tmrExpiringDrugs", 60000, &PendingWorkPolling::tmrExpiringDrugs_Timer);
    makeBlink("tmrBlinkExpire", 100, &PendingWorkPolling::tmrBlinkExpire_Timer, {QStringLiteral("lblExpiringDrugs")});
    makeTimer("Timer1", 60000, &PendingWorkPolling::Timer1_Timer);
    makeBlink("Timer2", kCommunicationTick, &PendingWorkPolling::Timer2_Timer, {QStringLiteral("cmdCommunication")});
    makeTimer("tmrNotice", 60000, &PendingWorkPolling::tmrNotice_Timer);
    makeTimer("tmrMerlin", 20000, &PendingWorkPolling::tmrMerlin_Timer);
    makeTimer("tmrPeedyNotice", 10000, &PendingWorkPolling::tmrPeedyNotice_Timer);
    makeTimer("tmrPeedy", 20000, &PendingWorkPolling::tmrPeedy_Timer);
    // This timer has no tick handler connected, so its timeouts do nothing here.
    makeTimer("timerComm", 500, nullptr);
}

// The widgets are deleted only in the ownerless case that the constructor recorded.
PendingWorkPolling::~PendingWorkPolling()
{
    if (ownsWidgets_) {
        delete strip_;
        delete merlin_;
        delete peedy_;
    }
}

// Each tick is wrapped in ui::runBackgroundCheck. A null tick makes a plain named timer with
// nothing connected. The timer is returned so a caller can adjust it further.
QTimer* PendingWorkPolling::makeTimer(const char* name, int interval, void (PendingWorkPolling::*tick)())
{
    auto* t = new QTimer(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(interval);
    if (tick)
        connect(t, &QTimer::timeout, this, [this, tick] { ui::runBackgroundCheck([this, tick] { (this->*tick)(); }); });
    return t;
}

// The search looks only at direct children, by name. An unknown name gives null.
QTimer* PendingWorkPolling::timer(const QString& name) const
{
    return findChild<QTimer*>(name, Qt::FindDirectChildrenOnly);
}

// Creates a named Blink whose ticks run the member function through RunTrapped. Each named control
// is looked up in the strip and set to paint from frames before the whole list is handed to
// showsOn.
void PendingWorkPolling::makeBlink(const char* name, int interval, void (PendingWorkPolling::*tick)(),
                                   const QStringList& shownOn)
{
    auto* b = new ui::Blink(interval, this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &ui::Blink::timeout, this, [this, tick] { session::RunTrapped([this, tick] { (this->*tick)(); }); });
    QList<QWidget*> widgets;
    for (const QString& control : shownOn) {
        widgets << this->control(control);
        // What a blink steps is painted from pictures of its looks.
        ui::paintFromFrames(widgets.back());
    }
    b->showsOn(widgets);
}

// Lookups go through the controls_ cache. The search repeats when the cached pointer has gone (the
// QPointer cleared on deletion) or the widget has since been renamed. findChild searches the whole
// tree, so labels nested inside boxes are found. Without a strip, the result is null.
QWidget* PendingWorkPolling::namedControl(const QString& name) const
{
    if (!strip_)
        return nullptr;
    QPointer<QWidget>& known = controls_[name];
    if (!known || known->objectName() != name)
        known = strip_->findChild<QWidget*>(name);
    return known;
}

ui::Blink* PendingWorkPolling::blink(const QString& name) const
{
    return findChild<ui::Blink*>(name, Qt::FindDirectChildrenOnly);
}

void PendingWorkPolling::buildStrip()
{
    // The strip's parent is the owner widget, or none when this object has no widget parent.
    strip_ = new QWidget(qobject_cast<QWidget*>(parent()));
    strip_->setObjectName(QStringLiteral("pctIndicators"));
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);

    QFont indicatorFont(QStringLiteral("Tahoma"));
    indicatorFont.setPointSizeF(9.75);
    indicatorFont.setBold(true);
    QFont badgeFont(QStringLiteral("Arial"));
    badgeFont.setPointSizeF(8.25);
    badgeFont.setBold(true);

    // The lambda captures the fonts by reference, which holds only because it is called while
    // buildStrip runs. setBackColor records the 0x00BBGGRR value on each label, so the pulse and
    // the toggles can later compare colours exactly.
    auto label = [&](QWidget* parent, const QString& name, const QString& caption, quint32 back,
                     std::function<void()> click = {}) {
        auto* l = new ClickLabel(name, caption, parent, std::move(click));
        l->setFont(indicatorFont);
        textColour(l, vb::colorFromBgr(colour::LabelText));
        setBackColor(l, back);
        return l;
    };
    auto box = [&](const QString& name) {
        auto* w = new QWidget(strip_);
        w->setObjectName(name);
        auto* layout = new QHBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        row->addWidget(w);
        return w;
    };
    // A count in white on red, with room on either side of two digits.
    auto badgeLabel = [&](QWidget* parent, const QString& labelName) {
        auto* l = new QLabel(parent);
        l->setObjectName(labelName);
        l->setFont(badgeFont);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(16);
        l->setMargin(2);
        textColour(l, Qt::white);
        setBackColor(l, colour::Red);
        return l;
    };
    // A badge shows once it has a count: an empty red box is no count.
    auto badge = [&](const QString& boxName, const QString& labelName, QWidget* beside) {
        // The badge box is parented to the box it sits beside and added to that box's layout.
        // Picture4, for example, ends up inside Picture1 next to the in-patient labels. The beside
        // box is found by name, so it must be built first.
        auto* b = new QWidget(beside);
        b->setObjectName(boxName);
        auto* layout = new QHBoxLayout(b);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(badgeLabel(b, labelName));
        beside->layout()->addWidget(b);
        b->hide();
    };

    row->addWidget(label(strip_, QStringLiteral("lblPendingBlue"), QStringLiteral("Pending Request :"), colour::Navy));
    auto* red = label(strip_, QStringLiteral("lblPendingRed"), QStringLiteral(" Pending Request"), colour::DarkRed);
    red->hide(); // its colour is the pulse the black labels copy
    row->addWidget(red);

    // Each pair has a blue label for the waiting state and a black label for the alert, sharing
    // one caption. Only the black label gets a click callback.
    struct Pair {
        const char* box;
        const char* blue;
        const char* black;
        const char* caption;
        void (PendingWorkPolling::*click)();
    };
    const Pair pairs[] = {
        {"Picture1", "lblPendingBlueIn", "lblPendingBlackIn", "In-Patient", &PendingWorkPolling::lblPendingBlackIn_Click},
        {"Picture2", "lblPendingBlueOut", "lblPendingBlackOut", "Out-Patient", &PendingWorkPolling::lblPendingBlackOut_Click},
        {"Picture3", "lblPendingBlueER", "lblPendingBlackER", "E. R. Patient", &PendingWorkPolling::lblPendingBlackER_Click},
        {"picQELT", "lblQELTBlue", "lblQELT", "Package Request", &PendingWorkPolling::lblQELT_Click},
    };
    for (const Pair& pair : pairs) {
        QWidget* container = box(QString::fromLatin1(pair.box));
        const QString caption = QString::fromLatin1(pair.caption);
        container->layout()->addWidget(label(container, QString::fromLatin1(pair.blue), caption, colour::Navy));
        auto* black = label(container, QString::fromLatin1(pair.black), caption, colour::DarkRed,
                            [this, click = pair.click] { (this->*click)(); });
        black->hide();
        container->layout()->addWidget(black);
    }
    badge(QStringLiteral("Picture4"), QStringLiteral("lblCountInReq"), control(QStringLiteral("Picture1")));
    badge(QStringLiteral("Picture5"), QStringLiteral("lblCountOutReq"), control(QStringLiteral("Picture2")));

    // The cash box and its count start hidden. prepareAtLoad shows the box for one client, and
    // tmrCash shows the count.
    QWidget* cash = box(QStringLiteral("pctCash"));
    cash->layout()->addWidget(label(cash, QStringLiteral("lblCashPatient"), QStringLiteral("CASH Patient"), colour::Navy));
    auto* cashNum = badgeLabel(cash, QStringLiteral("lblCashNum"));
    cashNum->hide();
    cash->layout()->addWidget(cashNum);
    cash->hide();

    QWidget* blinks = box(QStringLiteral("pctBlinks"));
    blinks->layout()->addWidget(label(blinks, QStringLiteral("lblCriticalStocks"), QStringLiteral("Crital Stocks "),
                                      colour::Navy, [this] { lblCriticalStocks_Click(); }));
    blinks->layout()->addWidget(label(blinks, QStringLiteral("lblExpiringDrugs"), QStringLiteral("Expiring Drugs"),
                                      colour::Navy, [this] { lblExpiringDrugs_Click(); }));

    // The button starts on the ButtonFace system colour. Timer1 puts it back to that colour when
    // no returns are waiting.
    auto* communication = new QPushButton(ui::programPicture(ui::ProgramPicture::Communication), QString(), strip_);
    communication->setObjectName(QStringLiteral("cmdCommunication"));
    communication->setToolTip(QStringLiteral("Communication"));
    setBackColor(communication, vb::syscolor::ButtonFace);
    connect(communication, &QPushButton::clicked, this, [this] { session::RunTrapped([this] { cmdCommunication_Click(); }); });
    row->addWidget(communication);
    row->addStretch();
}

// An empty action does nothing, so a click whose callback the owner has not set is inert.
void PendingWorkPolling::run(const std::function<void()>& action) const
{
    if (action)
        action();
}

// --- load, activation, node selection ---

void PendingWorkPolling::prepareAtLoad()
{
    // The timers as the form starts them.
    for (const char* on : {"timerDetect", "TimerOut", "TimerER", "tmrDetectQELT", "tmrCriticalStocks",
                           "tmrExpiringDrugs", "Timer1", "tmrNotice", "tmrPeedyNotice"})
        timer(QString::fromLatin1(on))->start();
    // timerB is not started at load; the in-patient poll starts it when it finds requests.
    // TimerColor has to run for any of the copies to change colour.
    for (const char* on : {"TimerOutB", "TimerERB", "tmrQELTB", "TimerColor"})
        blink(QString::fromLatin1(on))->start();

    // Only for this one client name is the cash indicator shown and its five-second poll started.
    if (gClientName == QLatin1String("QUOLB")) {
        control(QStringLiteral("pctCash"))->show();
        timer(QStringLiteral("tmrCash"))->start();
    }
    // Each entry pairs a feature switch with the alert label, the poll timer and the tick that
    // serve it.
    struct Alert {
        const QString& key;
        const char* label;
        const char* poll;
        void (PendingWorkPolling::*tick)();
    };
    const Alert alerts[] = {
        {core::SwitchCriticalStockAlert, "lblCriticalStocks", "tmrCriticalStocks", &PendingWorkPolling::tmrCriticalStocks_Timer},
        {core::SwitchExpiringDrugAlert, "lblExpiringDrugs", "tmrExpiringDrugs", &PendingWorkPolling::tmrExpiringDrugs_Timer},
    };
    // With the switch on, the label shows and the poll starts. The tick also runs once at once, so
    // the alert does not wait out the first 60-second interval. With the switch off, the label
    // hides and the poll stops.
    for (const Alert& alert : alerts) {
        QWidget* l = control(QString::fromLatin1(alert.label));
        if (core::GetSwitch(alert.key, core::kPharmaSwitchTable)) {
            l->show();
            timer(QString::fromLatin1(alert.poll))->start();
            (this->*alert.tick)();
        } else {
            l->hide();
            timer(QString::fromLatin1(alert.poll))->stop();
        }
    }
    // Without a separate ER, the ER poll and blink stop and its labels hide. CheckPendingRequest3
    // also returns false in that case.
    if (!gIsSeparateER) {
        timer(QStringLiteral("TimerER"))->stop();
        blink(QStringLiteral("TimerERB"))->stop();
        for (const char* name : {"lblPendingBlackER", "lblPendingBlueER", "Picture3"})
            control(QString::fromLatin1(name))->hide();
    }
    if (!gIsPharmaPackageRequest) {
        timer(QStringLiteral("tmrDetectQELT"))->stop();
        blink(QStringLiteral("tmrQELTB"))->stop();
        for (const char* name : {"lblQELT", "lblQELTBlue", "picQELT"})
            control(QString::fromLatin1(name))->hide();
    }
    // Runs once now, so the communication button shows waiting returns at load rather than a
    // minute later.
    Timer1_Timer();
    // The badges count from the first paint, not from the first poll.
    CheckPendingRequestCount(kPH);
    CheckPendingRequestCountOut(kPH);
}

void PendingWorkPolling::onActivated()
{
    // Checks of their own, though an activation runs them: a busy database
    // leaves the characters as they were until the next tick.
    ui::runBackgroundCheck([this] { tmrNotice_Timer(); });
    ui::runBackgroundCheck([this] { tmrPeedyNotice_Timer(); });
}

void PendingWorkPolling::onNodeSelected()
{
    // Puts the in-patient and out-patient indicators back to waiting. Their blinks stop, and their
    // polls, which stopped when they found work, restart. The blue labels show again while the
    // black labels and the pulse holder hide.
    blink(QStringLiteral("timerB"))->stop();
    blink(QStringLiteral("TimerOutB"))->stop();
    timer(QStringLiteral("timerDetect"))->start();
    timer(QStringLiteral("TimerOut"))->start();
    control(QStringLiteral("lblPendingBlue"))->show();
    control(QStringLiteral("lblPendingRed"))->hide();
    control(QStringLiteral("lblPendingBlackIn"))->hide();
    control(QStringLiteral("lblPendingBlackOut"))->hide();
    control(QStringLiteral("lblPendingBlueIn"))->show();
    control(QStringLiteral("lblPendingBlueOut"))->show();
}

// --- checks ---

bool PendingWorkPolling::CheckPendingRequest(const QString& RevenueID)
{
    // Each in-patient check also refreshes the in-patient badge. Every poll, Peedy check and
    // double click therefore updates the count as well.
    const bool found = queries::hasPendingRequests(queries::RequestQueue::InPatient, RevenueID);
    CheckPendingRequestCount(kPH);
    return found;
}

bool PendingWorkPolling::CheckPendingRequest2(const QString& RevenueID)
{
    const bool found = queries::hasPendingRequests(queries::RequestQueue::OutPatient, RevenueID);
    CheckPendingRequestCountOut(kPH);
    return found;
}

bool PendingWorkPolling::CheckPendingRequest3(const QString& RevenueID)
{
    // When the ER is not separate, the check returns false without querying.
    if (!gIsSeparateER)
        return false;
    return queries::hasPendingRequests(queries::RequestQueue::Emergency, RevenueID);
}

bool PendingWorkPolling::CheckQELT_Request(const QString& TransDate)
{
    // Without package requests enabled, the check returns false without querying.
    if (!gIsPharmaPackageRequest)
        return false;
    return queries::hasPackageRequests(TransDate);
}

bool PendingWorkPolling::refreshBadge(std::optional<QString> count, const QString& badge, const QString& box)
{
    // An empty result leaves the badge unchanged and returns false.
    if (!count)
        return false; // the badge stays as it was
    auto* label = control<QLabel>(badge);
    // A count of zero hides both the label and its box. A count such as "3" is shown as that text,
    // with the box visible.
    if (vb::val(*count) == 0) {
        label->hide();
        control(box)->hide();
    } else {
        label->setText(*count);
        label->show();
        control(box)->show();
    }
    return true;
}

bool PendingWorkPolling::CheckPendingRequestCount(const QString& RevenueID)
{
    return refreshBadge(queries::pendingRequestCount(queries::RequestQueue::InPatient, RevenueID),
                        QStringLiteral("lblCountInReq"), QStringLiteral("Picture4"));
}

bool PendingWorkPolling::CheckPendingRequestCountOut(const QString& RevenueID)
{
    return refreshBadge(queries::pendingRequestCount(queries::RequestQueue::OutPatient, RevenueID),
                        QStringLiteral("lblCountOutReq"), QStringLiteral("Picture5"));
}

bool PendingWorkPolling::WarningNotice(const QString& AdmNum)
{
    return core::HasDischargeNotice(AdmNum);
}

// --- request polls ---

void PendingWorkPolling::showRequestResult(bool found, const QString& black, const QString& blue, const QString& poll,
                                           const QString& blink)
{
    // When work is found, the poll stops, so it does not query again while the alert blinks.
    // onNodeSelected restarts the in-patient and out-patient polls. When nothing is found, the
    // blue label shows and the poll keeps running.
    if (found) {
        control(black)->show();
        control(blue)->hide();
        timer(poll)->stop();
        this->blink(blink)->start();
    } else {
        control(black)->hide();
        control(blue)->show();
    }
}

void PendingWorkPolling::timerDetect_Timer()
{
    showRequestResult(CheckPendingRequest(kPH), QStringLiteral("lblPendingBlackIn"), QStringLiteral("lblPendingBlueIn"),
                      QStringLiteral("timerDetect"), QStringLiteral("timerB"));
}

void PendingWorkPolling::TimerOut_Timer()
{
    showRequestResult(CheckPendingRequest2(kPH), QStringLiteral("lblPendingBlackOut"),
                      QStringLiteral("lblPendingBlueOut"), QStringLiteral("TimerOut"), QStringLiteral("TimerOutB"));
}

void PendingWorkPolling::TimerER_Timer()
{
    showRequestResult(CheckPendingRequest3(kPH), QStringLiteral("lblPendingBlackER"), QStringLiteral("lblPendingBlueER"),
                      QStringLiteral("TimerER"), QStringLiteral("TimerERB"));
}

void PendingWorkPolling::tmrDetectQELT_Timer()
{
    // Formatting with the C locale keeps the MM/dd/yyyy digits and their order independent of the
    // system locale.
    const QString today = QLocale::c().toString(core::ServerNow(), QStringLiteral("MM/dd/yyyy"));
    // Works like showRequestResult, but the picQELT box is shown and hidden together with the
    // alert label.
    if (CheckQELT_Request(today)) {
        control(QStringLiteral("picQELT"))->show();
        control(QStringLiteral("lblQELT"))->show();
        control(QStringLiteral("lblQELTBlue"))->hide();
        timer(QStringLiteral("tmrDetectQELT"))->stop();
        blink(QStringLiteral("tmrQELTB"))->start();
    } else {
        control(QStringLiteral("lblQELT"))->hide();
        control(QStringLiteral("lblQELTBlue"))->show();
        control(QStringLiteral("picQELT"))->hide();
    }
}

// --- pulse and blinks ---

void PendingWorkPolling::copyPulse(const QString& label)
{
    // Reads the colour recorded on lblPendingRed. setBackColor returns early when the label
    // already has that colour, so the ticks between pulse changes repaint nothing.
    setBackColor(control(label), backColor(control(QStringLiteral("lblPendingRed"))));
}

// The four copy ticks differ only in the label they colour.
void PendingWorkPolling::timerB_Timer() { copyPulse(QStringLiteral("lblPendingBlackIn")); }
void PendingWorkPolling::TimerOutB_Timer() { copyPulse(QStringLiteral("lblPendingBlackOut")); }
void PendingWorkPolling::TimerERB_Timer() { copyPulse(QStringLiteral("lblPendingBlackER")); }
void PendingWorkPolling::tmrQELTB_Timer() { copyPulse(QStringLiteral("lblQELT")); }

void PendingWorkPolling::TimerColor_Timer()
{
    // Finds the current colour in kPulse and moves to the next one, wrapping after the last. For
    // example, index 5 (0x000080) goes back to index 0. A colour not in the table stops the pulse
    // where it is. lblPendingRed starts on DarkRed, which is kPulse[0], so the cycle starts at
    // once.
    QWidget* red = control(QStringLiteral("lblPendingRed"));
    const quint32 now = backColor(red);
    const int count = int(std::size(kPulse));
    for (int i = 0; i < count; ++i) {
        if (kPulse[i] == now) {
            setBackColor(red, kPulse[(i + 1) % count]);
            return;
        }
    }
}

// Swaps the label between the two colours only when it shows one of them; any other colour is left
// alone. For example, Navy becomes DarkRed and DarkRed becomes Navy.
void PendingWorkPolling::toggle(const QString& label, quint32 first, quint32 second)
{
    QWidget* l = control(label);
    const quint32 now = backColor(l);
    if (now == first)
        setBackColor(l, second);
    else if (now == second)
        setBackColor(l, first);
}

void PendingWorkPolling::tmrCash_Timer()
{
    const int unpaid = queries::unpaidAssessmentsToday();
    auto* number = control<QLabel>(QStringLiteral("lblCashNum"));
    // Putting the label back to Navy as the blink stops keeps it from staying on DarkRed.
    if (unpaid == 0) {
        blink(QStringLiteral("tmrCashBlink"))->stop();
        setBackColor(control(QStringLiteral("lblCashPatient")), colour::Navy);
        number->hide();
    } else {
        // While any assessment is unpaid, the label blinks and the count shows as text.
        blink(QStringLiteral("tmrCashBlink"))->start();
        number->setText(QString::number(unpaid));
        number->show();
    }
}

void PendingWorkPolling::tmrCashBlink_Timer()
{
    toggle(QStringLiteral("lblCashPatient"), colour::DarkRed, colour::Navy);
}

void PendingWorkPolling::stockAlert(bool alert, const QString& blink, const QString& label)
{
    // On stopping, the label is reset to Navy so it does not stay on the blink colour.
    if (alert) {
        this->blink(blink)->start();
    } else {
        this->blink(blink)->stop();
        setBackColor(control(label), colour::Navy);
    }
}

void PendingWorkPolling::tmrCriticalStocks_Timer()
{
    stockAlert(queries::hasCriticalStocks(), QStringLiteral("tmrBlinkCritical"), QStringLiteral("lblCriticalStocks"));
}

void PendingWorkPolling::tmrBlinkCritical_Timer()
{
    toggle(QStringLiteral("lblCriticalStocks"), colour::BlinkRed, colour::Navy);
}

void PendingWorkPolling::tmrExpiringDrugs_Timer()
{
    stockAlert(queries::hasExpiringDrugs(), QStringLiteral("tmrBlinkExpire"), QStringLiteral("lblExpiringDrugs"));
}

void PendingWorkPolling::tmrBlinkExpire_Timer()
{
    toggle(QStringLiteral("lblExpiringDrugs"), colour::BlinkRed, colour::Navy);
}

// --- returns to confirm ---

void PendingWorkPolling::Timer1_Timer()
{
    // With no return waiting, the blink stops and the button goes back to ButtonFace, so it does
    // not stay on a pulse colour.
    const std::optional<QString> firstReturn = queries::firstReturnToConfirm();
    if (!firstReturn) {
        blink(QStringLiteral("Timer2"))->stop();
        setBackColor(control(QStringLiteral("cmdCommunication")), vb::syscolor::ButtonFace);
        return;
    }
    // For these two client names, the first return's ID is kept for cmdCommunication_Click to
    // read.
    if (gClientName == QLatin1String("TROQ") || gClientName == QLatin1String("OBRIX"))
        ReturnMedsIDNum = *firstReturn;
    blink(QStringLiteral("Timer2"))->start();
}

void PendingWorkPolling::Timer2_Timer()
{
    // Shows the colour for ColorStep, then advances two steps modulo 12. The steps run 0, 2, 4, 6,
    // 8, 10, which read colours 0, 2, 4, 5, 3, 1, so each of the six colours appears once per 600
    // ms pulse.
    setBackColor(control(QStringLiteral("cmdCommunication")), communicationColour(ColorStep));
    ColorStep = (ColorStep + kCommunicationStepsATick) % 12;
}

// --- the characters ---

void PendingWorkPolling::tmrNotice_Timer()
{
    // Stopping first and starting on exit makes the next 60 seconds count from the end of this
    // check.
    QTimer* notice = timer(QStringLiteral("tmrNotice"));
    notice->stop();
    // The next tick comes whether or not this one reached the database.
    auto next = qScopeGuard([notice] { notice->start(); });
    // When notices are open, tmrMerlin is restarted after announcing, so the repeat comes 20
    // seconds from now. When none are open, the repeat stops and Merlin hides.
    if (queries::openDischargeNoticeCount() > 0) {
        timer(QStringLiteral("tmrMerlin"))->stop();
        AnnounceDischargeNotice();
        timer(QStringLiteral("tmrMerlin"))->start();
    } else {
        timer(QStringLiteral("tmrMerlin"))->stop();
        merlin_->Hide();
    }
}

void PendingWorkPolling::tmrMerlin_Timer()
{
    AnnounceDischargeNotice();
}

// Shows Merlin and runs the announce, the two lines of speech and the idle animation, in that
// order.
void PendingWorkPolling::AnnounceDischargeNotice()
{
    merlin_->Show();
    merlin_->Play(QStringLiteral("announce"));
    merlin_->Speak(QStringLiteral("You have a discharge notice!"));
    merlin_->Speak(QStringLiteral("Double Click on the wizard."));
    merlin_->Play(QStringLiteral("idle1_1"));
}

void PendingWorkPolling::tmrPeedyNotice_Timer()
{
    // With Peedy hidden by the switch, the method returns before stopping its own timer. The timer
    // keeps ticking and checks the switch again every 10 seconds.
    if (core::GetSwitch(core::SwitchHidePeedyAgent, core::kPharmaSwitchTable))
        return;
    QTimer* notice = timer(QStringLiteral("tmrPeedyNotice"));
    notice->stop();
    auto next = qScopeGuard([notice] { notice->start(); });
    // All three checks run as separate statements, so the in-patient and out-patient badges
    // refresh even when an earlier check already found requests.
    const bool in = CheckPendingRequest(kPH);
    const bool out = CheckPendingRequest2(kPH);
    const bool er = CheckPendingRequest3(kPH);
    // tmrPeedy stops first and restarts only when requests were found. Otherwise Peedy hides and
    // stops all animation.
    timer(QStringLiteral("tmrPeedy"))->stop();
    if (in || out || er) {
        AnnouncePendingRequests();
        timer(QStringLiteral("tmrPeedy"))->start();
    } else {
        peedy_->Hide();
        peedy_->StopAll();
    }
}

void PendingWorkPolling::tmrPeedy_Timer()
{
    AnnouncePendingRequests();
}

void PendingWorkPolling::AnnouncePendingRequests()
{
    peedy_->Show();
    peedy_->Play(QStringLiteral("announce"));
    peedy_->Speak(QStringLiteral("Hi i'm Peedy. You have pending requests!"));
    peedy_->Speak(QStringLiteral("To process requests, double click me!"));
    peedy_->Play(QStringLiteral("idle1_1"));
}

// --- clicks ---

void PendingWorkPolling::lblPendingBlackIn_Click() { run(actions_.inPatient); }
void PendingWorkPolling::lblPendingBlackOut_Click() { run(actions_.outPatient); }
void PendingWorkPolling::lblPendingBlackER_Click() { run(actions_.erPatient); }
void PendingWorkPolling::lblQELT_Click() { run(actions_.packageRequests); }

void PendingWorkPolling::lblCriticalStocks_Click()
{
    stockReport(81);
}

void PendingWorkPolling::lblExpiringDrugs_Click()
{
    stockReport(82);
}

// Uses the owner's stockReport callback when one is set. Otherwise the report is requested
// directly, parented to the strip's window, or to nothing when there is no strip.
void PendingWorkPolling::stockReport(int report)
{
    if (actions_.stockReport)
        actions_.stockReport(report);
    else
        RequestViewerReport(report, strip_ ? strip_->window() : nullptr);
}

void PendingWorkPolling::cmdCommunication_Click()
{
    // For these two client names, the branch depends on whether the kept return ID is numeric.
    // Nothing happens if the branch callback is unset, and the ward communication path is never
    // taken for these clients.
    if (gClientName == QLatin1String("TROQ") || gClientName == QLatin1String("OBRIX")) {
        if (actions_.postReturnsBranch)
            actions_.postReturnsBranch(vb::isNumeric(ReturnMedsIDNum) ? QStringLiteral("_7.1")
                                                                      : QStringLiteral("_7.2"));
        return;
    }
    run(actions_.wardCommunication);
}

void PendingWorkPolling::agtPeedy_DblClick()
{
    // Checks in-patient, then out-patient, then ER, and opens only the first queue that has
    // requests. The gIsSeparateER test skips the ER query entirely when there is no separate ER.
    if (CheckPendingRequest(kPH))
        run(actions_.inPatient);
    else if (CheckPendingRequest2(kPH))
        run(actions_.outPatient);
    else if (gIsSeparateER && CheckPendingRequest3(kPH))
        run(actions_.erPatient);
    // Re-runs the notice check, so Peedy hides if nothing remains and the notice timer restarts.
    tmrPeedyNotice_Timer();
}

void PendingWorkPolling::Agent1_DblClick()
{
    // Uses the owner's callback when one is set. Otherwise the discharge notices open directly,
    // parented to the strip's window.
    if (actions_.dischargeNotices)
        actions_.dischargeNotices();
    else
        OpenDischargeNotices(this, strip_ ? strip_->window() : nullptr);
}

} // namespace shell
