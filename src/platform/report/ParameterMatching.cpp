/*
 * Sets a report's parameters from caller values, by name under a NameRule or by index, and returns
 * how many were set. The rules change only the template's name, so caller names must already be in
 * the form being compared.
 */
#include "platform/report/ParameterMatching.h"

#include "platform/report/Report.h"

namespace report {

bool nameMatches(const QString& templateName, const QString& callerName, NameRule rule)
{
    switch (rule) {
    case NameRule::TrimmedUpper: return templateName.trimmed().toUpper() == callerName;
    case NameRule::Exact: return templateName == callerName;
    case NameRule::UpperOnly: return templateName.toUpper() == callerName;
    }
    return false;
}

int fillByName(Report& report, const QVector<NamedValue>& values, NameRule rule)
{
    int set = 0;
    for (int i = 0; i < report.parameterCount(); ++i) {
        const QString& name = report.parameter(i).name;
        for (const NamedValue& v : values) {
            if (!nameMatches(name, v.name, rule)) continue;
            report.setParameterValue(i, v.value);
            ++set;
            // Stops the search, so a later duplicate caller name never overrides the first match.
            break; // at most one value per parameter
        }
    }
    return set;
}

int fillByPosition(Report& report, const QVariantList& values)
{
    // With three parameters and five values, indexes 0 to 2 are set and 3 is returned.
    const int n = std::min<int>(report.parameterCount(), values.size());
    for (int i = 0; i < n; ++i) report.setParameterValue(i, values[i]);
    return n;
}

} // namespace report
