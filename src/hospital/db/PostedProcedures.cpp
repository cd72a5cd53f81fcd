// The posted-medicine lists' and the stock card's procedures: the lines of a
// credit memo or adjustment slip to reprint, the patient's category for the
// drug profile, and the movements of an item at a location.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"
#include "hospital/db/StockMovement.h"

namespace hospital::proc {

namespace {

// A date argument as the callers send it: a date value (the printed stock
// card) or a text (the listing, "mm/dd/yyyy").
QString dayText(const db::ProcedureCall& c, int index)
{
    const QVariant v = c.arg(index);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    const auto parsed = dateArgument(c, index);
    return parsed ? parsed->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Whole years from the birth date to today; "" without a birth date.
QString ageOn(const QVariant& birth, const QDate& today)
{
    const QDate born = birth.toDate();
    if (birth.isNull() || !born.isValid())
        return {};
    int years = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --years;
    return QString::number(years);
}

db::Recordset patientsCategory(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    db::Recordset rs = ctx.sqlite(
        QStringLiteral("SELECT m.BirthDate, ifnull(m.Sex, '') AS Sex, ifnull(p.PharmaSeniorDiscounted, 0) AS SR, "
                       "ifnull(p2.PatientsMed, 0) AS PM, ifnull(p.isCashBasis, 0) AS CASH "
                       "FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN Patient_Data.tbPatient2 p2 ON p2.IdNum = p.IdNum WHERE p.IdNum = trim(?1)"),
        {text(c, 0)});
    if (rs.recordCount() == 0)
        return ctx.sqlite(QStringLiteral("SELECT '' AS Age, '' AS Sex, 0 AS SR, 0 AS PM, 0 AS CASH WHERE 0"), {});
    rs.moveFirst();
    return ctx.sqlite(QStringLiteral("SELECT ?1 AS Age, ?2 AS Sex, ?3 AS SR, ?4 AS PM, ?5 AS CASH"),
                      {ageOn(rs.field(QStringLiteral("BirthDate")), ctx.now().date()),
                       rs.field(QStringLiteral("Sex")), rs.field(QStringLiteral("SR")), rs.field(QStringLiteral("PM")),
                       rs.field(QStringLiteral("CASH"))});
}

// The movements of an item at a location within a period, with the balance
// after each: the stock on hand now less every movement that came later.
// Each line moves the stock as the stock on hand follows the card
// (hospital/db/StockMovement.h).
// After the card's own columns come the item's and the location's names,
// for the printed card's heading, the opening balance: the stock before
// the period's first movement, from which each balance follows, and the
// line's discount, which the printed card shows between the price before it
// and the amount after it, so that a printed line multiplies out.
db::Recordset stockCardList(db::ProcedureContext& ctx, db::ProcedureCall& c, bool ascending)
{
    const QString order = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    return ctx.sqlite(
        QStringLiteral(
            "WITH m AS ("
            " SELECT s.*, %4 AS Movement"
            " FROM Inventory.tbInvStockCard s WHERE s.LocationID = trim(?1) AND s.ItemID = trim(?2)), "
            "b AS ("
            " SELECT m.*, ifnull((SELECT OnHand FROM Inventory.tbInvent WHERE LocationID = trim(?1) "
            "  AND ItemID = trim(?2)), 0) - ifnull(sum(Movement) OVER (ORDER BY TransDate DESC, StockCardID DESC "
            "  ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Balance FROM m) "
            "SELECT datetime(date(b.TransDate)) AS [Date], ifnull(b.AccountNum, '') AS Account, ifnull(b.UserID, '') AS EmpNo, "
            " ifnull(b.IdNum, '') AS IdNum, coalesce(%1, b.CustomerName, '') AS PatientName, "
            " CASE WHEN b.DocumentKind IN (2, 3) THEN b.CreditMemoNum ELSE b.RefNum END AS RefNum, "
            " CASE WHEN b.DocumentKind = 2 THEN 'Returned' WHEN b.DocumentKind = 3 THEN 'Adjusted' "
            "  WHEN b.CustomerName IS NOT NULL THEN 'Cash' ELSE 'Issued' END AS Description, "
            " b.Movement AS Quantity, ifnull(u.Initials, '') AS Clerk, "
            " CASE WHEN b.Movement > 0 THEN b.Movement ELSE 0 END AS Received, "
            " CASE WHEN b.Movement < 0 THEN -b.Movement ELSE 0 END AS Issued, "
            " b.Balance, ifnull(b.UnitPrice, money_quotient(abs(ifnull(b.Amount, 0)) + abs(ifnull(b.Discount, 0)), "
            "  abs(b.Quantity), 4)) "
            "  AS UnitPrice, abs(ifnull(b.Amount, 0)) AS Amount, "
            " ifnull(%2, '') AS UserName, '' AS RRNum, b.TransDate AS PostingDate, "
            " rtrim(ifnull(i.ItemName, '') || ' ' || ifnull(i.ItemDesc, '')) AS ItemName, "
            " ifnull(l.Location, '') AS LocationName, "
            " ifnull((SELECT OnHand FROM Inventory.tbInvent WHERE LocationID = trim(?1) AND ItemID = trim(?2)), 0) "
            "  - ifnull((SELECT sum(Movement) FROM m WHERE date(m.TransDate) >= ?3), 0) AS OpeningBalance, "
            " abs(ifnull(b.Discount, 0)) AS Discount "
            "FROM b LEFT JOIN Patient_Data.tbMaster pm ON pm.HospNum = b.HospNum "
            "LEFT JOIN Inventory.tbInvMaster i ON i.ItemID = b.ItemID "
            "LEFT JOIN Inventory.tbInvLocation l ON l.LocationID = b.LocationID "
            "LEFT JOIN password.tbPasswordMaster u ON u.EmployeeID = b.UserID "
            "WHERE date(b.TransDate) BETWEEN ?3 AND ?4 "
            "ORDER BY b.TransDate %3, b.StockCardID %3")
            .arg(personName(QStringLiteral("pm")), personName(QStringLiteral("u")), order,
                 stock::movement(QStringLiteral("s"))),
        {text(c, 0), text(c, 1), dayText(c, 2), dayText(c, 3)});
}

} // namespace

void registerPostedProcedures()
{
    // The lines of a credit memo or adjustment slip, with the key its print
    // rows are kept under (the posting workstation, else the user), cut to
    // the print table's key width. The dispenser is the supervisor who
    // verified the line, else the user who posted it.
    addQuery("Inventory.dbo.Pharma_GetCMPrint", {{"@IdNum", kText}, {"@RefNum", kText}},
             QStringLiteral("SELECT substr(coalesce(nullif(trim(s.HostID), ''), s.UserID), 1, 10) AS UserID, "
                            "ifnull(%1, '') AS DispenserName, ifnull(%2, '') AS Encoder, s.ItemID AS itemid, "
                            "s.Quantity, s.Amount, s.RefNum AS refnum, s.TransDate AS DateTrans "
                            "FROM Inventory.tbInvStockCard s "
                            "LEFT JOIN password.tbPasswordMaster i "
                            "  ON i.EmployeeID = coalesce(nullif(trim(s.VerifyID), ''), s.UserID) "
                            "LEFT JOIN password.tbPasswordMaster e ON e.EmployeeID = s.UserID "
                            "WHERE s.IdNum = trim(?1) AND s.CreditMemoNum = trim(?2) AND s.DocumentKind IN (2, 3) "
                            "ORDER BY s.StockCardID")
                 .arg(personName(QStringLiteral("i")), personName(QStringLiteral("e"))));
    add("Inventory..Pharma_GetPharmaPatientsCategory",
        required({{"@IdNum", kText}}), patientsCategory);

    const auto stockCard = required(
        {{"@LocationID", kText}, {"@ItemID", kText}, {"@StartDate", "datetime"}, {"@EndDate", "datetime"}});
    add("Inventory..sp_Inv_StockCardList", stockCard,
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) { return stockCardList(ctx, c, false); });
    add("Inventory..sp_Inv_StockCardList_ASC", stockCard,
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) { return stockCardList(ctx, c, true); });
}

} // namespace hospital::proc
