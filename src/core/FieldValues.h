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

// The same rules for a field of a recordset's current row, by name or
// position: the common cells (texts, numbers) are read straight as the type
// wanted, without a QVariant made for every field of a list.
QString toText(const db::Recordset& rs, const QString& name);
QString toText(const db::Recordset& rs, int index);
double toDouble(const db::Recordset& rs, const QString& name);
double toDouble(const db::Recordset& rs, int index);
bool toBoolean(const db::Recordset& rs, const QString& name);
bool toBoolean(const db::Recordset& rs, int index);
QString textOr(const db::Recordset& rs, const QString& name, const QString& whenNull = {});
QString textOr(const db::Recordset& rs, int index, const QString& whenNull = {});
double doubleOr(const db::Recordset& rs, const QString& name, double whenNull = 0);
double doubleOr(const db::Recordset& rs, int index, double whenNull = 0);
bool booleanOr(const db::Recordset& rs, const QString& name, bool whenNull = false);
bool booleanOr(const db::Recordset& rs, int index, bool whenNull = false);

// True when the recordset holds at least one row (the client-side record count).
inline bool hasRow(const db::Recordset& rs) { return rs.isOpen() && rs.recordCount() > 0; }

} // namespace core::field
