#pragma once
// The workstation's own clock. Most times come from the server (the
// connection's getdate()); what the workstation stamps itself (a cash sale's
// card date, today's date a dialog starts on) reads this clock, which a test
// can fix.
#include <QDateTime>

namespace vb {

// The workstation's date and time now.
QDateTime Now();
// The workstation's date today.
QDate Today();

// From now on the clock answers this time (an invalid time: the system
// clock again).
void setFixedNow(const QDateTime& time);

} // namespace vb
