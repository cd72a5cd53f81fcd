// The cash assessment's stored lines: one row of the cashier's assessment
// table per line, in the 25-value form of a regular save or the 23-value form
// of a pre-numbered one (no Pelmora mark, no insurer number).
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
                   "isPelmora, GSISNumber, TransDate) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {cut(text(c, 0), 12), cut(text(c, 1), 100), cut(text(c, 2), 20), cut(text(c, 3), 2),
                number(c, 4), number(c, 5), cut(text(c, 6), 60), cut(text(c, 7), 10), cut(text(c, 8), 10),
                cut(text(c, 9), 10), cut(text(c, 10), 10), number(c, 11), number(c, 12), number(c, 13),
                cut(text(c, 14), 60), cut(text(c, 15), 10), cut(text(c, 16), 20), cut(text(c, 17), 30),
                cut(text(c, 18), 10), cut(text(c, 19), 10), number(c, 20), number(c, 21), number(c, 22),
                cut(text(c, 23), 1), cut(text(c, 24), 20), nowText(ctx)});
    return {};
}

} // namespace

void registerAssessmentSaveProcedures()
{
    QVector<db::ProcedureParameter> parameters = required(
        {"@RefNum", "@Name", "@ItemID", "@RevenueID", "@Quantity", "@Amount", "@PaymentFrom", "@UserID", "@IdNum",
         "@HospNum", "@DoctorID", "@UnitPrice", "@Discount", "@Rate", "@DiscountName", "@CheckerID", "@SCNumber",
         "@CardNum", "@Shift", "@CardTypeID", "@CardValue", "@CardBasePrice", "@FixedPrice"});
    parameters.push_back({QStringLiteral("@isPelmora"), QVariant(QStringLiteral("0")), false});
    parameters.push_back({QStringLiteral("@GSISNumber"), QVariant(QString()), false});
    add("Inventory.dbo.Pharma_GlobalAssess", std::move(parameters), globalAssess);
}

} // namespace hospital::proc
