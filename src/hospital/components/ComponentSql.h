#pragma once
// T-SQL fragments the sibling components share.
#include <QString>

namespace hospital::sql {

// "LAST, FIRST MIDDLE" of the LastName, FirstName and MiddleName columns of
// alias; '' when there is no last name.
inline QString personName(const QString& alias)
{
    return QStringLiteral("case when %1.LastName is null then '' else rtrim(%1.LastName + ', ' + "
                          "isnull(%1.FirstName, '') + ' ' + isnull(%1.MiddleName, '')) end")
        .arg(alias);
}

// A ward request line still waiting: status NULL, '' or blank. alias "" for
// the table of an UPDATE.
inline QString pending(const QString& alias = {})
{
    const QString column = alias.isEmpty() ? QStringLiteral("RecordStatus") : alias + QStringLiteral(".RecordStatus");
    return QStringLiteral("isnull(ltrim(rtrim(%1)), '') = ''").arg(column);
}

} // namespace hospital::sql
