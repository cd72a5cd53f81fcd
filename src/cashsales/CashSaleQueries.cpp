/*
 * Reads and writes the cash sale's rows in the inventory and billing databases through the one
 * shared connection, and turns each result into typed values. Transcription reads list what a
 * patient still has to buy and which of those lines a cash sale already holds. Receipt reads
 * rebuild what stands of a paid receipt once credit advices and replacements are counted;
 * ReceiptLinesToReplace, ReceiptLinesNow and the credit advice save rely on them. HoldReceipt and
 * TakeCreditAdviceNumber only hold their effect inside a running transaction, so a save calls them
 * before SaveCMAdvise writes its lines.
 */
#include "cashsales/CashSaleQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "core/SlipNumbers.h"
#include "platform/db/BoundList.h"
#include "platform/vb/AppError.h"
#include "platform/vb/UnitPrice.h"

namespace field = core::field;

namespace cashsales {

namespace {

// A transcription holds its quantity as a number; another program's text
// there is named rather than reported as a type mismatch.
double transcribedQuantity(const db::Recordset& rs, const QString& generic)
{
    // Only a type mismatch is renamed; any other error from reading the field passes through
    // unchanged.
    try {
        return field::doubleOr(rs, QStringLiteral("Quantity"));
    } catch (const vb::AppError& e) {
        if (e.number() != vb::err::TypeMismatch)
            throw;
        // The error keeps its number, so a caller that tests for a type mismatch still sees one,
        // while the text names the generic and the field's raw text.
        throw vb::AppError(e.number(), QStringLiteral("The transcription's quantity of generic %1 is not a number "
                                                      "(\"%2\"). Have the transcription corrected before the sale.")
                                           .arg(generic, field::textOr(rs, QStringLiteral("Quantity"))));
    }
}

} // namespace

std::vector<TranscriptionLine> ListTranscription(const QString& idNum, const QString& roomId)
{
    db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Inventory..Drug_ListTranscription ?,?,'PH'"),
                                                     {idNum.trimmed(), roomId.trimmed()});
    std::vector<TranscriptionLine> lines;
    // A patient with no transcription gives an empty list rather than an error.
    if (!field::hasRow(rs))
        return lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        TranscriptionLine line;
        line.genericCode = field::textOr(rs, QStringLiteral("Generic Code")).trimmed();
        line.genericName = field::textOr(rs, QStringLiteral("Generic Name"));
        // The generic code is read first so that a bad quantity can name it in the message.
        line.quantity = transcribedQuantity(rs, line.genericCode);
        line.dosage = field::textOr(rs, QStringLiteral("Dosage"));
        line.remarks = field::textOr(rs, QStringLiteral("Remarks"));
        // The request number is trimmed the same way that TranscriptionLineSold and
        // TranscriptionLinesSold trim what they look for on the stock card.
        line.requestNumber = field::textOr(rs, QStringLiteral("RequestNum")).trimmed();
        lines.push_back(line);
    }
    return lines;
}

QString PrescriptionOrders(const QString& idNum)
{
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select IsNull(Orders,'') [Orders] from Inventory.dbo.tbInvPrescriptionOrders Where IdNum = ?"),
        {idNum.trimmed()});
    // No matching patient returns an empty string; the IsNull in the statement also turns a NULL
    // order into "".
    if (!field::hasRow(rs))
        return {};
    rs.moveFirst();
    return field::textOr(rs, QStringLiteral("Orders"));
}

bool TranscriptionLineSold(const QString& requestNumber)
{
    // A blank request number cannot match a sold line, so no statement is sent.
    if (requestNumber.trimmed().isEmpty())
        return false;
    // A stock card line of hospital number 'CASH' with this request number marks the transcription
    // line as sold; one row is enough.
    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select top 1 RefNum From Inventory..tbInvStockCard Where HospNum = 'CASH' And RequestNum = ?"),
        {requestNumber.trimmed()});
    return field::hasRow(rs);
}

QSet<QString> TranscriptionLinesSold(const QStringList& requestNumbers)
{
    // Blank numbers are dropped and the rest are trimmed, so the returned set compares directly
    // with trimmed numbers.
    QStringList numbers;
    for (const QString& n : requestNumbers)
        if (!n.trimmed().isEmpty())
            numbers << n.trimmed();
    QSet<QString> sold;
    // The numbers go out in parts, each with its own placeholder text and bound values, and the
    // sold numbers of every part are gathered into one set.
    for (const db::BoundPart& part : db::boundParts(numbers)) {
        const db::Recordset rs = core::SQLConnection().execute(
            QStringLiteral("Select Distinct RequestNum From Inventory..tbInvStockCard Where HospNum = 'CASH' "
                           "And RequestNum In (%1)")
                .arg(part.marks),
            part.values);
        for (long i = 0; i < rs.recordCount(); ++i)
            sold.insert(field::textOr(rs.value(i, 0)).trimmed());
    }
    return sold;
}

