#include "LaterActions.h"

#include "OtherWorkstation.h"

#include "cashsales/CashSalePosting.h"
#include "cashsales/CashSaleQueries.h"
#include "cashsales/ReplacementPosting.h"
#include "core/Globals.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "core/clsCashInfo.h"
#include "homemeds/HomeMedsQueries.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnPosting.h"
#include "returns/WardReturnLoading.h"
#include "returns/WardReturnPosting.h"
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace later {

namespace {

db::Recordset rows(const QString& sql, const QVariantList& values = {})
{
    return core::SQLConnection().execute(sql, values);
}

QVariantList firstRow(const QString& sql, const QVariantList& values = {})
{
    const db::Recordset rs = rows(sql, values);
    return rs.rows().isEmpty() ? QVariantList() : rs.rows().first();
}

int changed(const QString& sql)
{
    return core::SQLConnection().execute(sql).recordsAffected();
}

// A receipt of the period (a cash sale's slip or a paid assessment's OR
// number) and one of its items, as the credit advice and the replacement
// look it up.
QVariantList cashSaleOfPeriod(const QString& end, const char* order)
{
    return firstRow(QStringLiteral("Select RefNum, ItemID From Inventory..tbInvStockCard Where SummaryCode = '*' "
                                   "And TransDate < ? Order By TransDate %1, StockCardID")
                        .arg(QLatin1String(order)),
                    {end});
}

QVariantList paidAssessmentOfPeriod(const QString& end, const char* order)
{
    return firstRow(QStringLiteral("Select ORNumber, ItemID From Billing..tbCashAssessment Where ORNumber Is Not Null "
                                   "And isnull(RecordStatus, '') <> 'R' And ORDate < ? Order By ORDate %1, RefNum")
                        .arg(QLatin1String(order)),
                    {end});
}

bool replaces(const QVariantList& receipt, const QString& given, double quantity, double price)
{
    if (receipt.isEmpty())
        return false;
    const auto lines = cashsales::ReceiptLinesToReplace(receipt.value(0).toString());
    if (!lines)
        return false;
    EXPECT_EQ(cashsales::postReplacement(*lines, {meanwhile::pricedReplacement(given, quantity, price)},
                                         {gEmployeeCode, gHostID, 1}),
              cashsales::ReplacementOutcome::Saved)
        << receipt.value(0).toString().toStdString();
    return true;
}

bool refundsOne(const QVariantList& receipt)
{
    if (receipt.isEmpty())
        return false;
    meanwhile::refunds(receipt.value(0).toString(), receipt.value(1).toString(), 1);
    return true;
}

// One unit of a line of the period charged to a patient still admitted,
// taken back on a credit memo or an adjustment slip.
bool takesBackOne(const QString& end, returns::ReturnDocument document, const char* order)
{
    const QVariantList c = firstRow(
        QStringLiteral("Select s.RefNum, s.ItemID, s.Quantity, s.Amount, s.IdNum, s.HospNum From "
                       "Inventory..tbInvStockCard s Join Patient_Data..tbPatient p On p.IdNum = s.IdNum Where "
                       "s.DocumentKind Is Null And s.Amount > 0 And s.Quantity >= 2 And s.TransDate < ? And p.DcrDate "
                       "Is Null And Not Exists (Select 1 From Inventory..tbInvStockCard c Where c.DocumentKind In (2, 3) "
                       "And c.RefNum = s.RefNum And c.ItemID = s.ItemID) Order By s.TransDate %1, s.StockCardID")
            .arg(QLatin1String(order)),
        {end});
    if (c.isEmpty())
        return false;
    returns::ReturnLine line;
    line.chargeSlip = c.value(0).toString();
    line.code = c.value(1).toString();
    line.issuedText = c.value(2).toString();
    const vb::Money charged = vb::Money::fromDouble(c.value(3).toDouble());
    line.unitAmountText = (charged / c.value(2).toDouble()).cents().text(2);
    line.amountLeft = charged;
    returns::confirmQuantity(line, QStringLiteral("1"));
    returns::ReturnPostingRequest request;
    request.document = document;
    request.patientId = c.value(4).toString();
    request.hospitalNumber = c.value(5).toString();
    request.doctorCode = QStringLiteral("D001");
    request.userId = gEmployeeCode;
    request.locationId = QStringLiteral("20");
    request.hostId = gHostID;
    EXPECT_FALSE(returns::postReturnDocument({line}, request).documentNumber.isEmpty())
        << line.chargeSlip.toStdString() << " " << line.code.toStdString();
    return true;
}

// Every ward memo still waiting, posted as the Post Return window posts it;
// a line its slip cannot credit stays waiting.
bool postsWardMemos()
{
    const db::Recordset memos = rows(QStringLiteral(
        "Select Distinct HospNum, IDNum, CreditMemo From Inventory..tbPharmaCommunication Where RevenueID = 'PC' "
        "And isnull(isPosted, 0) = 0"));
    for (const QVariantList& m : memos.rows()) {
        returns::WardReturnRequest request;
        request.hospitalNumber = m.value(0).toString();
        request.patientId = m.value(1).toString();
        request.wardMemo = m.value(2).toString();
        request.doctorId = QStringLiteral("D001");
        request.roomId = QStringLiteral("201");
        request.remarks = QStringLiteral("unused");
        request.userId = gEmployeeCode;
        returns::postWardReturn(returns::loadWardReturn({request.hospitalNumber, request.patientId, request.wardMemo}),
                                request);
    }
    return !memos.rows().isEmpty();
}

bool processesPackages()
{
    const db::Recordset waiting = rows(QStringLiteral(
        "Select ChargeSlip, IdNum From Inventory..tbPharmaPackageRequest Where isnull(Status, '') <> 'P'"));
    for (const QVariantList& r : waiting.rows())
        homemeds::processPackageRequest(r.value(0).toString(), r.value(1).toString(), gEmployeeCode);
    return !waiting.rows().isEmpty();
}

bool revokesAnOpenAssessment(ScriptedMessageBoxes& boxes)
{
    const QVariantList open = firstRow(QStringLiteral(
        "Select RefNum From Billing..tbCashAssessment Where ORNumber Is Null And isnull(RecordStatus, '') = '' "
        "And RefNum Like 'PH%' Order By RefNum"));
    if (open.isEmpty())
        return false;
    boxes.expect(QStringLiteral("Request has been revoked."));
    EXPECT_TRUE(core::gCashInfo().Revoke_Assessment(open.value(0).toString()));
    return true;
}

// A charge of the next day to a patient still admitted, as every posting
// writes it through the drug component.
bool chargesNextDay()
{
    const QVariantList patient = firstRow(QStringLiteral(
        "Select HospNum, IdNum From Patient_Data..tbPatient Where DcrDate Is Null Order By IdNum"));
    if (patient.isEmpty())
        return false;
    meanwhile::appendStockCard(meanwhile::issueOnSlip9999(patient.value(0).toString(), patient.value(1).toString(),
                                                          QStringLiteral("PAR500")));
    return true;
}

bool sellsNextDay()
{
    cashsales::CashSaleLines lines{meanwhile::pricedSale(QStringLiteral("PAR500"), 2, 3.5)};
    cashsales::CashSaleHeader h = meanwhile::walkInSale(core::ServerNow().toString(QStringLiteral("MM/dd/yyyy")));
    h.shift = 1;
    const cashsales::CashSaleOutcome sold = cashsales::postCashSale(lines, h);
    EXPECT_TRUE(sold.saved()) << sold.refusal.toStdString();
    return sold.saved();
}

} // namespace

QVector<Action> actionsAfter(const QString& periodEnd, OpenAssessments open)
{
    const QString end = periodEnd;
    const Action revoked{"an open assessment is revoked", revokesAnOpenAssessment};
    const Action paid{"the cashier is paid for the open assessments", [](ScriptedMessageBoxes&) {
                          return changed(QStringLiteral("Update Billing..tbCashAssessment Set ORNumber = 'OR-' + "
                                                        "right(RefNum, 7), ORDate = getdate() Where ORNumber Is Null And "
                                                        "isnull(RecordStatus, '') = ''")) > 0;
                      }};
    return {
        {"billing settles every credit advice",
         [](ScriptedMessageBoxes&) {
             return changed(QStringLiteral("Update Billing..tbCashCreditAdvise Set RecordStatus = 'P' "
                                           "Where isnull(RecordStatus, '') = ''")) > 0;
         }},
        {"purchasing raises every item's average cost by a tenth",
         [](ScriptedMessageBoxes&) {
             return changed(QStringLiteral("Update Inventory..tbInvMaster Set AverageCost = AverageCost * 1.1 "
                                           "Where AverageCost > 0")) > 0;
         }},
        {"a cash sale of the period is refunded in part",
         [end](ScriptedMessageBoxes&) { return refundsOne(cashSaleOfPeriod(end, "")); }},
        {"a paid assessment of the period is refunded in part",
         [end](ScriptedMessageBoxes&) { return refundsOne(paidAssessmentOfPeriod(end, "")); }},
        {"a cash sale of the period is replaced",
         [end](ScriptedMessageBoxes&) { return replaces(cashSaleOfPeriod(end, "Desc"), QStringLiteral("LOS50"), 2, 15); }},
        {"a paid assessment of the period is replaced",
         [end](ScriptedMessageBoxes&) {
             return replaces(paidAssessmentOfPeriod(end, "Desc"), QStringLiteral("MET500"), 3, 6);
         }},
        {"a charge of the period is taken back on a credit memo",
         [end](ScriptedMessageBoxes&) { return takesBackOne(end, returns::ReturnDocument::CreditMemo, ""); }},
        {"a charge of the period is corrected on an adjustment slip",
         [end](ScriptedMessageBoxes&) { return takesBackOne(end, returns::ReturnDocument::AdjustmentSlip, "Desc"); }},
        {"the wards' return memos are posted", [](ScriptedMessageBoxes&) { return postsWardMemos(); }},
        {"the package requests are processed", [](ScriptedMessageBoxes&) { return processesPackages(); }},
        open == OpenAssessments::Revoked ? revoked : paid,
        {"a charge is posted the next day", [](ScriptedMessageBoxes&) { return chargesNextDay(); }},
        {"a cash sale is made the next day", [](ScriptedMessageBoxes&) { return sellsNextDay(); }},
        {"billing discharges the admitted patients",
         [](ScriptedMessageBoxes&) {
             return changed(QStringLiteral("Update Patient_Data..tbPatient Set DcrDate = getdate(), BillingDate = "
                                           "getdate() Where DcrDate Is Null")) > 0;
         }},
    };
}

} // namespace later
