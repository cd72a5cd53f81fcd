#include "hospital/components/RecordValues.h"

namespace hospital::values {

QString text(const db::Recordset& rs, const QString& field)
{
    const QVariant value = rs.field(field);
    return value.isNull() ? QString() : value.toString().trimmed();
}

bool flag(const db::Recordset& rs, const QString& field)
{
    const QVariant value = rs.field(field);
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    return value.toDouble() != 0;
}

QDateTime toDateTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString t = value.toString().trimmed();
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                "yyyy-MM-dd", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime parsed = QDateTime::fromString(t, QString::fromLatin1(pattern));
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

QDateTime dateTime(const db::Recordset& rs, const QString& field)
{
    return toDateTime(rs.field(field));
}

QString ageText(const QDateTime& birth, const QDateTime& on)
{
    if (!birth.isValid() || !on.isValid())
        return {};
    const QDate b = birth.date();
    const QDate d = on.date();
    int years = d.year() - b.year();
    if (d.month() < b.month() || (d.month() == b.month() && d.day() < b.day()))
        --years;
    return QString::number(std::max(years, 0));
}

QString personName(const QString& last, const QString& first, const QString& middle)
{
    const QString given = (first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
    if (last.trimmed().isEmpty())
        return given;
    return given.isEmpty() ? last.trimmed() : last.trimmed() + QLatin1String(", ") + given;
}

} // namespace hospital::values
