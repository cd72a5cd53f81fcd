#pragma once
// What the report dialogs share: their fixed window, named buttons that Enter
// does not press, date pickers that start on the server's clock, the days
// picked as the viewer takes them, the bold code box and search button of a
// look-up, the "PER SHIFT" box with its shift list, and the hourglass while a
// report is prepared. Each dialog configures them; none builds its own.
#include "platform/ui/Controls.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <initializer_list>

class QBoxLayout;
class QGridLayout;

namespace reports {

class frmView;

// A report dialog with "&Generate Report", which writes the viewer's request
// and opens the report, and "&Close". It stays open while the viewer shows
// the report and after, for the next one.
class ReportRequestDialog : public ui::Form {
    Q_OBJECT
public:
    using ui::Form::Form;

    virtual void cmdGenerate_Click() = 0;
    void cmdClose_Click() { unload(); }

    QPointer<QPushButton> cmdGenerate;
    QPointer<QPushButton> cmdClose;

protected:
    // Makes the two buttons (cmdGenerate, cmdClose) and connects them; the
    // dialog places them.
    void makeCommandButtons(QWidget& window);
    // Makes them and puts them at the right end of a row of their own.
    void addCommandButtons(QWidget& window, QBoxLayout& column);
};

// A fixed dialog with its title, outside the task bar, and a close box unless
// closeBox is false; a window with a layout keeps the size its controls
// need. Called once the controls are in place.
void makeReportDialog(ui::FormWindow& window, const QString& title, bool closeBox = true);

// A push button with its caption and object name that Enter does not press.
QPushButton* addButton(QWidget& parent, const QString& caption, const char* name);

// A date picker with its object name, its day set by one of the two below.
ui::DatePicker* addDatePicker(QWidget& parent, const char* name);
// Every picker at now, any day allowed.
void startAtNow(std::initializer_list<ui::DatePicker*> pickers);
// Every picker at today, which is also the latest day it takes.
void startAtToday(std::initializer_list<ui::DatePicker*> pickers);

// A period on one row of a grid: the caption in column 0 (none when empty),
// the start picker, the word between them, centred, and the end picker.
void addPeriodRow(QWidget& parent, QGridLayout& grid, int row, const QString& caption, ui::DatePicker* start,
                  const QString& between, ui::DatePicker* end);

// "&Starting Date" and "&Ending Date", each caption its picker's buddy, in
// columns 0 and 1 of two rows of a grid from the row given; returns the row
// after them.
int addStartEndRows(QWidget& parent, QGridLayout& grid, int row, ui::DatePicker* start, ui::DatePicker* end);

// "OK" (cmdOK) and "Cancel" (cmdCancel, which Esc clicks) in a row of a
// grid, from the column given; the dialog connects them.
struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancel addOkCancel(ui::FormWindow& window, QGridLayout& grid, int row, int column);

// The viewer's StartDate and EndDate: the two days picked, month first.
void RequestDays(frmView& view, const ui::DatePicker& start, const ui::DatePicker& end);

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
