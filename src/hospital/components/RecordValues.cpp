/*
 * Reads a recordset field as plain values. requiredIndex finds the field; NULL becomes empty text,
 * false or an invalid date, and text is trimmed. Dates are read as dates or parsed from text in a
 * fixed list of patterns. ageText and personName build the age and name texts from these values.
 */
#include "hospital/components/RecordValues.h"

namespace hospital::values {

// The fields are read as the type wanted, without a QVariant on the way.

QString text(const db::Recordset& rs, const QString& field)
{
    const int index = rs.requiredIndex(field);
    return rs.isNull(index) ? QString() : rs.text(index).trimmed();
}

bool flag(const db::Recordset& rs, const QString& field)
{
    const int index = rs.requiredIndex(field);
    if (rs.isNull(index))
        return false;
    // For text, an empty value, "0" or any case of "false" is false and other text is true. For
    // other types, any nonzero number is true.
    if (rs.typeId(index) == QMetaType::QString) {
        const QString t = rs.text(index).trimmed();
        return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    return rs.number(index) != 0;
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
    // Patterns are tried in order and the first valid parse wins; when none matches, the result is
    // invalid.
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
    const int index = rs.requiredIndex(field);
    // A native date-time is read directly; other types go through the field's variant and
    // toDateTime.
    return rs.typeId(index) == QMetaType::QDateTime ? rs.dateTime(index) : toDateTime(rs.field(index));
}

QString ageText(const QDateTime& birth, const QDateTime& on)
{
    if (!birth.isValid() || !on.isValid())
        return {};
    const QDate b = birth.date();
    const QDate d = on.date();
    int years = d.year() - b.year();
    // With a birth on the 20th of a month and "on" the 19th of that month 24 years later, the
    // birthday has not come yet, so 24 becomes 23.
    if (d.month() < b.month() || (d.month() == b.month() && d.day() < b.day()))
        --years;
    // A birth date after "on" gives 0, not a negative age.
    return QString::number(std::max(years, 0));
}

QString personName(const QString& last, const QString& first, const QString& middle)
{
    // A blank middle name leaves no trailing blank, and an empty last name gives just the given
    // names without a comma.
    const QString given = (first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
    if (last.trimmed().isEmpty())
        return given;
    return given.isEmpty() ? last.trimmed() : last.trimmed() + QLatin1String(", ") + given;
}

} // namespace hospital::values
