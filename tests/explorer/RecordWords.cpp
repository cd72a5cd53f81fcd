#include "RecordWords.h"

#include "Invariants.h"

#include "support/LedgerClasses.h"
#include "support/LedgerIssuers.h"

namespace explorer {

QString recordWordsFault(const QStringList& booksFindings, const QSet<QString>& known)
{
    for (const QString& finding : booksFindings) {
        if (known.contains(finding))
            continue;
        if (finding.startsWith(QLatin1String(testsupport::kIssuerOffItsLines)))
            return fault(rule::kIssuer, finding);
        if (finding.startsWith(QLatin1String(testsupport::kRateOffItsFigures)))
            return fault(rule::kRate, finding);
    }
    return {};
}

} // namespace explorer
