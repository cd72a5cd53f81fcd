#pragma once
// Pieces the report dialogs share: their window style, a date picker that
// starts at today and cannot go past it, the "PER SHIFT" box with its shift
// list, and the hourglass while a report is prepared.
#include "platform/ui/Controls.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class QBoxLayout;
class QGridLayout;

namespace reports {

// A report dialog: its controls, and "&Generate Report", which writes the
// viewer's request and opens the report, and "&Close". It stays open while
// the viewer shows the report and after, for the next one.
class ReportRequestDialog : public ui::Form {
    Q_OBJECT
public:
    using ui::Form::Form;

    virtual void cmdGenerate_Click() = 0;
    void cmdClose_Click() { unload(); }

    QPointer<QPushButton> cmdGenerate;
    QPointer<QPushButton> cmdClose;

protected:
    // The two buttons, at the right end of a row of their own.
    void addCommandButtons(QWidget& window, QBoxLayout& column);
};

// A fixed dialog with a close box but no minimise or maximise box, outside
// the task bar, centred over the main window; its layout keeps it at the
// size its controls need.
void makeReportDialog(ui::FormWindow& window, const QString& title);

// The date the pickers start at and cannot go past: the server's date, or
// the workstation's when the server's cannot be read.
QDate ReportDialogToday();

// A date picker (named `name`) at today, with today as the latest date.
ui::DatePicker* addDatePicker(QWidget& parent, const char* name);

// The bold code box (at most ten characters) of a look-up and the picture
// button beside it that searches.
QLineEdit* addCodeBox(QWidget& parent, const char* name);
QPushButton* addSearchButton(QWidget& parent, const char* name);

// "PER SHIFT" and the frame with the shift list ("1", "2", "3", none
// chosen). Ticking the box enables the frame; clearing it disables the
// frame and keeps the shift chosen.
struct ShiftChoice {
    QPointer<QCheckBox> chkShift;
    QPointer<QGroupBox> Frame1;
    QPointer<QLabel> Label1;
    QPointer<ui::ComboBox> cboShift;

    // The shift box's text: "" when none is chosen.
    QString shift() const;
};
ShiftChoice addShiftChoice(QWidget& parent, QGridLayout& layout, int row);

// The hourglass for as long as it lives, restored on every path.
class Hourglass {
public:
    explicit Hourglass(bool on = true);
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool on_;
};

} // namespace reports
