#include "hospital/db/DemoDocuments.h"

#include "platform/vb/AppError.h"

namespace hospital {

QString takeCounterNumber(const SqlRunner& sql, const char* counter)
{
    const db::Recordset rs = sql("UPDATE Inventory.tbPharmaCounter SET NextNumber = NextNumber + 1 "
                                 "WHERE CounterName = ? RETURNING NextNumber - 1, ifnull(Prefix, ''), "
                                 "ifnull(Suffix, ''), ifnull(Digits, 0)",
                                 {QString::fromLatin1(counter)});
    if (rs.rows().isEmpty())
        throw vb::AppError(50000, QStringLiteral("The demo needs the counter %1.").arg(QLatin1String(counter)));
    const auto& r = rs.rows().first();
    return r[1].toString() + QStringLiteral("%1").arg(r[0].toLongLong(), r[3].toInt(), 10, QLatin1Char('0')) +
           r[2].toString();
}

QString takeAssessmentRef(const SqlRunner& sql)
{
    const db::Recordset rs = sql("UPDATE Billing.tbAssessmentNum SET assessmentnum = assessmentnum + 1 "
                                 "RETURNING assessmentnum - 1",
                                 {});
    if (rs.rows().isEmpty())
        throw vb::AppError(50000, QStringLiteral("The demo needs the assessment counter."));
    return QStringLiteral("PH%1").arg(rs.rows().first().first().toLongLong(), 8, 10, QLatin1Char('0'));
}

void writeChargeLine(const SqlRunner& sql, const DemoChargeLine& l)
{
    mustHaveWritten(
        sql("WITH p AS (SELECT IdNum, HospNum, DoctorID, RoomID, NULL AS PatientType FROM Patient_Data.tbPatient "
            "           WHERE IdNum = ?1 "
            "           UNION ALL SELECT IDNum, HospNum, DoctorID, 'OPD', 'O' FROM Patient_Data.tbOutPatient "
            "           WHERE IDNum = ?1), "
            "     q AS (SELECT p.*, i.ItemID, CASE WHEN p.PatientType = 'O' THEN i.SellingPriceOut "
            "           ELSE i.SellingPriceIn END AS Price FROM p, Inventory.tbInvMaster i WHERE i.ItemID = ?2) "
            "INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, "
            " Amount, UserID, DosageID, DoctorID, LocationID, TargetLocationID, RoomID, Shift, RevenueID, "
            " SummaryCode, UnitDoseCode, Remarks, RequestNum, PatientType, SourceKind, RequestedItemID, IssuerID, "
            " HostID, UnitPrice) "
            "SELECT HospNum, IdNum, ItemID, ?3, ?4, ?5, 0, money_round(?5 * Price, 2), ?6, ?7, DoctorID, ?8, "
            " CASE WHEN PatientType = 'O' THEN NULL ELSE ?8 END, RoomID, ?9, 'PH', 'PH', ?10, ?11, ?12, PatientType, "
            " ?13, CASE WHEN PatientType = 'O' THEN '0' ELSE ItemID END, CASE WHEN PatientType = 'O' THEN 0 END, "
            " ?14, money_quotient(money_round(?5 * Price, 2), ?5, 4) FROM q RETURNING StockCardID",
            {l.patient, l.item, l.when, l.slip, l.quantity, l.user, l.dosage, l.location, l.shift,
             l.unitDose ? QVariant(QStringLiteral("UD")) : QVariant(), l.remarks,
             l.requestNumber.isEmpty() ? QVariant() : QVariant(l.requestNumber), l.unitDose ? 2 : 1, l.host}),
        l.slip);
}

void writeReturnLine(const SqlRunner& sql, const DemoReturnLine& l)
{
    mustHaveWritten(
        sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, "
            " Amount, UserID, DosageID, DoctorID, LocationID, TargetLocationID, RoomID, Shift, RevenueID, "
            " SummaryCode, CreditMemoCode, Remarks, PatientType, DocumentKind, CreditMemoNum, IssuerID, HostID, "
            " UnitPrice) "
            "SELECT HospNum, IdNum, ItemID, ?1, RefNum, ?2, Quantity, "
            " money_round(?2 * money_quotient(Amount, Quantity, 4), 2), ?3, '', DoctorID, "
            " LocationID, '', RoomID, ?4, CASE WHEN ?5 = 2 THEN 'PC' ELSE 'PH' END, "
            " CASE WHEN ?5 = 2 THEN 'PC' ELSE 'PH' END, CASE WHEN ?5 = 2 THEN 'C' END, ?6, PatientType, ?5, ?7, 0, "
            " ?8, money_quotient(money_round(?2 * money_quotient(Amount, Quantity, 4), 2), ?2, 4) "
            "FROM Inventory.tbInvStockCard "
            "WHERE RefNum = ?9 AND ItemID = ?10 AND DocumentKind IS NULL ORDER BY StockCardID LIMIT 1 "
            "RETURNING StockCardID",
            {l.when, l.quantity, l.user, l.shift, l.kind, l.remarks, l.document, l.host, l.slip, l.item}),
        l.document);
}

void mustHaveWritten(const db::Recordset& rs, const QString& document)
{
    if (rs.rows().isEmpty())
        throw vb::AppError(50000, QStringLiteral("The demo could not write %1.").arg(document));
}

} // namespace hospital
