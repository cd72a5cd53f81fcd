#include "platform/ui/DatePicker.h"

#include "platform/ui/CommandGate.h"
#include "platform/ui/DateText.h"
#include "platform/ui/FocusValidator.h"
#include "platform/vb/Clock.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TypedInLog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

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
    // Its menu would edit the text past the picker's own typing.
    setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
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
    return QDateTime(kept_, timeOfDay_);
}

void DatePicker::setValue(const QDateTime& value)
{
    timeOfDay_ = value.time().isValid() ? value.time() : QTime(0, 0);
    const QDate day = value.date().isValid() ? value.date() : vb::Today();
    kept_ = std::clamp(day, earliest_, std::max(earliest_, latest_));
    setDate(kept_);
}

bool DatePicker::takeShownDate()
{
    if (refusing_)
        return true;
    const QString shown = lineEdit()->text();
    const DateRefusal refusal = refusalOfText(shown, earliest_, latest_);
    if (refusal.sentence.isEmpty()) {
        kept_ = dateOfText(shown);
        if (kept_ != date() || shown != textOfDate(kept_))
            setDate(kept_);
        return true;
    }
    refusing_ = true;
    {
        const vb::QuotedInput typed(refusal.quoted, this);
        vb::MsgBox(refusal.sentence + QStringLiteral(" The date stays %1.").arg(textOfDate(kept_)), vb::vbExclamation);
    }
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
    // The arrows stop at the earliest and the latest date; the date they
    // reach is taken.
    QDateEdit::stepBy(steps);
    if (date() > latest_)
        setDate(latest_);
    if (date() < earliest_)
        setDate(earliest_);
    kept_ = date();
}

QAbstractSpinBox::StepEnabled DatePicker::stepEnabled() const
{
    StepEnabled enabled = QDateEdit::stepEnabled();
    if (date() >= latest_)
        enabled &= ~StepUpEnabled;
    if (date() <= earliest_)
        enabled &= ~StepDownEnabled;
    return enabled;
}

QValidator::State DatePicker::validate(QString& input, int&) const
{
    const QDate day = dateOfText(input);
    if (day.isValid() && input == textOfDate(day) && day >= minimumDate() && day <= maximumDate())
        return QValidator::Acceptable;
    static const QRegularExpression shape(QStringLiteral("^\\d{0,2}/\\d{0,2}/\\d{0,4}$"));
    return shape.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void DatePicker::fixup(QString&) const
{
    // Nothing: a text that is no date stays as typed until it is refused.
}

QDateTime DatePicker::dateTimeFromText(const QString& text) const
{
    const QDate day = dateOfText(text);
    return day.isValid() ? QDateTime(day, dateTime().time()) : dateTime();
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next); // not from section to section
}

// --- what is typed ---

QStringList DatePicker::shownParts() const
{
    QStringList parts = lineEdit()->text().split(u'/');
    while (parts.size() < 3)
        parts << QString();
    return parts.mid(0, 3);
}

int DatePicker::partStart(const QStringList& parts, int part) const
{
    int start = 0;
    for (int i = 0; i < part; ++i)
        start += int(parts[i].size()) + 1;
    return start;
}

int DatePicker::partAt(int position) const
{
    const QStringList parts = shownParts();
    for (int i = 0; i < 2; ++i)
        if (position <= partStart(parts, i) + parts[i].size())
            return i;
    return 2;
}

int DatePicker::currentPart() const
{
    return partAt(lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition());
}

bool DatePicker::partSelected(int part) const
{
    const QStringList parts = shownParts();
    return !parts[part].isEmpty() && lineEdit()->selectionStart() == partStart(parts, part)
           && lineEdit()->selectedText().size() == parts[part].size();
}

void DatePicker::selectPart(int part)
{
    const QStringList parts = shownParts();
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setSelection(partStart(parts, part), int(parts[part].size()));
}

