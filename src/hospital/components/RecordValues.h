#pragma once
// Reading a component's values from the current row of a recordset: NULL
// becomes "" (or false), text is trimmed, dates come as dates or as text.
#include "platform/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace hospital::values {

QString text(const db::Recordset& rs, const QString& field);
bool flag(const db::Recordset& rs, const QString& field); // NULL = false
QDateTime dateTime(const db::Recordset& rs, const QString& field); // invalid when NULL or unreadable
QDateTime toDateTime(const QVariant& value);

// Whole years from birth to on; "" when the birth date is unknown.
QString ageText(const QDateTime& birth, const QDateTime& on);

// Full name as the hospital writes it: "LAST, FIRST MIDDLE" (blanks trimmed).
QString personName(const QString& last, const QString& first, const QString& middle);

} // namespace hospital::values
