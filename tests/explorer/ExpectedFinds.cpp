#include "ExpectedFinds.h"

#include <QStringList>

namespace explorer {

const ExpectedFind* expectedFindOf(const QString& form, const QString& fault)
{
    for (const ExpectedFind& e : kExpectedFinds) {
        const QStringList forms = QString::fromLatin1(e.forms).split(u' ');
        if (fault.startsWith(QLatin1String(e.rule) + QLatin1Char(':'))
            && (forms.contains(QStringLiteral("*")) || forms.contains(form)) && fault.contains(QLatin1String(e.words)))
            return &e;
    }
    return nullptr;
}

bool knownFaultFails(const ExpectedFind& find)
{
    const QString fail = qEnvironmentVariable("TOLBRANE_EXPLORE_KNOWN");
    return fail == QLatin1String("fail") || (!fail.isEmpty() && QLatin1String(find.rule) == fail);
}

} // namespace explorer