std::optional<PaidReceipt> GetItemToReplace(const QString& orNumber)
{
    // ReceiptLinesToReplace uses the same look-up; here only the first row is read, for the
    // receipt number and the payee.
    db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_GetProductToReplace ?"),
                                                     {orNumber.trimmed()});
    if (!field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    return PaidReceipt{field::textOr(rs, QStringLiteral("refnum")).trimmed(),
                       field::textOr(rs, QStringLiteral("PaymentFrom"))};
}

std::optional<ReceiptToReplace> ReceiptLinesToReplace(const QString& orNumber)
{
    db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_GetProductToReplace ?"),
                                                     {orNumber.trimmed()});
    if (!field::hasRow(rs))
        return std::nullopt;
    ReceiptToReplace out;
    rs.moveFirst();
    out.receipt = {field::textOr(rs, QStringLiteral("refnum")).trimmed(),
                   field::textOr(rs, QStringLiteral("PaymentFrom"))};
    // What credit advices took back of a line is no longer the customer's to
    // exchange: the line keeps the rest, and a line taken back whole is gone.
    const QHash<QString, CreditedPart> credited = CreditedByAdvice(out.receipt.number);
    QVector<QVector<QVariant>> rows;
    // By position: 1 item, 4 quantity, 6 amount, 9 doctor, 10 hospital
    // number, 11 patient id.
    for (; !rs.eof(); rs.moveNext()) {
        ReceiptLine line;
        line.itemId = field::textOr(rs, 0).trimmed();
        const CreditedPart back = credited.value(line.itemId);
        // Example: a line of 5 units paid 250.00, of which advices took back 2 units and 100.00,
        // keeps 3 units and 150.00. An item with no advice subtracts zero.
        line.quantity = field::doubleOr(rs, 3) - back.quantity;
        line.amount = (vb::Money::fromDouble(field::doubleOr(rs, 5)) - back.amount).cents();
        line.doctor = field::textOr(rs, 8).trimmed();
        line.hospitalNumber = field::textOr(rs, 9).trimmed();
        line.patientId = field::textOr(rs, 10).trimmed();
        // A line taken back whole, or beyond, is skipped and goes into neither the rows nor the
        // lines.
        if (line.quantity <= 0)
            continue;
        QVector<QVariant> row;
        // The row copies every column of the look-up, then the price, quantity and amount columns
        // are overwritten with what remains.
        for (int c = 0; c < rs.columns().size(); ++c)
            row << rs.field(c);
        // What is left of the line, and what one unit of it was paid, to the
        // places that takes, so that the unit times the quantity is the
        // amount shown.
        row[2] = vb::unitPriceText(vb::priceMakingAmount(line.amount, line.quantity, line.amount / line.quantity));
        row[3] = line.quantity;
        row[5] = vb::amountText(line.amount);
        rows << row;
        out.lines.push_back(line);
    }
    // When every line was taken back whole, the receipt has nothing to exchange and no result is
    // returned.
    if (out.lines.empty())
        return std::nullopt;
    out.rows = db::Recordset(rs.columns(), rows);
    return out;
}

QHash<QString, CreditedPart> CreditedByAdvice(const QString& orNumber)
{
    // Quantities and amounts are summed per item over every advice of the receipt, open or posted,
    // with NULLs counted as zero.
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select ItemID, isnull(sum(isnull(Quantity, 0)), 0) Quantity, isnull(sum(isnull(Amount, 0)), 0) "
                       "Amount From Billing..tbCashCreditAdvise Where ORNumber = ? Group By ItemID"),
        {orNumber.trimmed()});
    QHash<QString, CreditedPart> out;
    if (!field::hasRow(rs))
        return out;
    // The item code is trimmed so that it matches the trimmed codes used by ReceiptLinesToReplace
    // and ReceiptLinesNow.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.insert(field::textOr(rs, 0).trimmed(),
                   {field::doubleOr(rs, 1), vb::Money::fromDouble(field::doubleOr(rs, 2))});
    return out;
}

