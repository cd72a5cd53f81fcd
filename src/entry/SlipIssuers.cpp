#include "entry/SlipIssuers.h"

#include <cmath>

namespace entry {

QStringList issuersOfPrintedRows(const QList<PrintedRow>& printed, const QList<SlipLine>& latestFirst)
{
    QList<bool> taken(latestFirst.size(), false);
    QStringList issuers;
    for (const PrintedRow& row : printed) {
        for (qsizetype i = 0; i < latestFirst.size(); ++i) {
            const SlipLine& line = latestFirst[i];
            if (taken[i] || line.itemId.compare(row.itemId, Qt::CaseInsensitive) != 0
                || std::abs(line.quantity - row.quantity) > 1e-9 || line.amount.cents() != row.amount.cents())
                continue;
            taken[i] = true;
            issuers << line.userId;
            break;
        }
    }
    return issuers;
}

} // namespace entry
