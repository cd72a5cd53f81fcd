// The cash sale's stock-card writer and the request updates of single items.
#include "core/CashStockCard.h"
#include "core/RequestUpdates.h"
#include "CoreDatabase.h"
#include "platform/db/RecordingConnection.h"
#include "platform/vb/AppError.h"
#include "support/LedgerCheck.h"
#include "support/ScriptedMessageBoxes.h"

namespace {

// Fails the n-th statement (1-based) with a server error.
class FailingConnection : public db::RecordingConnection {
public:
    FailingConnection(std::shared_ptr<db::Connection> inner, int failAt)
        : RecordingConnection(std::move(inner)), failAt_(failAt) {}
    db::Recordset send(const QString& sql, const QVariantList& params) override
    {
        if (++count_ == failAt_)
            throw vb::AppError(547, QStringLiteral("The statement conflicted with a constraint."));
        return RecordingConnection::send(sql, params);
    }

private:
    int failAt_;
    int count_ = 0;
};

core::CashStockCardLine saleLine(const QString& item, double quantity, double amount)
{
    core::CashStockCardLine l;
    l.revenueCode = QStringLiteral("PH");
    l.hospitalNumber = QStringLiteral("CASH");
    l.idNum = QStringLiteral("CASH");
    l.itemId = item;
    l.transDate = QStringLiteral("07/03/2024");
    l.department = QStringLiteral("PH");
    l.refNum = QStringLiteral("PH000010");
    l.quantity = quantity;
    l.issuedQuantity = 0;
    l.amount = vb::Money::fromDouble(amount);
    l.userId = QStringLiteral("U1");
    l.remarks = QStringLiteral("col19");
    l.mark = QStringLiteral("*");
    l.kind = QStringLiteral("D");
    l.postedBy = QStringLiteral("U1");
    l.locationId = QStringLiteral("20");
    l.notPlaced = QStringLiteral("NEVER-SENT");
    l.requestNumber = QStringLiteral("R21");
    l.patientType = QStringLiteral("O");
    l.value23 = 1;
    l.discountLabel = QStringLiteral("SC 20%");
    l.isDiscounted = 1;
    l.customerName = QStringLiteral("CASH");
    l.invoiceNumber = QStringLiteral("PH000010");
    l.cashReportDate = QStringLiteral("07/03/2024");
    l.shift = 2;
    l.isSenior = 1;
    l.lineDiscount = QStringLiteral("6.30");
    l.customerLabel3 = QStringLiteral("Main St");
    return l;
}

using CashStockCard = CoreDatabase;

TEST_F(CashStockCard, SendsTheThirtyThreeValuesInTheProceduresOrder)
{
    auto recorder = std::make_shared<db::RecordingConnection>(db_);
    core::setSharedConnection(recorder);
    core::AppendStockCard(saleLine(QStringLiteral("I1"), 2, 31.5));

    ASSERT_EQ(recorder->recorded().size(), 1);
    const db::RecordedStatement& call = recorder->recorded()[0];
    EXPECT_TRUE(call.sql.startsWith("Inventory.dbo.Drug_AddStockCard "));
    // Position 18 is the literal 'OP'; the other 32 values are bound in order.
    QVariantList sent = call.params;
    sent.insert(17, QStringLiteral("OP"));
    const QVariantList expected = {
        "PH", "CASH", "CASH", "I1", "07/03/2024", "PH", "PH000010", 2.0, 0.0, 31.5, "U1", "col19", "*", "D",
        "U1", "20", "", "OP", "", "R21", "O", 0, 1, "SC 20%", 1, "CASH", "PH000010", "07/03/2024", 2, 1, "6.30",
        "", "Main St"};
    ASSERT_EQ(sent.size(), 33);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(sent[i].toString(), expected[i].toString()) << "position " << i + 1;
    EXPECT_FALSE(call.params.contains(QStringLiteral("NEVER-SENT"))); // parameter 14
    EXPECT_TRUE(call.sql.contains("'OP'"));

    db::Recordset rs = sql("SELECT * FROM Inventory.tbInvStockCard");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Quantity").toDouble(), 2);
    EXPECT_EQ(rs.field("QtyIssued").toDouble(), 0);
    EXPECT_EQ(rs.field("Amount").toDouble(), 31.5);
    EXPECT_EQ(rs.field("RefNum").toString(), "PH000010");
}

TEST_F(CashStockCard, ASaleIsWrittenAsAWholeOrNotAtAll)
{
    core::setSharedConnection(std::make_shared<FailingConnection>(db_, 2));
    const QVector<core::CashStockCardLine> sale = {saleLine("I1", 1, 10), saleLine("I2", 1, 20), saleLine("I3", 1, 30)};
    try {
        core::AppendStockCards(sale);
        FAIL() << "the second line fails";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.source(), "mdlMain.AppendStockCard");
        EXPECT_EQ(e.number(), 547);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaCashPrint").toInt(), 0);

    core::setSharedConnection(db_);
    core::AppendStockCards(sale);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(), 3);
}

using RequestUpdates = CoreDatabase;

TEST_F(RequestUpdates, IssuedTodayComparesTheServersDay)
{
    sql("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, TransDate, Quantity) VALUES "
        "('1001', 'I1', '2024-07-03 06:00:00', 1), ('1001', 'I2', '2024-07-02 06:00:00', 1)");
    EXPECT_TRUE(core::IssuedUnitDose("1001", "I1"));
    EXPECT_FALSE(core::IssuedUnitDose("1001", "I2"));
    EXPECT_FALSE(core::IssuedUnitDose("1001", "I3")); // never issued

    core::setSharedConnection(nullptr);
    try {
        core::IssuedUnitDose("1001", "I1");
        FAIL();
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.source(), "mdlMain.IssuedUnitDose");
    }
}

TEST_F(RequestUpdates, CancelSendsTheKindOnlyAtSiteZQ)
{
    auto recorder = std::make_shared<db::RecordingConnection>(db_);
    core::setSharedConnection(recorder);
    core::SendCancelNursingRequest("1001", "PH", "I1", "U1", 1);
    gClientName = QStringLiteral("ZQ");
    core::SendCancelNursingRequest("1001", "PH", "I1", "U1", 1);
    ASSERT_EQ(recorder->recorded().size(), 2);
    EXPECT_EQ(recorder->recorded()[0].params.size(), 4);
    EXPECT_EQ(recorder->recorded()[1].params, (QVariantList{"1001", "PH", "I1", "U1", "1"}));
}

TEST_F(RequestUpdates, CancelMarksTheRequestCancelled)
{
    sql("INSERT INTO Station.tbNurseCommunicationFile (IDNum, ItemID, RevenueID) VALUES ('1001', 'I1', 'PH')");
    testsupport::noteCancelledLine(scalar("SELECT RequestNum FROM Station.tbNurseCommunicationFile").toString());
    core::SendCancelNursingRequest("1001", "PH", "I1", "U1", 0);
    EXPECT_EQ(scalar("SELECT RecordStatus FROM Station.tbNurseCommunicationFile").toString(), "X");
}

} // namespace
