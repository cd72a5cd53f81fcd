#pragma once
// The database server's clock, which every posting, report and date test uses
// instead of the workstation's, and the NULL-to-default helper.
#include <QDateTime>
#include <QString>
#include <QVariant>

// The server's current date and time as text, "MM/dd/yyyy HH:mm:ss" in the C
// locale (core::serverDateText and vb's date conversion read it back).
// A failed read raises vb::AppError with the source "mdlMain.GetServerDate":
// an empty date would let a posting go out undated and a billing check answer
// "not closed".
QString GetServerDate();

// The value, or the default when the value is NULL.
QVariant NullToDefault(const QVariant& value, const QVariant& defaultValue);

namespace core {
// The server's clock as a typed value; raises as GetServerDate does.
QDateTime ServerNow();
// The server's clock where a date only starts a dialog or a list off: the
// workstation's when the server cannot be read, so that the window still
// opens.
QDateTime ServerNowElseWorkstation();
// The text form GetServerDate uses.
QString serverDateText(const QDateTime& value);
} // namespace core
