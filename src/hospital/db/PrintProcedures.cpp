// Print tables: each job is the rows under one UserID + IdNum + RefNum, cleared
// before it is filled. Also the cash sale's stock-card writer, which fills the
// receipt's print rows under the calling workstation.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"
#include "platform/vb/Money.h"

namespace hospital::proc {

namespace {

db::Recordset appendCharge(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    ctx.sqlite(QStringLiteral(
                   "INSERT INTO Inventory.tbPharmaChargePrint (UserID, RefNum, Description, Quantity, Amount, "
                   "IdNum, ItemID, UnitPrice, Discount, DiscountType, Dosage, Nurse, SCNumber, Rate) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {cut(text(c, 0), 10), cut(text(c, 1), 12), cut(text(c, 2), 200), nullableNumber(c, 3),
                nullableNumber(c, 4), cut(text(c, 5), 10), cut(text(c, 6), 20), nullableNumber(c, 7),
                nullableNumber(c, 8), cut(text(c, 9), 30), cut(text(c, 10), 35), cut(text(c, 11), 100),
                cut(text(c, 12), 20), nullableNumber(c, 13)});
    return {};
}

db::Recordset appendChargeDump(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    ctx.sqlite(QStringLiteral(
                   "INSERT INTO Inventory.tbPharmaChargePrintDump (UserID, RefNum, Description, Quantity, Amount, "
                   "IdNum, ItemID, UnitPrice, Discount, DiscountType, Dosage, Nurse, SCNumber) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {cut(text(c, 0), 10), cut(text(c, 1), 10), cut(text(c, 2), 200), nullableNumber(c, 3),
                nullableNumber(c, 4), cut(text(c, 5), 10), cut(text(c, 6), 10), nullableNumber(c, 7),
                nullableNumber(c, 8), nullableNumber(c, 9), cut(text(c, 10), 35), cut(text(c, 11), 100),
                cut(text(c, 12), 20)});
    return {};
}

db::Recordset appendCM(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    ctx.sqlite(QStringLiteral(
                   "INSERT INTO Inventory.tbPharmaCMPrint (UserID, RefNum, Description, Quantity, Amount, "
                   "ChargeSlip, QtyIssued, IdNum) VALUES (?,?,?,?,?,?,?,?)"),
               {cut(text(c, 0), 10), cut(text(c, 1), 10), cut(text(c, 2), 90), nullableNumber(c, 3),
                nullableNumber(c, 4), cut(text(c, 5), 10), integer(c, 6), cut(text(c, 7), 10)});
    return {};
}

db::Recordset eraseJob(db::ProcedureContext& ctx, db::ProcedureCall& c, const QString& table, int refWidth)
{
    ctx.sqlite(QStringLiteral("DELETE FROM Inventory.%1 WHERE UserID = ? AND IdNum = ? AND RefNum = ?").arg(table),
               {cut(text(c, 0), 10), cut(text(c, 1), 10), cut(text(c, 2), refWidth)});
    return {};
}

// How a cash-sale line is priced on the stock card and on the receipt: at
// the item's price, its discount what that price leaves above the amount
// paid, so that price x quantity - discount = amount.
struct CashLinePrice {
    QVariant unitPrice; // NULL on a line of no quantity
    vb::Money discount;
};

// The sale priced the line at the item's cash price and took its discount
// and its amount each to the cent: they may miss that price by a cent, and
// the receipt then shows the discount that makes the line. A price changed
// since the line was priced no longer makes it: the line is priced at what
// its amount and discount make instead.
CashLinePrice cashLinePrice(const SqlRunner& sql, const QString& item, double quantity, vb::Money amount,
                            vb::Money lineDiscount)
{
    if (quantity == 0)
        return {QVariant(), lineDiscount};
    const db::Recordset master =
        sql(QStringLiteral("SELECT SellingPriceOut FROM Inventory.tbInvMaster WHERE ItemID = ?"), {item});
    if (!master.rows().isEmpty() && !master.rows().first().first().isNull()) {
        const vb::Money price = vb::Money::fromDouble(master.rows().first().first().toDouble());
        const vb::Money priced = (price * quantity).cents();
        const vb::Money miss = priced - amount - lineDiscount;
        if (miss <= vb::Money::fromCents(1) && miss >= vb::Money::fromCents(-1))
            return {price.toDouble(), priced - amount};
    }
    return {((amount + lineDiscount) / quantity).units().toDouble(), lineDiscount};
}

// One cash-sale line. The 33 values arrive in the caller's order (revenue,
// hospital no., patient id, item, date, "PH", receipt, quantity, issued,
// amount, user, remarks, "*", "D", user, location, target, "OP", "", request,
// "O", 0, 1, discount label, discounted, customer, invoice, report date,
// shift, senior, the line's discount, "", address).
db::Recordset addCashStockCard(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    const SqlRunner sql = runnerFor(ctx);
    const auto typedDate = dateArgument(c, 4);
    // The workstation sends only its date: keep the server's time of day.
    const QDateTime when = typedDate ? QDateTime(typedDate->date(), ctx.now().time()) : ctx.now();
    const QString whenText = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString receipt = text(c, 6);
    const QString invoice = text(c, 26);
    const double quantity = number(c, 7);
    const vb::Money amount = vb::Money::fromDouble(number(c, 9));
    const vb::Money shownDiscount = vb::Money::fromDouble(number(c, 30));
    const bool discounted = integer(c, 24) != 0 || !shownDiscount.isZero();
    inSavepoint(sql, [&] {
        const CashLinePrice price = cashLinePrice(sql, text(c, 3), quantity, amount, shownDiscount);
        const QVariant discount = discounted ? QVariant(price.discount.toDouble()) : QVariant();
        sql(QStringLiteral(
                "INSERT INTO Inventory.tbInvStockCard (RevenueID, HospNum, IdNum, ItemID, TransDate, RefNum, "
                "Quantity, QtyIssued, Amount, UserID, Remarks, SummaryCode, UnitDoseCode, DoctorID, LocationID, "
                "TargetLocationID, RoomID, RequestNum, PatientType, SourceKind, DocumentKind, DiscountType, "
                "isDiscounted, CustomerName, InvoiceNum, CashReportDate, Shift, isSenior, CashReference, "
                "CustomerAddress, HostID, UnitPrice, Discount, UnitCost) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?, "
                "(SELECT m.AverageCost FROM Inventory.tbInvMaster m WHERE m.ItemID = ?4))"),
            {text(c, 0), text(c, 1), text(c, 2), text(c, 3), whenText, receipt, quantity, number(c, 8),
             amount.toDouble(), text(c, 10), text(c, 11), text(c, 12), text(c, 13), text(c, 14), text(c, 15),
             text(c, 16), text(c, 17), text(c, 19), text(c, 20), integer(c, 21), integer(c, 22), text(c, 23),
             integer(c, 24), text(c, 25), invoice, text(c, 27), text(c, 28), integer(c, 29), text(c, 30),
             text(c, 32), ctx.hostId(), price.unitPrice, discount});
        // The cash slip is marked used: the sale's numbering skips it.
        if (!receipt.trimmed().isEmpty())
            sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCashStockCard (CISlip, ItemID, TransDate) VALUES (?,?,?)"),
                {receipt, text(c, 3), whenText});
        // A receipt line shows the item's price, its own discount (not the
        // sale's total) and what was paid.
        sql(QStringLiteral(
                "INSERT INTO Inventory.tbPharmaCashPrint (UserID, ORNumber, InvoiceNum, ItemID, Description, "
                "Quantity, UnitPrice, Amount, DiscountLabel, CustomerName, CustomerAddress, CashierID, TransDate) "
                "SELECT ?1, ?2, ?3, ?4, ifnull((SELECT rtrim(ifnull(ItemName,'') || ' ' || ifnull(ItemDesc,'')) "
                "FROM Inventory.tbInvMaster WHERE ItemID = ?4), ?4), ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12"),
            {cut(ctx.hostId(), 20), receipt, invoice, text(c, 3), quantity, price.unitPrice, amount.toDouble(),
             discounted ? price.discount.text(2) : QString(), text(c, 25), text(c, 32), text(c, 10), whenText});
    });
    return {};
}

} // namespace

