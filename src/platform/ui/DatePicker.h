#pragma once
// The date picker: a date box with a calendar drop-down, showing the date as
// "MM/dd/yyyy". Its value is a date and a time of day: the time set from code
// stays when the user picks another day (a dialog that starts at the current
// moment hands on that time with the dates picked). The latest date that can
// be picked is set by the form (the workstation's or the server's date).
// Tab leaves the picker as it leaves a text box; the month, day and year are
// typed one after another (with or without the slashes between them), or
// reached with the arrow keys. A click on the month, the day or the year
// selects it, so that what is typed next replaces it (and runs on into the
// parts after it). A date typed past the latest date (or before the
// earliest) is refused as the picker is left, and before any command of its
// window runs, however the command is reached (an access key, Enter, a
// click, a menu: CommandGate.h): a message says so, the picker shows the
// date it had again and has the focus, and the command does not run; until
// then value() keeps that date.
#include <QDateEdit>
#include <QDateTime>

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

    // Takes the date shown as the value when it lies in the picker's range;
    // otherwise says so in a message and shows the value again. Runs when
    // the picker is left and before a command of its window runs.
    bool takeShownDate();

    // Every date picker of `window` takes the date it shows; the first that
    // refuses its date gets the focus, and the result is false then.
    static bool settleWindow(const QWidget* window);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    bool inRange(const QDate& day) const;

    QTime timeOfDay_{0, 0};
    // The latest date the picker takes. The editor itself takes any date, so
    // that a date typed past this one is seen whole and refused, never made
    // into another date part by part.
    QDate latest_{9999, 12, 31};
    QDate kept_;      // the value: the date last set or taken
    bool refusing_ = false;
    // Checks the date as the picker is left; gone before the picker is.
    FocusValidator* leaving_ = nullptr;
    // The last digit typed filled its part and moved on to the next one.
    bool movedOnByTyping_ = false;
};

} // namespace ui
