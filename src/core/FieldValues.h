#pragma once
// Reading a field of a recordset into the type a setting or a look-up wants,
// with the old runtime's rules: NULL is an error unless a NULL rule is given,
// numbers and numeric texts convert, anything else is a type mismatch.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace core::field {

// Raise vb::AppError 94 ("Invalid use of Null") for NULL, 13 ("Type mismatch")
// for a value of the wrong kind.
QString toText(const QVariant& value);
bool toBoolean(const QVariant& value);   // non-zero is true; "True"/"False" texts
double toDouble(const QVariant& value);
int toInteger(const QVariant& value);    // rounds half to even; 6 ("Overflow") outside 16 bits
QDateTime toDateTime(const QVariant& value);

// With a NULL rule: the default for NULL, the conversion otherwise.
QString textOr(const QVariant& value, const QString& whenNull = {});
bool booleanOr(const QVariant& value, bool whenNull = false);
double doubleOr(const QVariant& value, double whenNull = 0);

// True when the recordset holds at least one row (the client-side record count).
inline bool hasRow(const db::Recordset& rs) { return rs.isOpen() && rs.recordCount() > 0; }

} // namespace core::field