void registerPrintProcedures()
{
    const auto jobKey = required({{"@strID", kText}, {"@strIdNum", kText}, {"@strRefnum", kText}});
    add("Inventory.dbo.Pharma_EraseCharge", jobKey,
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) { return eraseJob(ctx, c, "tbPharmaChargePrint", 12); });
    add("Inventory.dbo.Pharma_EraseCharge_Dump", jobKey,
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) { return eraseJob(ctx, c, "tbPharmaChargePrintDump", 12); });
    add("Inventory.dbo.Pharma_EraseCM",
        required({{"@strID", kText}, {"@strIdNum", kText}, {"@strRefNum", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) { return eraseJob(ctx, c, "tbPharmaCMPrint", 10); });

    // The figures of a print row are money as their columns are: a figure
    // past money's range is refused on its digits (8115), as the server does.
    // The charge's quantity comes quoted in the workstation's format
    // ('1,200'): a text, read as a number by the row it writes.
    add("Inventory.dbo.Pharma_AppendCharge",
        required({{"@UserID", kText}, {"@RefNum", kText}, {"@Description", kText}, {"@Quantity", kText},
                  {"@Amount", "money"}, {"@IdNum", kText}, {"@ItemID", kText}, {"@UnitPrice", "money"},
                  {"@Discount", "money"}, {"@DiscountType", kText}, {"@Dosage", kText}, {"@Nurse", kText},
                  {"@SCNumber", kText}, {"@Rate", "float"}}),
        appendCharge);
    // The walk-in slip's quantity keeps its two places, as its caller sends
    // it (a double), whatever its name: cut to an int, 1.5 x 13.33 would
    // print as 1 x 13.33 = 20.
    add("Inventory.dbo.Pharma_AppendCharge_dump",
        required({{"@strUserID", kText}, {"@strRefNum", kText}, {"@strDescription", kText}, {"@intQuantity", "float"},
                  {"@monQuantity", "money"}, {"@strIdNum", kText}, {"@strItemId", kText}, {"@monUnitPrice", "money"},
                  {"@monDiscount", "money"}, {"@monDiscountType", "money"}, {"@Dosage", kText}, {"@Nurse", kText},
                  {"@SCNumber", kText}}),
        appendChargeDump);
    // A credit memo's quantity likewise: a return of 2.5 units is reprinted
    // as 2.5, as its save printed it, not cut to 2 beside the amount of 2.5.
    add("Inventory.dbo.Pharma_AppendCM",
        required({{"@strUserID", kText}, {"@strRefNum", kText}, {"@strDescription", kText}, {"@intQuantity", "float"},
                  {"@monQuantity", "money"}, {"@strChargeSlip", kText}, {"@intQtyIssued", "int"}, {"@strIdNum", kText}}),
        appendCM);
    add("Inventory.dbo.Pharma_DeleteCashPrint",
        required({{"@strUserID", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            ctx.sqlite(QStringLiteral("DELETE FROM Inventory.tbPharmaCashPrint WHERE UserID = ?"), {text(c, 0)});
            return db::Recordset();
        });

    // The values of numbers and dates are typed as the stock card's columns,
    // the others are texts (the line's discount too, which the cash sale
    // sends as the text the receipt keeps).
    const QHash<int, const char*> cashTypes = {{5, "datetime"}, {8, "float"}, {9, "float"},  {10, "money"},
                                               {22, "int"},     {23, "int"},  {25, "int"},   {29, "smallint"},
                                               {30, "int"}};
    QVector<db::ProcedureParameter> cashValues;
    for (int i = 1; i <= 33; ++i)
        cashValues.push_back({QStringLiteral("@v%1").arg(i), std::nullopt, false,
                              QLatin1String(cashTypes.value(i, kText))});
    add("Inventory.dbo.Drug_AddStockCard", cashValues, addCashStockCard);
}

} // namespace hospital::proc
