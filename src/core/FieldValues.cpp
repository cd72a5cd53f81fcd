/*
 * Converts QVariant values and recordset cells to text, numbers, booleans, 16-bit integers and
 * dates under the old runtime's rules, raising vb::AppError 94 for NULL and 13 for a value that
 * will not convert. The QVariant converters hold all the rules. The recordset overloads read a
 * text or stored-number cell directly and send any other cell through its QVariant to those
 * converters. The by-name overloads find the column with requiredIndex and call the by-position
 * ones. The ...Or forms test for NULL first and otherwise use the strict converters.
 */
#include "core/FieldValues.h"

#include "platform/db/TextValues.h"
#include "platform/vb/AppError.h"

#include <cmath>

namespace core::field {

namespace {

constexpr long kInvalidUseOfNull = 94;

[[noreturn]] void nullError()
{
    throw vb::AppError(kInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
}

[[noreturn]] void mismatch()
{
    throw vb::AppError(vb::err::TypeMismatch, QStringLiteral("Type mismatch"));
}

bool isNumberType(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

QString toText(const QVariant& value)
{
    if (value.isNull())
        nullError();
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3" rather than
    // 0.30000000000000004.
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    return value.toString();
}

double toDouble(const QVariant& value)
{
    if (value.isNull())
        nullError();
    // True converts to -1 and False to 0, the old runtime's values for a boolean.
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (isNumberType(value))
        return value.toDouble();
    // Text is trimmed, so " True " and " 12 " convert; text that is neither a boolean word nor a
    // number db::numberFromText accepts raises Type mismatch.
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return -1;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0;
    if (auto n = db::numberFromText(text))
        return *n;
    mismatch();
}

bool toBoolean(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    return toDouble(value) != 0;
}

int toInteger(const QVariant& value)
{
    // 2.5 rounds to 2 and 3.5 to 4; 32767.5 rounds to 32768 and overflows.
    const double d = std::nearbyint(toDouble(value)); // the default rounding mode is half to even
    if (d < -32768 || d > 32767)
        throw vb::AppError(vb::err::Overflow, QStringLiteral("Overflow"));
    return static_cast<int>(d);
}

QDateTime toDateTime(const QVariant& value)
{
    if (value.isNull())
        nullError();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    // A bare date becomes midnight at the start of that day.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (auto parsed = db::dateFromText(value.toString()))
        return *parsed;
    mismatch();
}

QString textOr(const QVariant& value, const QString& whenNull)
{
    return value.isNull() ? whenNull : toText(value);
}

bool booleanOr(const QVariant& value, bool whenNull)
{
    return value.isNull() ? whenNull : toBoolean(value);
}

double doubleOr(const QVariant& value, double whenNull)
{
    return value.isNull() ? whenNull : toDouble(value);
}

// Read from a recordset: a text or a number is taken as it is stored; any
// other cell (NULL included) goes through its QVariant and the rules above.

namespace {

bool isStoredNumber(int typeId)
{
    // Only these three types take the direct path; a Float or Short cell goes through the QVariant
    // rules.
    return typeId == QMetaType::LongLong || typeId == QMetaType::Double || typeId == QMetaType::Int;
}

} // namespace

QString toText(const db::Recordset& rs, int index)
{
    return rs.typeId(index) == QMetaType::QString ? rs.text(index) : toText(rs.field(index));
}

QString textOr(const db::Recordset& rs, int index, const QString& whenNull)
{
    return rs.typeId(index) == QMetaType::QString ? rs.text(index) : textOr(rs.field(index), whenNull);
}

double toDouble(const db::Recordset& rs, int index)
{
    return isStoredNumber(rs.typeId(index)) ? rs.number(index) : toDouble(rs.field(index));
}

double doubleOr(const db::Recordset& rs, int index, double whenNull)
{
    return isStoredNumber(rs.typeId(index)) ? rs.number(index) : doubleOr(rs.field(index), whenNull);
}

bool toBoolean(const db::Recordset& rs, int index)
{
    // A stored number is true when it is non-zero, the same test toBoolean applies through its
    // QVariant.
    return isStoredNumber(rs.typeId(index)) ? rs.number(index) != 0 : toBoolean(rs.field(index));
}

bool booleanOr(const db::Recordset& rs, int index, bool whenNull)
{
    return isStoredNumber(rs.typeId(index)) ? rs.number(index) != 0 : booleanOr(rs.field(index), whenNull);
}

QString toText(const db::Recordset& rs, const QString& name) { return toText(rs, rs.requiredIndex(name)); }
QString textOr(const db::Recordset& rs, const QString& name, const QString& whenNull)
{
    return textOr(rs, rs.requiredIndex(name), whenNull);
}
double toDouble(const db::Recordset& rs, const QString& name) { return toDouble(rs, rs.requiredIndex(name)); }
double doubleOr(const db::Recordset& rs, const QString& name, double whenNull)
{
    return doubleOr(rs, rs.requiredIndex(name), whenNull);
}
bool toBoolean(const db::Recordset& rs, const QString& name) { return toBoolean(rs, rs.requiredIndex(name)); }
bool booleanOr(const db::Recordset& rs, const QString& name, bool whenNull)
{
    return booleanOr(rs, rs.requiredIndex(name), whenNull);
}

} // namespace core::field
