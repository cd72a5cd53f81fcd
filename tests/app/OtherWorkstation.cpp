#include "OtherWorkstation.h"

#include "cashsales/CreditAdvice.h"
#include "cashsales/ReplacementPosting.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnPosting.h"
#include "returns/WardReturnLoading.h"
#include "returns/WardReturnPosting.h"

#include <gtest/gtest.h>

namespace meanwhile {

void atTheOtherWorkstation(const std::shared_ptr<db::Connection>& other, const std::function<void()>& work)
{
    const auto mine = core::sharedConnection();
    const QString host = gHostID, user = gEmployeeCode;
    core::setSharedConnection(other);
    gDrug->attach(other);
    if (gIssuedMedicines)
        gIssuedMedicines->attach(other);
    gHostID = QStringLiteral("WS02");
    gEmployeeCode = QStringLiteral("PH002");
    work();
    gEmployeeCode = user;
    gHostID = host;
    if (gIssuedMedicines)
        gIssuedMedicines->attach(mine);
    gDrug->attach(mine);
    core::setSharedConnection(mine);
}

void withdrawsDiscountClass(const QString& revenueId)
{
    core::SQLConnection().execute(
        QStringLiteral("Update Build_File..tbcorevenuecode Set cashieractive = 'N' Where RevenueID = ?"), {revenueId});
}

cashsales::ReplacementLine pricedReplacement(const QString& code, double quantity, double unitPrice)
{
    cashsales::ReplacementLine given;
    given.code = code;
    given.quantity = quantity;
    given.unitPrice = vb::Money::fromDouble(unitPrice);
    given.amount = (given.unitPrice * quantity).cents();
    given.priced = true;
    return given;
}

cashsales::CashSaleLine pricedSale(const QString& code, double quantity, double unitPrice)
{
    cashsales::CashSaleLine line;
    line.code = code;
    line.classification = QStringLiteral("A");
    line.quantityText = QString::number(quantity);
    line.quantity = quantity;
    line.unitPrice = vb::Money::fromDouble(unitPrice);
    line.amount = (line.unitPrice * quantity).cents();
    return line;
}

cashsales::CashSaleHeader walkInSale(const QString& day)
{
    cashsales::CashSaleHeader h;
    h.customerName = QStringLiteral("CASH");
    h.userId = gEmployeeCode;
    h.locationId = gLocationID;
    h.hostId = gHostID;
    h.saleDate = h.cashReportDate = day;
    return h;
}

void replacesOnReceipt504()
{
    const std::optional<cashsales::ReceiptToReplace> receipt =
        cashsales::ReceiptLinesToReplace(QStringLiteral("PH00000504"));
    ASSERT_TRUE(receipt);
    ASSERT_EQ(cashsales::postReplacement(*receipt, {pricedReplacement(QStringLiteral("LOS50"), 2, 15)},
                                         {gEmployeeCode, gHostID, 1}),
              cashsales::ReplacementOutcome::Saved);
}

void refunds(const QString& receipt, const QString& item, double quantity)
{
    cashsales::CreditAdviceLine line;
    line.orNumber = receipt;
    line.itemId = item;
    const std::optional<cashsales::ReceiptLineBalance> paid = cashsales::ReceiptLineNow(receipt, item);
    ASSERT_TRUE(paid);
    line.paid = *paid;
    line.issued = paid->paidQuantity;
    line.returned = paid->returnedQuantity;
    line.quantity = quantity;
    line.amount = cashsales::refundFor(line.paid, quantity);
    ASSERT_FALSE(cashsales::saveCreditAdvice({line}, QStringLiteral("CASH"), gEmployeeCode).adviceNumber.isEmpty());
}

namespace {

returns::ReturnLine ofFirstSlip(const char* item, const char* held, const char* unitAmount, double amountLeft)
{
    returns::ReturnLine line;
    line.chargeSlip = QStringLiteral("0000001");
    line.code = QString::fromLatin1(item);
    line.issuedText = QString::fromLatin1(held);
    line.unitAmountText = QString::fromLatin1(unitAmount);
    line.amountLeft = vb::Money::fromDouble(amountLeft);
    return line;
}

} // namespace

returns::ReturnLine paracetamolOfFirstSlip()
{
    return ofFirstSlip("PAR500", "12", "3.50", 42);
}

returns::ReturnLine omeprazoleOfFirstSlip()
{
    return ofFirstSlip("OME20", "2", "14.00", 28);
}

void takesBack(returns::ReturnLine line, const QString& quantity)
{
    returns::confirmQuantity(line, quantity);
    returns::ReturnPostingRequest request;
    request.patientId = QStringLiteral("24000101");
    request.hospitalNumber = QStringLiteral("H0001001");
    request.doctorCode = QStringLiteral("D001");
    request.userId = gEmployeeCode;
    request.locationId = QStringLiteral("20");
    request.hostId = gHostID;
    ASSERT_FALSE(returns::postReturnDocument({line}, request).posted.isEmpty());
}

returns::WardReturnLines opensWardReturn(const QString& hospitalNumber, const QString& patient, const QString& memo)
{
    return returns::loadWardReturn({hospitalNumber, patient, memo});
}

void postsWardReturn(const returns::WardReturnLines& lines, const QString& hospitalNumber, const QString& patient,
                     const QString& memo)
{
    returns::WardReturnRequest request;
    request.hospitalNumber = hospitalNumber;
    request.patientId = patient;
    request.wardMemo = memo;
    request.doctorId = QStringLiteral("D001");
    request.roomId = QStringLiteral("201");
    request.remarks = QStringLiteral("unused");
    request.userId = gEmployeeCode;
    const returns::WardReturnOutcome outcome = returns::postWardReturn(lines, request);
    EXPECT_EQ(returns::describeRefused(outcome.refused), "");
    EXPECT_EQ(outcome.posted.size(), lines.size());
}

hospital::StockCardLine issueOnSlip9999(const QString& hospitalNumber, const QString& patient, const QString& item)
{
    hospital::StockCardLine line;
    line.hospitalNumber = hospitalNumber;
    line.patientId = patient;
    line.itemId = item;
    line.slip = QStringLiteral("0009999");
    line.quantity = 1;
    line.amount = vb::Money::fromDouble(5);
    line.userId = gEmployeeCode;
    line.locationId = QStringLiteral("20");
    return line;
}

void appendStockCard(const hospital::StockCardLine& line)
{
    gDrug->Drug().AppendStockCard(line);
}

} // namespace meanwhile
