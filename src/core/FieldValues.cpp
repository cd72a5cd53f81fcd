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
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (isNumberType(value))
        return value.toDouble();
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

} // namespace core::field
