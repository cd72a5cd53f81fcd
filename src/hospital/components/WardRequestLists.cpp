#include "hospital/components/WardRequestLists.h"

namespace hospital::wardlists {

namespace {

QChar codeOf(List list)
{
    switch (list) {
    case List::OutPatient:
        return QLatin1Char('O');
    case List::Emergency:
        return QLatin1Char('E');
    case List::InPatient:
        break;
    }
    return QLatin1Char('I');
}

} // namespace

QString listCode(const QString& alias, const QString& hospitalInfo)
{
    // The type is compared as its column compares it (no function around
    // it), so that a letter's case counts as the column's collation says.
    return QStringLiteral("CASE WHEN %1.PatientType = 'O' THEN 'O' "
                          "WHEN %1.PatientType = 'E' AND EXISTS (SELECT 1 FROM %2 WHERE coalesce(isSeparateER, 0) = 1) "
                          "THEN 'E' WHEN %1.PatientType = 'E' THEN 'O' ELSE 'I' END")
        .arg(alias, hospitalInfo);
}

QString shows(List list, const QString& alias, const QString& hospitalInfo)
{
    return QStringLiteral("(%1) = '%2'").arg(listCode(alias, hospitalInfo)).arg(codeOf(list));
}

std::optional<List> fromCode(const QString& code)
{
    const QString c = code.trimmed();
    for (List list : {List::InPatient, List::OutPatient, List::Emergency})
        if (c == codeOf(list))
            return list;
    return std::nullopt;
}

} // namespace hospital::wardlists
