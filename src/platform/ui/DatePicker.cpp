#include "platform/ui/DatePicker.h"

#include "platform/ui/CommandGate.h"
#include "platform/ui/FocusValidator.h"
#include "platform/vb/Clock.h"
#include "platform/vb/MsgBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace ui {

namespace {

// Every date picker alive, for the commands of their windows to settle.
QList<DatePicker*>& livePickers()
{
    static QList<DatePicker*> pickers;
    return pickers;
}

} // namespace

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    livePickers().append(this);
    installCommandGate();
    // Fixed form: the picked date never depends on the desktop's regional settings.
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    setDate(vb::Today());
    kept_ = date();
    // The clicks land on the box inside the picker.
    lineEdit()->installEventFilter(this);
    // Leaving the picker takes the date it shows, or refuses it and stays.
    leaving_ = new FocusValidator(this);
    leaving_->watch(this, [this] { return takeShownDate(); });
}

DatePicker::~DatePicker()
{
    livePickers().removeOne(this);
    // The focus leaves a picker being destroyed: no check runs on what is
    // left of it.
    delete leaving_;
}

QDateTime DatePicker::value() const
{
    return QDateTime(inRange(date()) ? date() : kept_, timeOfDay_);
}

void DatePicker::setValue(const QDateTime& value)
{
    timeOfDay_ = value.time().isValid() ? value.time() : QTime(0, 0);
    setDate(std::min(value.date(), latest_));
    kept_ = date();
}

bool DatePicker::inRange(const QDate& day) const
{
    return day.isValid() && day >= minimumDate() && day <= latest_;
}

bool DatePicker::takeShownDate()
{
    if (refusing_)
        return true;
    const QDate shown = date();
    if (inRange(shown)) {
        kept_ = shown;
        return true;
    }
    refusing_ = true;
    const QString format = displayFormat();
    const QString prompt =
        shown > latest_
            ? QStringLiteral("%1 is past the latest date this box takes (%2).").arg(shown.toString(format), latest_.toString(format))
            : QStringLiteral("%1 is before the earliest date this box takes (%2).")
                  .arg(shown.toString(format), minimumDate().toString(format));
    vb::MsgBox(prompt + QStringLiteral(" The date stays %1.").arg(kept_.toString(format)), vb::vbExclamation);
    setDate(kept_);
    selectAll();
    refusing_ = false;
    return false;
}

bool DatePicker::settleWindow(const QWidget* window)
{
    if (!window)
        return true;
    // A copy: a message shown meanwhile may close a window and its pickers.
    const QList<QPointer<DatePicker>> pickers = [window] {
        QList<QPointer<DatePicker>> mine;
        for (DatePicker* p : std::as_const(livePickers()))
            if (p->window() == window && p->isVisible() && p->isEnabled())
                mine.append(p);
        return mine;
    }();
    for (const QPointer<DatePicker>& p : pickers) {
        if (!p || p->takeShownDate())
            continue;
        if (p) {
            p->setFocus(Qt::OtherFocusReason);
            p->selectAll();
        }
        return false;
    }
    return true;
}

void DatePicker::stepBy(int steps)
{
    // The arrows stop at the latest date.
    QDateEdit::stepBy(steps);
    if (date() > latest_)
        setDate(latest_);
    if (inRange(date()))
        kept_ = date();
}

QAbstractSpinBox::StepEnabled DatePicker::stepEnabled() const
{
    StepEnabled enabled = QDateEdit::stepEnabled();
    if (date() >= latest_)
        enabled &= ~StepUpEnabled;
    return enabled;
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next); // not from section to section
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // A click leaves only a caret in the part it hit: a digit typed there
    // would make a month or a day of three digits and is refused, so nothing
    // typed after a click would arrive. The part clicked is selected instead,
    // as a desktop date picker does. A drag that selected text keeps it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    // "12/01/2026": the month is whole at "12" and the picker moves on to the
    // day by itself; the slash typed next must not skip the day as well.
    const QString typed = event->text();
    if (typed == QLatin1String("/")) {
        // A slash ends the part being typed ("1/5/2026"): the next part is
        // selected, unless the picker already moved on to it.
        if (!movedOnByTyping_ && currentSectionIndex() + 1 < sectionCount())
            setSelectedSection(sectionAt(currentSectionIndex() + 1));
        movedOnByTyping_ = false;
        event->accept();
        return;
    }
    // Home and End select the first and the last part, the arrows across
    // the box the part beside, as a desktop date picker does: a bare caret
    // would make the next digit a part of three digits, which is refused.
    if (event->modifiers() == Qt::NoModifier) {
        const int part = currentSectionIndex();
        int to = -1;
        switch (event->key()) {
        case Qt::Key_Home: to = 0; break;
        case Qt::Key_End: to = sectionCount() - 1; break;
        case Qt::Key_Left: to = std::max(0, part - 1); break;
        case Qt::Key_Right: to = std::min(sectionCount() - 1, part + 1); break;
        default: break;
        }
        if (to >= 0) {
            setSelectedSection(sectionAt(to));
            movedOnByTyping_ = false;
            event->accept();
            return;
        }
    }
    const int partBefore = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    movedOnByTyping_ = typed.size() == 1 && typed.at(0).isDigit() && currentSectionIndex() != partBefore;
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    movedOnByTyping_ = false;
    // What is typed from here on is refused back to this date.
    if (inRange(date()))
        kept_ = date();
    QDateEdit::focusInEvent(event);
}

void DatePicker::setMaxDate(const QDate& day)
{
    latest_ = day;
    if (kept_ > day)
        kept_ = day;
    if (date() > day)
        setDate(day);
}

} // namespace ui