void DatePicker::showParts(const QStringList& parts, int part, int caret)
{
    const QString text = parts.join(u'/');
    // A whole date is the editor's date as soon as it shows (its arrows and
    // its calendar start from it); it is the value only once taken.
    const QDate whole = dateOfText(text);
    if (whole.isValid() && text == textOfDate(whole) && whole >= minimumDate() && whole <= maximumDate()
        && whole != date())
        setDate(whole);
    const QSignalBlocker quiet(lineEdit()); // the editor's own fix-ups see none of it
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    // What the keys made of the date is typed, as a key typed into a plain box is.
    lineEdit()->setModified(true);
    const int start = partStart(parts, part);
    if (caret < 0)
        lineEdit()->setSelection(start, int(parts[part].size()));
    else
        lineEdit()->setCursorPosition(start + caret);
}

namespace {

// A month of "1" may become 10 to 12, a day of "1" to "3" may go on; any
// other first digit, or a second, fills the part.
bool partFilled(int part, const QString& digits)
{
    if (part == 2)
        return digits.size() >= 4;
    return digits.size() >= 2 || (!digits.isEmpty() && digits[0] > (part == 0 ? u'1' : u'3'));
}

QString filledOut(const QString& digits)
{
    return digits.size() == 1 ? u'0' + digits : digits;
}

} // namespace

void DatePicker::typeDigit(QChar digit)
{
    QStringList parts = shownParts();
    int part = currentPart();
    int caret = 0;
    if (partSelected(part)) {
        parts[part] = digit;
        caret = 1;
    } else {
        const int at = std::clamp(lineEdit()->cursorPosition() - partStart(parts, part), 0, int(parts[part].size()));
        if (partFilled(part, parts[part]) && at == parts[part].size()) {
            if (part == 2)
                return; // the year is whole: a fifth digit is not taken
            // A whole part: the digit begins the next one.
            parts[part] = filledOut(parts[part]);
            parts[++part] = digit;
            caret = 1;
        } else if (parts[part].size() < (part == 2 ? 4 : 2)) {
            parts[part].insert(at, digit);
            caret = at + 1;
        } else {
            return;
        }
    }
    movedOnByTyping_ = false;
    if (part < 2 && partFilled(part, parts[part])) {
        parts[part] = filledOut(parts[part]);
        movedOnByTyping_ = true;
        showParts(parts, part + 1, -1);
        return;
    }
    showParts(parts, part, caret);
}

void DatePicker::typeSlash()
{
    // "12/01/2026": the month is whole at "12" and the picker moves on to the
    // day by itself; the slash typed next must not skip the day as well.
    // Otherwise a slash ends the part being typed ("1/5/2026").
    if (std::exchange(movedOnByTyping_, false))
        return;
    QStringList parts = shownParts();
    const int part = currentPart();
    if (part >= 2)
        return;
    parts[part] = filledOut(parts[part]);
    showParts(parts, part + 1, -1);
}

void DatePicker::erase(bool backwards)
{
    QStringList parts = shownParts();
    int part = currentPart();
    const int start = partStart(parts, part);
    int caret = 0;
    movedOnByTyping_ = false;
    if (lineEdit()->hasSelectedText()) {
        const int from = lineEdit()->selectionStart() - start;
        const int length = int(lineEdit()->selectedText().size());
        if (from + length > parts[part].size()) {
            parts = QStringList{QString(), QString(), QString()}; // more than a part: all of it
            part = 0;
        } else {
            parts[part].remove(from, length);
            caret = from;
        }
    } else {
        const int at = lineEdit()->cursorPosition() - start;
        if (backwards && at > 0) {
            parts[part].remove(at - 1, 1);
            caret = at - 1;
        } else if (backwards && part > 0) {
            --part;
            caret = int(parts[part].size());
        } else if (!backwards && at < parts[part].size()) {
            parts[part].remove(at, 1);
            caret = at;
        } else if (!backwards && part < 2) {
            ++part;
        }
    }
    showParts(parts, part, caret);
}

void DatePicker::typeText(const QString& text)
{
    if (lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text())
        selectPart(0); // a date over the whole box begins at its month
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            typeDigit(c);
        else if (c == u'/')
            typeSlash();
    }
}

