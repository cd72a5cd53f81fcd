// Cash assessments as the main window lists, reprints and revokes them.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

// Option 1 unpaid of today, 2 unpaid before today, 3 revoked today, 4 revoked before.
QString assessmentListSql(bool withSearch)
{
    // Option ?1 picks the status test and the day test together: 1 and 3 match the day of ?2, 2
    // and 4 earlier days; 1 and 2 keep lines not revoked (a null status counts as not revoked), 3
    // and 4 only revoked ones, and a value outside 1 to 4 matches no row. Only pharmacy ('PH')
    // lines without a receipt number appear, one row per reference and patient with the earliest
    // date and the summed amount.
    return QStringLiteral(
               "SELECT RefNum, Name, IdNum, HospNum, min(TransDate) AS TransDate, sum(Amount) AS Amount "
               "FROM Billing.tbCashAssessment WHERE RevenueID = 'PH' AND ORNumber IS NULL "
               "AND ((?1 IN (1, 2) AND ifnull(RecordStatus, '') <> 'R') OR (?1 IN (3, 4) AND RecordStatus = 'R')) "
               "AND ((?1 IN (1, 3) AND date(TransDate) = date(?2)) OR (?1 IN (2, 4) AND date(TransDate) < date(?2))) "
               "%1 GROUP BY RefNum, Name, IdNum, HospNum ORDER BY min(TransDate)")
        .arg(withSearch ? QStringLiteral("AND (Name LIKE trim(?3) || '%' OR IdNum = trim(?3) OR RefNum = trim(?3))")
                        : QString());
}

// ?1 is the option and ?2 the context's current time, of which the query compares only the day; ?3
// exists only in the search form, so the plain form binds exactly two values.
db::Recordset assessmentList(db::ProcedureContext& ctx, db::ProcedureCall& c, bool withSearch)
{
    QVariantList params{integer(c, 0), nowText(ctx)};
    if (withSearch)
        params << text(c, 1);
    return ctx.sqlite(assessmentListSql(withSearch), params);
}

} // namespace

void registerCashListProcedures()
{
    // Both lists share assessmentList; the flag decides whether the search clause and its third
    // parameter are present.
    add("Inventory.dbo.Pharma_AssessmentList",
        required({{"@Option", "int"}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) { return assessmentList(ctx, c, false); });
    add("Inventory.dbo.Pharma_AssessmentList_WithSearch",
        required({{"@Option", "int"}, {"@Search", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) { return assessmentList(ctx, c, true); });

    // Paid assessments: "*" when the receipt was already dispensed; option 1
    // paid today, 2 paid before today.
    add("Inventory.dbo.Pharma_PaidAssessmentList",
        required({{"@Option", "int"}, {"@Search", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            // Paid lines are grouped per receipt and marked '*' when any stock-card row carries
            // the receipt number. The day is the receipt date, or the assessment date when none
            // was kept; option 1 is today and any other value earlier days. A blank search lists
            // every receipt.
            return ctx.sqlite(
                QStringLiteral(
                    "SELECT CASE WHEN EXISTS (SELECT 1 FROM Inventory.tbInvStockCard s WHERE s.RefNum = a.ORNumber) "
                    "THEN '*' ELSE '' END AS Issued, a.ORNumber, a.Name, a.IdNum, a.HospNum, "
                    "min(a.TransDate) AS TransDate, sum(a.Amount) AS Amount, a.RefNum "
                    "FROM Billing.tbCashAssessment a WHERE a.RevenueID = 'PH' AND a.ORNumber IS NOT NULL "
                    "AND ifnull(a.RecordStatus, '') <> 'R' "
                    "AND ((?1 = 1 AND date(ifnull(a.ORDate, a.TransDate)) = date(?2)) "
                    " OR (?1 <> 1 AND date(ifnull(a.ORDate, a.TransDate)) < date(?2))) "
                    "AND (trim(?3) = '' OR a.Name LIKE trim(?3) || '%' OR a.ORNumber = trim(?3)) "
                    "GROUP BY a.ORNumber, a.Name, a.IdNum, a.HospNum, a.RefNum ORDER BY a.ORNumber"),
                {integer(c, 0), nowText(ctx), text(c, 1)});
        });
    addQuery("Inventory.dbo.Pharma_PaidAssessmentItems", {{"@ORNumber", kText}},
             "SELECT a.ItemID, rtrim(ifnull(m.ItemName, '') || ' ' || ifnull(m.ItemDesc, '')) AS Description, "
             "a.Quantity, a.UnitPrice, a.Discount, a.Amount FROM Billing.tbCashAssessment a "
             "LEFT JOIN Inventory.tbInvMaster m ON m.ItemID = a.ItemID WHERE a.ORNumber = trim(?1) "
             "ORDER BY a.AssessmentID");
    // Lines of the reference in assessment order, revoked ones left out; a line with no doctor, or
    // a doctor not on file, gets an empty doctor name.
    addQuery("Inventory..Pharma_GetCashReprint", {{"@RefNum", kText}},
             QStringLiteral("SELECT a.userid AS UserID, ifnull(%1, '') AS Doctor, "
                            "rtrim(ifnull(m.ItemName, '') || ' ' || ifnull(m.ItemDesc, '')) AS Description, "
                            "a.Quantity, a.Amount, a.ItemID AS itemid, a.UnitPrice, a.Discount, "
                            "ifnull(a.DiscountType, '') AS DiscountType FROM Billing.tbCashAssessment a "
                            "LEFT JOIN Inventory.tbInvMaster m ON m.ItemID = a.ItemID "
                            "LEFT JOIN Build_File.tbcodoctor d ON d.doctorid = a.DoctorID "
                            "WHERE a.RefNum = trim(?1) AND ifnull(a.RecordStatus, '') <> 'R' ORDER BY a.AssessmentID")
                 .arg(personName("d")));
    // Only an unpaid assessment can be revoked; a paid one stays as it is.
    add("Inventory..Pharma_CashRevokeAssessment",
        required({{"@RefNum", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            // Lines already paid keep their status, so revoking a paid, unknown or already revoked
            // reference changes no row.
            ctx.sqlite(QStringLiteral("UPDATE Billing.tbCashAssessment SET RecordStatus = 'R' "
                                      "WHERE RefNum = trim(?) AND ORNumber IS NULL"),
                       {text(c, 0)});
            return db::Recordset();
        });
    // UNION drops duplicates across both tables and LIMIT 1 returns at most one row; an empty
    // result means the number is in use in neither.
    addQuery("Billing..sp_PARS_SearchRefNum", {{"@RefNum", kText}},
             "SELECT RefNum FROM Billing.tbCashAssessment WHERE RefNum = trim(?1) "
             "UNION SELECT RefNum FROM Inventory.tbInvStockCard WHERE RefNum = trim(?1) LIMIT 1");
}

} // namespace hospital::proc
