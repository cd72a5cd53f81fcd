// The cash assessment's stored lines: one row of the cashier's assessment
// table per line, in the 25-value form of a regular save or the 23-value form
// of a pre-numbered one (no Pelmora mark, no insurer number); and surcharges,
// kept in the same table under their own numbers.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

db::Recordset globalAssess(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    ctx.sqlite(QStringLiteral(
                   "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, "
                   "PaymentFrom, userid, IdNum, HospNum, DoctorID, UnitPrice, Discount, Rate, DiscountName, "
                   "CheckerID, SCNumber, CardNum, Shift, CardTypeID, CardValue, CardBasePrice, FixedPrice, "
                   "isPelmora, GSISNumber, TransDate, UnitCost) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?, "
                   "(SELECT m.AverageCost FROM Inventory.tbInvMaster m WHERE m.ItemID = ?3))"),
               {cut(text(c, 0), 12), cut(text(c, 1), 100), cut(text(c, 2), 20), cut(text(c, 3), 2),
                number(c, 4), number(c, 5), cut(text(c, 6), 60), cut(text(c, 7), 10), cut(text(c, 8), 10),
                cut(text(c, 9), 10), cut(text(c, 10), 10), number(c, 11), number(c, 12), number(c, 13),
                cut(text(c, 14), 60), cut(text(c, 15), 10), cut(text(c, 16), 20), cut(text(c, 17), 30),
                cut(text(c, 18), 10), cut(text(c, 19), 10), number(c, 20), number(c, 21), number(c, 22),
                cut(text(c, 23), 1), cut(text(c, 24), 20), nowText(ctx)});
    return {};
}

// A surcharge is one line of the cashier's table under its "SU" number: one
// unit at the surcharge, the percent as rate and the surcharge as amount, so
// that it reads as every other line does. The items price it was figured on
// is kept as the line's base price, as typed (12.346 at 15 % is 1.8519):
// the amount over the rate would lose the places a surcharge rounds away.
db::Recordset saveSurcharge(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    ctx.sqlite(QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, "
                              "UnitPrice, Rate, Amount, CardBasePrice, userid, IdNum, HospNum, TransDate) "
                              "VALUES (?, 'SURCHARGE', 'SURCHARGE', 'PH', 1, ?, ?, ?, ?, ?, 'ASSESS', 'CASH', ?)"),
               {cut(text(c, 0), 12), number(c, 3), number(c, 2), number(c, 3), number(c, 1), cut(text(c, 4), 10),
                nowText(ctx)});
    return {};
}

} // namespace

void registerAssessmentSaveProcedures()
{
    QVector<db::ProcedureParameter> parameters = required(
        {{"@RefNum", kText},   {"@Name", kText},          {"@ItemID", kText},      {"@RevenueID", kText},
         {"@Quantity", "float"}, {"@Amount", "money"},    {"@PaymentFrom", kText}, {"@UserID", kText},
         {"@IdNum", kText},    {"@HospNum", kText},       {"@DoctorID", kText},    {"@UnitPrice", "money"},
         {"@Discount", "money"}, {"@Rate", "float"},      {"@DiscountName", kText}, {"@CheckerID", kText},
         {"@SCNumber", kText}, {"@CardNum", kText},       {"@Shift", kText},       {"@CardTypeID", kText},
         {"@CardValue", "float"}, {"@CardBasePrice", "money"}, {"@FixedPrice", "money"}});
    parameters.push_back({QStringLiteral("@isPelmora"), QVariant(QStringLiteral("0")), false, QLatin1String(kText)});
    parameters.push_back({QStringLiteral("@GSISNumber"), QVariant(QString()), false, QLatin1String(kText)});
    add("Inventory.dbo.Pharma_GlobalAssess", std::move(parameters), globalAssess);

    add("Inventory..sp_Pharma_SaveSurcharge",
        required({{"@RefNum", kText}, {"@ItemsPrice", "money"}, {"@Percent", "float"}, {"@Surcharge", "money"},
                  {"@UserID", kText}}),
        saveSurcharge);
    // State "" unpaid, "1" paid, "R" revoked; the search matches the start of
    // the surcharge number or of the receipt number. The number is column 2.
    addQuery("Inventory..sp_Pharma_SearchSurcharge", {{"@Status", kText}, {"@Search", kText}},
             "SELECT strftime('%m/%d/%Y', TransDate) AS [Date], RefNum AS ChargeSlip, "
             "CASE WHEN CardBasePrice IS NOT NULL THEN CardBasePrice "
             "WHEN ifnull(Rate, 0) <> 0 THEN money_quotient(Amount, Rate / 100.0, 4) ELSE UnitPrice END AS ItemsPrice, "
             "Rate AS [Percent], Amount AS Surcharge, ifnull(ORNumber, '') AS ORNumber, userid AS UserID "
             "FROM Billing.tbCashAssessment WHERE ItemID = 'SURCHARGE' AND RefNum LIKE 'SU%' "
             "AND CASE trim(?1) WHEN 'R' THEN ifnull(RecordStatus, '') = 'R' "
             "WHEN '1' THEN ORNumber IS NOT NULL AND ifnull(RecordStatus, '') <> 'R' "
             "ELSE ORNumber IS NULL AND ifnull(RecordStatus, '') <> 'R' END "
             "AND (trim(?2) = '' OR RefNum LIKE trim(?2) || '%' OR ifnull(ORNumber, '') LIKE trim(?2) || '%') "
             "ORDER BY AssessmentID DESC");
}

} // namespace hospital::proc
