#include "core/CashStockCard.h"

#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

using core::SQLConnection;

namespace core {

namespace {

// The procedure takes its values in this order, with the literal 'OP' in
// position 18 and parameter 14 left out.
const QString kAddStockCardSql = QStringLiteral(
    "Inventory.dbo.Drug_AddStockCard ?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'OP',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?");

QVariantList values(const CashStockCardLine& l)
{
    return {l.revenueCode, l.hospitalNumber, l.idNum, l.itemId, l.transDate, l.department,
            l.refNum, l.quantity, l.issuedQuantity, l.amount.toDouble(), l.userId, l.remarks,
            l.mark, l.kind, l.postedBy, l.locationId, l.targetLocation,
            l.value19, l.requestNumber, l.patientType, l.value22, l.value23, l.discountLabel,
            l.isDiscounted, l.customerName, l.invoiceNumber, l.cashReportDate, l.shift, l.isSenior,
            l.lineDiscount, l.value32, l.customerLabel3};
}

} // namespace

void AppendStockCard(const CashStockCardLine& line)
{
    try {
        SQLConnection().execute(kAddStockCardSql, values(line));
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("mdlMain.AppendStockCard"));
    }
}

void AppendStockCards(const QVector<CashStockCardLine>& lines)
{
    db::TransactionScope transaction(SQLConnection());
    for (const CashStockCardLine& line : lines)
        AppendStockCard(line);
    transaction.commit();
}

} // namespace core
