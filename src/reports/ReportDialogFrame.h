#pragma once
// What the report dialogs of codes 50 to 95 share: a fixed window, named
// buttons and date pickers, the day they start at, and the month-first date
// texts they hand the viewer (always in the C locale).
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QDateTime>
#include <QPushButton>
#include <QString>
#include <initializer_list>

namespace reports {

class frmView;

// A fixed dialog window with its title, and a close box unless closeBox is false.
void MakeFixedDialog(ui::FormWindow& window, const QString& title, bool closeBox = true);

// A push button with its caption and object name that Enter does not press.
QPushButton* NewButton(QWidget* parent, const QString& caption, const char* name);
// A date picker with its object name.
ui::DatePicker* NewDatePicker(QWidget* parent, const char* name);

// Now by the server's clock, as every posting dates its lines; the
// workstation's time when the server cannot be read, so a dialog still opens.
QDateTime DialogNow();
// Sets every picker to now.
void StartAtNow(std::initializer_list<ui::DatePicker*> pickers);

// "07/03/2024".
QString MonthDayYear(const QDate& day);
// "07/03/2024 00:00:00" and "07/03/2024 23:59:59": the first and the last
// moment of a day.
QString DayStart(const QDate& day);
QString DayEnd(const QDate& day);

// The viewer's StartDate and EndDate: the two days picked, month first.
void RequestDays(frmView& view, const ui::DatePicker& start, const ui::DatePicker& end);

} // namespace reports