void HoldReceipt(const QString& refnum)
{
    db::Connection& c = core::SQLConnection();
    // Each update sets a column to itself, so nothing changes, but the receipt's rows are written
    // and therefore held until the transaction ends.
    c.execute(QStringLiteral("Update Inventory..tbInvStockCard Set RefNum = RefNum Where RefNum = ?"), {refnum});
    c.execute(QStringLiteral("Update Billing..tbCashAssessment Set ORNumber = ORNumber Where ORNumber = ?"), {refnum});
}

db::Recordset LoadORDetails(const QString& orNumber)
{
    return core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_LoadORDetails ?, 'PH'"), {orNumber.trimmed()});
}

QHash<QString, ReceiptLineBalance> ReceiptLinesNow(const QString& orNumber)
{
    // By position, as the picker lists them: 2 code, 5 quantity, 7 amount.
    QHash<QString, ReceiptLineBalance> lines;
    db::Recordset rs = LoadORDetails(orNumber);
    if (!field::hasRow(rs))
        return lines;
    const QHash<QString, CreditedPart> credited = CreditedByAdvice(orNumber);
    // Replacements written under the receipt are folded into one entry per item before the
    // receipt's lines are read.
    const QHash<QString, ExchangedItem> exchanged = itemsAfterExchanges(ReceiptExchangeLines(orNumber));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString item = field::textOr(rs, 2).trimmed();
        ReceiptLineBalance balance;
        balance.paidQuantity = field::doubleOr(rs, 5);
        balance.paidAmount = vb::Money::fromDouble(field::doubleOr(rs, 7));
        const CreditedPart back = credited.value(item);
        balance.returnedQuantity = back.quantity;
        balance.returnedAmount = back.amount;
        // For an item a replacement touched, its recorded excess comes off what was paid, and the
        // unit price is that entry's paid amount over its quantity. Otherwise the unit price is
        // the paid amount over the paid quantity: 150.00 for 3 units gives 50.0000. A zero
        // quantity leaves the unit price at zero.
        if (const auto it = exchanged.constFind(item); it != exchanged.cend()) {
            balance.paidAmount -= it->excess;
            if (it->quantity > 0)
                balance.unitPrice = (it->paid / it->quantity).units();
        } else if (balance.paidQuantity > 0) {
            balance.unitPrice = (balance.paidAmount / balance.paidQuantity).units();
        }
        lines.insert(item, balance);
    }
    return lines;
}

std::optional<ReceiptLineBalance> ReceiptLineNow(const QString& orNumber, const QString& itemId)
{
    const QHash<QString, ReceiptLineBalance> lines = ReceiptLinesNow(orNumber);
    const auto it = lines.constFind(itemId.trimmed());
    if (it == lines.cend())
        return std::nullopt;
    return *it;
}

std::vector<ExchangeCardLine> ReceiptExchangeLines(const QString& orNumber)
{
    // A replacement writes under the receipt's own number, as an out-patient
    // line of room "OPD"; a reversal gives back the receipt's units it was
    // issued for, whatever stock it put back.
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select ItemID, Case When Amount <= 0 Then isnull(QtyIssued, Quantity) Else Quantity End, "
                       "Amount From Inventory..tbInvStockCard Where RefNum = ? "
                       "And RoomID = 'OPD' And PatientType = 'O' And CreditMemoNum Is Null Order By StockCardID"),
        {orNumber.trimmed()});
    std::vector<ExchangeCardLine> lines;
    if (!field::hasRow(rs))
        return lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lines.push_back({field::textOr(rs, 0).trimmed(), field::doubleOr(rs, 1),
                         vb::Money::fromDouble(field::doubleOr(rs, 2))});
    return lines;
}

std::vector<StockTakenOut> ReceiptStockOut(const QString& refnum, const QString& itemId)
{
    // The receipt's own card lines (a cash sale's, a replacement's), each
    // moving the stock as the card does: a reversal puts back, every other
    // line takes out. A paid assessment took nothing from the card.
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select LocationID, sum(Case When isnull(DocumentKind, 0) In (2, 3) Or isnull(Amount, 0) < 0 "
                       "Then -abs(isnull(Quantity, 0)) Else abs(isnull(Quantity, 0)) End) TakenOut, "
                       "min(StockCardID) FirstLine From Inventory..tbInvStockCard Where RefNum = ? And ItemID = ? "
                       "And CreditMemoNum Is Null And (HospNum = 'CASH' Or RoomID = 'OPD' And PatientType = 'O') "
                       "Group By LocationID Order By min(StockCardID)"),
        {refnum.trimmed(), itemId.trimmed()});
    std::vector<StockTakenOut> out;
    if (!field::hasRow(rs))
        return out;
    // A location whose lines net to zero or less is dropped, since none of its stock is still out.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (field::doubleOr(rs, 1) > 0)
            out.push_back({field::textOr(rs, 0).trimmed(), field::doubleOr(rs, 1)});
    return out;
}

