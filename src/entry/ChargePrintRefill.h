#pragma once
// Refilling the charge print rows of a posted slip from the slip's own lines,
// as the out-patient slips print them: the lines are read back from the
// stock card, the job's rows are cleared and one row is written per line
// whose item the caller can still describe. A row carries its line as the
// stock card records it: the quantity, the price the line was charged at
// (core::printedUnitPrice), the discount beside the amount, and the amount. It all happens in one
// transaction of the shared connection, so an error halfway leaves the rows
// as they were, never half a slip.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace entry {

// The descriptions of the slip's items' print rows, read for all of them at
// once and keyed by hospital::DrugObject::searchKey; an item not found is
// left out (its line then gets no row).
using DescribeItems = std::function<QHash<QString, QString>(const QStringList& itemIds)>;

// Where the slip's lines are read back from and what their rows carry
// beyond the line's own figures.
struct ChargePrintSource {
    QString procedure = QStringLiteral("Inventory.dbo.Pharma_GetChargePrint");
    QString dosage; // the text every row carries as its dosage
};

// Returns the user id the lines were posted under ("" when the slip has no
// line; nothing is cleared or written then).
QString RefillChargePrint(const QString& patientId, const QString& slip, const DescribeItems& describe,
                          const ChargePrintSource& source = {});

} // namespace entry
