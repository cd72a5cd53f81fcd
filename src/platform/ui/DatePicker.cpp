#include "platform/ui/DatePicker.h"

#include "platform/vb/Clock.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace ui {

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    // Fixed form: the picked date never depends on the desktop's regional settings.
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    setDate(vb::Today());
    // The clicks land on the box inside the picker.
    lineEdit()->installEventFilter(this);
}

QDateTime DatePicker::value() const
{
    return QDateTime(date(), timeOfDay_);
}

void DatePicker::setValue(const QDateTime& value)
{
    timeOfDay_ = value.time().isValid() ? value.time() : QTime(0, 0);
    setDate(value.date());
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
    QDateEdit::focusInEvent(event);
}

void DatePicker::setMaxDate(const QDate& day)
{
    setMaximumDate(day);
}

} // namespace ui
