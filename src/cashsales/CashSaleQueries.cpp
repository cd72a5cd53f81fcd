#include "cashsales/CashSaleQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"

namespace field = core::field;

namespace cashsales {

std::vector<TranscriptionLine> ListTranscription(const QString& idNum, const QString& roomId)
{
    db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Inventory..Drug_ListTranscription ?,?,'PH'"),
                                                     {idNum.trimmed(), roomId.trimmed()});
    std::vector<TranscriptionLine> lines;
    if (!field::hasRow(rs))
        return lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        TranscriptionLine line;
        line.genericCode = field::textOr(rs.field(QStringLiteral("Generic Code"))).trimmed();
        line.genericName = field::textOr(rs.field(QStringLiteral("Generic Name")));
        line.quantity = field::doubleOr(rs.field(QStringLiteral("Quantity")));
        line.dosage = field::textOr(rs.field(QStringLiteral("Dosage")));
        line.remarks = field::textOr(rs.field(QStringLiteral("Remarks")));
        line.requestNumber = field::textOr(rs.field(QStringLiteral("RequestNum"))).trimmed();
        lines.push_back(line);
    }
    return lines;
}

QString PrescriptionOrders(const QString& idNum)
{
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select IsNull(Orders,'') [Orders] from Inventory.dbo.tbInvPrescriptionOrders Where IdNum = ?"),
        {idNum.trimmed()});
    if (!field::hasRow(rs))
        return {};
    rs.moveFirst();
    return field::textOr(rs.field(QStringLiteral("Orders")));
}

bool TranscriptionLineSold(const QString& requestNumber)
{
    if (requestNumber.trimmed().isEmpty())
        return false;
    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select top 1 RefNum From Inventory..tbInvStockCard Where HospNum = 'CASH' And RequestNum = ?"),
        {requestNumber.trimmed()});
    return field::hasRow(rs);
}

} // namespace cashsales