double ReturnedQuantity(const QString& orNumber, const QString& itemId)
{
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("select isnull(sum(isnull(quantity,0)),0) as quantity from billing..tbCashCreditAdvise "
                       "where ornumber = ? and itemid = ?"),
        {orNumber.trimmed(), itemId.trimmed()});
    if (!field::hasRow(rs))
        return 0;
    rs.moveFirst();
    return field::doubleOr(rs, QStringLiteral("quantity"));
}

bool HasPendingCreditAdvice(const QString& orNumber, const QString& itemId)
{
    // An advice line counts as open while its record status is NULL or empty.
    return field::hasRow(core::SQLConnection().execute(
        QStringLiteral("Select * from billing..tbCashCreditAdvise where isnull(recordstatus,'') = '' and ornumber = ? "
                       "and itemid = ?"),
        {orNumber.trimmed(), itemId.trimmed()}));
}

db::Recordset UnpostedCreditAdvice(const QString& orNumber, const QString& itemId)
{
    return core::SQLConnection().execute(
        // The unit price and amount as stored: a text cast would keep two
        // decimals of a unit price that has four.
        QStringLiteral("Select distinct a.transdate, a.ornumber, a.adviseno, a.itemid, b.itemname, "
                       "a.UnitPrice, a.quantity, a.amount as Amount, "
                       "[User] = (c.Lastname + ', ' + c.firstname + ' ' + c.Middlename) "
                       "from billing..tbCashCreditAdvise a left join inventory..tbinvmaster b on a.itemid = b.itemid "
                       "left join password..tbPasswordMaster c on a.userid = c.employeeid "
                       "where isnull(a.recordstatus,'') = '' and a.ornumber = ? and a.itemid = ?"),
        {orNumber, itemId});
}

bool isSaveInStockcard(const QString& orNumber, const QString& adviceNumber)
{
    return field::hasRow(core::SQLConnection().execute(
        QStringLiteral("Select Amount From Billing..tbCashCreditAdvise Where ORNumber = ? and AdviseNo = ?"),
        {orNumber.trimmed(), adviceNumber.trimmed()}));
}

QString TakeCreditAdviceNumber()
{
    // The returned number is one below the new counter: a counter at 7 moves to 8 and "PH7" is
    // handed out, while a counter at 0 or NULL is set to 2 and "PH1" is handed out.
    db::Connection& c = core::SQLConnection();
    // Each advance comes first: it holds the counter row until the save ends.
    // A counter of 0 or NULL hands out 1 and moves on to 2.
    const auto advanced = [&c] {
        c.execute(QStringLiteral("Update Billing..tbAssessmentNum Set CMAdviseNum = "
                                 "Case When isnull(CMAdviseNum, 0) = 0 Then 2 Else CMAdviseNum + 1 End"));
        db::Recordset rs = c.execute(QStringLiteral("Select CMAdviseNum From Billing..tbAssessmentNum"));
        // A missing counter row stops the save with an error instead of handing out a number.
        if (!field::hasRow(rs))
            throw vb::AppError(vb::err::InvalidProcedureCall,
                               QStringLiteral("The credit advice counter is missing from the billing database."));
        rs.moveFirst();
        return QStringLiteral("PH") + QString::number(qint64(field::doubleOr(rs, 0)) - 1);
    };
    QString number = advanced();
    // A counter behind the advices already stored moves past them.
    const auto used = [&c](const QString& advice) {
        return field::hasRow(c.execute(
            QStringLiteral("Select AdviseNo From Billing..tbCashCreditAdvise Where AdviseNo = ?"), {advice}));
    };
    // NextFreeNumber is given the current number, a way to advance the counter again, and this
    // check; its result is the number returned.
    return core::NextFreeNumber([&number] { return number; }, [&] { number = advanced(); }, used,
                                QStringLiteral("credit advice"));
}

void SaveCMAdvise(const CreditAdviceRow& r)
{
    core::SQLConnection().execute(QStringLiteral("Billing..spCash_SaveCMAdvise 'PH',?,?,?,?,?,?,?,?"),
                                  {r.adviceNumber, r.orNumber, r.payee, r.itemId, r.unitPrice.toDouble(), r.quantity,
                                   r.amount.toDouble(),
                                   r.userId});
}

} // namespace cashsales
