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
// parts after it).
#include <QDateEdit>
#include <QDateTime>

namespace ui {

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // Value: the picked day with the time of day last set from code.
    QDateTime value() const;
    // A value beyond the latest date is brought back to that date.
    void setValue(const QDateTime& value);
    void setValue(const QDate& day) { setValue(QDateTime(day, QTime(0, 0))); }

    QDate maxDate() const { return maximumDate(); }
    // MaxDate; a value already beyond it comes back to it.
    void setMaxDate(const QDate& day);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QTime timeOfDay_{0, 0};
    // The last digit typed filled its part and moved on to the next one.
    bool movedOnByTyping_ = false;
};

} // namespace ui
