#pragma once
// The date picker: a date box with a calendar drop-down, showing the date as
// "MM/dd/yyyy". Its value is a date and a time of day: the time set from code
// stays when the user picks another day (a dialog that starts at the current
// moment hands on that time with the dates picked). The earliest date it
// takes is 01/01/1753 (the server's first date) unless the form sets a later
// one; the latest is set by the form (the workstation's or the server's date).
// Tab leaves the picker as it leaves a text box; the month, day and year are
// typed one after another (with or without the slashes between them), or
// reached with the arrow keys. A click on the month, the day or the year
// selects it, so that what is typed next replaces it (and runs on into the
// parts after it). A paste is one whole date, MM/dd/yyyy or yyyy-MM-dd, or
// it is refused with a word; it is never typed in digit by digit.
// What is typed stays as it was typed: the picker never makes it into
// another date while it is typed or left (DateText.h). It is taken whole as
// the picker is left, and before any command of its window runs, however the
// command is reached (an access key, Enter, a click, a menu: CommandGate.h),
// or refused: an impossible day, a month past 12, a year not of four digits,
// a date before the earliest or past the latest. Then a message says so, the
// picker shows the date it had again and has the focus, and the command does
// not run. value() is the date last taken or set.
#include <QDateEdit>
#include <QDateTime>
#include <QStringList>

namespace ui {

class FocusValidator;

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    ~DatePicker() override;

    // Value: the picked day with the time of day last set from code.
    QDateTime value() const;
    // A value beyond the latest date is brought back to that date.
    void setValue(const QDateTime& value);
    void setValue(const QDate& day) { setValue(QDateTime(day, QTime(0, 0))); }

    QDate maxDate() const { return latest_; }
    // MaxDate; a value already beyond it comes back to it.
    void setMaxDate(const QDate& day);
    QDate minDate() const { return earliest_; }
    // MinDate, for a form whose dates start later than 01/01/1753; a value
    // already before it comes up to it.
    void setMinDate(const QDate& day);

    // Takes the date shown as the value when it is a whole date in the
    // picker's range; otherwise says why in a message and shows the value
    // again. Runs when the picker is left and before a command of its
    // window runs.
    bool takeShownDate();

    // Every date picker of `window` takes the date it shows; the first that
    // refuses its date gets the focus, and the result is false then.
    static bool settleWindow(const QWidget* window);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    // The editor's own reading of its text: what was typed is never fixed
    // up into another date; a text is acceptable only as a whole date.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;

private:
    // What is typed, part by part (0 the month, 1 the day, 2 the year).
    QStringList shownParts() const;
    int partStart(const QStringList& parts, int part) const;
    int partAt(int position) const;
    int currentPart() const;
    bool partSelected(int part) const;
    void selectPart(int part);
    // Shows the parts typed, with the caret at `caret` of `part` (or the
    // whole part selected when caret < 0); a whole date shown becomes the
    // editor's date as it is typed.
    void showParts(const QStringList& parts, int part, int caret);
    void typeDigit(QChar digit);
    void typeSlash();
    void erase(bool backwards);
    void typeText(const QString& text);
    // A paste is a whole date (DateText.h's readPastedDate), shown as the
    // box shows dates, or refused with a word and the box left as it was.
    void pasteDate(const QString& pasted);
    // The text made the editor's date, so that its arrows step from it;
    // false when the text is no whole date.
    bool settleForStep();

    QTime timeOfDay_{0, 0};
    // The latest date the picker takes. The editor itself takes any date, so
    // that a date typed past this one is seen whole and refused, never made
    // into another date part by part.
    QDate latest_{9999, 12, 31};
    QDate earliest_{1753, 1, 1};
    QDate kept_;      // the value: the date last set or taken
    bool refusing_ = false;
    // Checks the date as the picker is left; gone before the picker is.
    FocusValidator* leaving_ = nullptr;
    // The last digit typed filled its part and moved on to the next one.
    bool movedOnByTyping_ = false;
};

} // namespace ui