void DatePicker::pasteDate(const QString& pasted)
{
    const PastedDate read = readPastedDate(pasted, earliest_, latest_);
    if (!read.refusal.isEmpty()) {
        const vb::QuotedInput pasted(read.quoted, this);
        vb::MsgBox(read.refusal, vb::vbExclamation); // the box keeps what it showed
        return;
    }
    movedOnByTyping_ = false;
    const QStringList parts = read.text.split(u'/');
    showParts(parts, 2, int(parts[2].size()));
}

bool DatePicker::settleForStep()
{
    const QDate shown = dateOfText(lineEdit()->text());
    if (!shown.isValid() || shown < minimumDate() || shown > maximumDate())
        return false;
    const int part = currentPart();
    setDate(shown);
    setSelectedSection(sectionAt(part));
    return true;
}

// --- keys, clicks and the focus ---

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // A click selects the part it hit, as a desktop date picker does: what
    // is typed next replaces it. The box's own clicks (a caret, a drag)
    // would let its fix-ups loose on a date being typed.
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return true;
            // The press gave the picker the focus, unless the box left
            // refused its value and kept it.
            if (hasFocus()) {
                movedOnByTyping_ = false;
                selectPart(partAt(lineEdit()->cursorPositionAt(mouse->position().toPoint())));
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QString typed = event->text();
    const int key = event->key();
    // Leaving, the calendar, Esc: the editor's and the window's.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_F4
        || ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::AltModifier)) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The editor reads the date shown on Enter: it is taken or refused first.
        if (takeShownDate())
            QDateEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        // The arrows step a whole date; a part-typed one stays as it is.
        if (modifiers == Qt::NoModifier && settleForStep())
            QDateEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteDate(QGuiApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        lineEdit()->copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->selectAll();
        return;
    }
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
        // Home and End select the first and the last part, the arrows across
        // the box the part beside, as a desktop date picker does.
        int to = -1;
        const int part = currentPart();
        switch (modifiers == Qt::NoModifier ? key : 0) {
        case Qt::Key_Home: to = 0; break;
        case Qt::Key_End: to = 2; break;
        case Qt::Key_Left: to = std::max(0, part - 1); break;
        case Qt::Key_Right: to = std::min(2, part + 1); break;
        default: break;
        }
        if (to >= 0) {
            movedOnByTyping_ = false;
            selectPart(to);
            return;
        }
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            erase(key == Qt::Key_Backspace);
            return;
        }
        if (typed.size() == 1 && typed[0].isPrint()) {
            typeText(typed); // a digit or a slash; any other character is not taken
            return;
        }
    }
    event->ignore(); // the window's (a shortcut, a function key)
}

void DatePicker::wheelEvent(QWheelEvent* event)
{
    if (settleForStep())
        QDateEdit::wheelEvent(event);
    else
        event->accept();
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    movedOnByTyping_ = false;
    // The editor shows its date again as the focus comes in: a date typed
    // and left for a control that does not check it is still shown.
    const QString shown = lineEdit()->text();
    const bool typed = lineEdit()->isModified();
    QDateEdit::focusInEvent(event);
    if (lineEdit()->text() != shown) {
        {
            const QSignalBlocker quiet(lineEdit());
            lineEdit()->setText(shown);
            lineEdit()->setModified(typed);
        }
        selectPart(event->reason() == Qt::BacktabFocusReason ? 2 : 0);
    }
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    // The editor puts its own date back as the focus leaves: what was typed
    // stays shown for the check that takes or refuses it.
    const QString shown = lineEdit()->text();
    const bool typed = lineEdit()->isModified();
    QDateEdit::focusOutEvent(event);
    if (lineEdit()->text() != shown) {
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(shown);
        lineEdit()->setModified(typed);
    }
}

void DatePicker::setMaxDate(const QDate& day)
{
    latest_ = day;
    if (kept_ > day)
        kept_ = day;
    if (date() > day)
        setDate(day);
}

void DatePicker::setMinDate(const QDate& day)
{
    earliest_ = day;
    if (kept_ < day)
        kept_ = day;
    if (date() < day)
        setDate(day);
}

} // namespace ui
