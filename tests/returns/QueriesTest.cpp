// The return forms' statements against the embedded hospital: the ward's
// lines as the form lists them, the writes that post or remove them (and
// count what they changed), the late-charge and returned tests, and values
// that would break a pasted statement.
#include "returns/ReturnQueries.h"

#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "entry/EntryQueries.h"
#include "support/HospitalDb.h"

#include <gtest/gtest.h>

using namespace returns;

namespace {

class ReturnQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::setSharedConnection(db_.shared());
        db_.drug(QStringLiteral("PAR500"), 3.5, 90, QStringLiteral("PARACETAMOL"));
        db_.drug(QStringLiteral("OME20"), 14, 40, QStringLiteral("OMEPRAZOLE"));
        hospital::ItemRow special;
        special.itemId = QStringLiteral("INS100");
        special.name = QStringLiteral("INSULIN");
        special.description = QStringLiteral("vial");
        special.priceIn = 450;
        special.stock = {{QStringLiteral("109"), 5}};
        db_.data().item(special);
        db_.admit(QStringLiteral("24000101"));
    }
    void TearDown() override { core::setSharedConnection(nullptr); }

    void wardLine(const char* memo, const char* slip, const char* item, double issued, double returned, double amount,
                  int posted = 0, const char* idNum = "24000101")
    {
        db_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, "
                               "TransDate, HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, "
                               "isPosted) VALUES (?, ?, '', '2024-07-03 09:00:00', ?, ?, 'PC', ?, ?, ?, ?, 'NS001', "
                               "'unused', ?)"),
                {memo, item, QStringLiteral("H") + idNum, idNum, slip, issued, returned, amount, posted});
    }
    int rowsOf(const char* memo) const
    {
        return db_.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCommunication WHERE CreditMemo = ?"),
                          {memo})
            .toInt();
    }

    testsupport::HospitalDb db_;
};

TEST_F(ReturnQueriesTest, WardLinesShowEveryUnpostedLine)
{
    wardLine("WCM-1", "0000001", "PAR500", 12, 4, 14);
    wardLine("WCM-1", "0000001", "INS100", 2, 1, 450); // not stocked at the main pharmacy
    wardLine("WCM-1", "0000002", "OME20", 4, 2, 28, 1); // posted already
    wardLine("WCM-1", "0000003", "OME20", 4, 1, 14, 0, "24000102"); // another patient's

    const WardReturnLines lines = wardReturnLines(QStringLiteral("H24000101"), QStringLiteral("24000101"),
                                                  QStringLiteral("WCM-1"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].itemId, "INS100"); // by description
    EXPECT_EQ(lines[0].onHandText, "");
    EXPECT_EQ(lines[1].itemId, "PAR500");
    EXPECT_EQ(lines[1].chargeSlip, "0000001");
    EXPECT_DOUBLE_EQ(lines[1].issued, 12);
    EXPECT_DOUBLE_EQ(lines[1].returned, 4);
    EXPECT_DOUBLE_EQ(lines[1].amount, 14);
    EXPECT_EQ(lines[1].onHandText, "90");

    const WardReturnNurse nurse = wardReturnNurse(QStringLiteral("WCM-1"), QStringLiteral("24000101"));
    EXPECT_TRUE(nurse.found);
    EXPECT_EQ(nurse.remarks, "unused");
    EXPECT_FALSE(wardReturnNurse(QStringLiteral("WCM-9"), QStringLiteral("24000101")).found);
}

TEST_F(ReturnQueriesTest, WardWritesCountWhatTheyChanged)
{
    const WardMemoKey ward{QStringLiteral("H24000101"), QStringLiteral("24000101"), QStringLiteral("WCM-1")};
    wardLine("WCM-1", "0000001", "PAR500", 12, 4, 14);
    wardLine("WCM-1", "0000002", "OME20", 4, 2, 28);
    wardLine("WCM-1", "0000003", "OME20", 4, 2, 28, 1);
    // Another ward's memo of the same number, for another patient, of the
    // same slip and item numbers: no write of the first patient's reaches it.
    wardLine("WCM-1", "0000001", "PAR500", 12, 4, 14, 0, "24000102");
    wardLine("WCM-1", "0000002", "OME20", 4, 2, 28, 0, "24000102");

    // Posted with what was credited: 3 of the 4 asked, for 10.50.
    EXPECT_EQ(markWardLinePosted(ward, QStringLiteral("CM0000007"), QStringLiteral("PH001"), QStringLiteral("0000001"),
                                 QStringLiteral("PAR500"), 3, vb::Money::fromCents(1050)),
              1);
    // The same line again: another workstation's save finds it posted.
    EXPECT_EQ(markWardLinePosted(ward, QStringLiteral("CM0000007"), QStringLiteral("PH002"), QStringLiteral("0000001"),
                                 QStringLiteral("PAR500"), 3, vb::Money::fromCents(1050)),
              0);
    EXPECT_EQ(db_.scalar(QStringLiteral("SELECT ProcessBy || RecordStatus || isPosted || ' ' || QtyR || '/' || "
                                        "printf('%.2f', Amount) FROM Inventory.tbPharmaCommunication WHERE ItemID = "
                                        "'PAR500' AND IDNum = '24000101'"))
                  .toString(),
              "PH001C1 3.0/10.50");

    EXPECT_EQ(deleteWardLine(ward, QStringLiteral("0000003"), QStringLiteral("OME20")), 0) << "a posted line stays";
    EXPECT_EQ(cancelWardReturn({ward.hospNum, ward.idNum, QStringLiteral(" WCM-1")}), 0)
        << "the memo is matched as stored";
    EXPECT_EQ(cancelWardReturn({QStringLiteral("H24000102"), ward.idNum, ward.memo}), 0) << "another hospital number";
    EXPECT_EQ(cancelWardReturn(ward), 1);
    EXPECT_EQ(db_.scalar(QStringLiteral("SELECT group_concat(IDNum || ':' || ItemID || ':' || isPosted || ':' || QtyR, "
                                        "',') FROM (SELECT * FROM Inventory.tbPharmaCommunication ORDER BY IDNum, "
                                        "ItemID, ChargeSlip)"))
                  .toString(),
              "24000101:OME20:1:2.0,24000101:PAR500:1:3.0,24000102:OME20:0:2.0,24000102:PAR500:0:4.0");
}

TEST_F(ReturnQueriesTest, AUnitAmountIsWhatTheSlipChargedThePatient)
{
    db_.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                           "Amount, LocationID) VALUES ('H24000102', '24000102', 'OME20', '2024-07-02 10:00:00', "
                           "'0000027', 2, 28, '20')"));
    EXPECT_DOUBLE_EQ(unitAmountOfSlip(QStringLiteral("0000027"), QStringLiteral("OME20 ")), 14);
    // No such item on the slip (the loader asks only of a slip line that
    // charged the patient: ReturnsPosting.AWardLineIsPricedByTheSlipThatChargedThePatient).
    EXPECT_DOUBLE_EQ(unitAmountOfSlip(QStringLiteral("0000027"), QStringLiteral("PAR500")), 0);
}

TEST_F(ReturnQueriesTest, LateChargesAndDischarge)
{
    db_.outPatient(QStringLiteral("1001A"));
    const struct {
        const char* sql;
        bool inPatient;
        const char* id;
        bool available;
    } cases[] = {
        {"SELECT 1", true, "24000101", true},           // not discharged
        {"SELECT 1", true, "24009999", true},           // no row
        {"UPDATE Patient_Data.tbPatient SET DcrDate = '2024-07-02 10:00:00', LateCharges = 0", true, "24000101", false},
        {"UPDATE Patient_Data.tbPatient SET LateCharges = 1", true, "24000101", true},
        {"UPDATE Patient_Data.tbPatient SET LateCharges = NULL", true, "24000101", false},
        {"UPDATE Patient_Data.tbOutPatient SET DcrDate = '2024-07-02 10:00:00', LateCharges = 0", false, "1001A", false},
    };
    for (const auto& c : cases) {
        db_.sql(QString::fromLatin1(c.sql));
        EXPECT_EQ(isAvailableForLateCharges(c.inPatient, QString::fromLatin1(c.id)), c.available) << c.sql;
    }
    EXPECT_TRUE(entry::isOPDDischarged(QStringLiteral("1001A")));
    EXPECT_FALSE(entry::isOPDDischarged(QStringLiteral("1002A")));

    db_.sql(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET LateCharges = 1"));
    clearOutPatientLateCharges(QStringLiteral("1001A"));
    clearInPatientLateCharges(QStringLiteral("24000101"));
    EXPECT_EQ(db_.scalar(QStringLiteral("SELECT LateCharges FROM Patient_Data.tbOutPatient")).toInt(), 0);
    EXPECT_EQ(db_.scalar(QStringLiteral("SELECT LateCharges FROM Patient_Data.tbPatient")).toInt(), 0);
}

TEST_F(ReturnQueriesTest, DocumentWritesTakeAnyText)
{
    db_.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, RefNum, Quantity, Amount, "
                           "SummaryCode, DocumentKind, CreditMemoNum) VALUES "
                           "('24000101', 'PAR500', '0000001', 2, 7, 'PC', 2, 'CM0000001'), "
                           "('24000101', 'OME20', '0000001', 1, 14, 'PH', 3, 'AJ0000001')"));
    db_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCMPrint (UserID, RefNum, IdNum) VALUES "
                           "('WS01', 'CM0000001', '24000101')"));
    EXPECT_TRUE(isSaveInStockcard(QStringLiteral("CM0000001")));
    EXPECT_FALSE(isSaveInStockcard(QStringLiteral("CM0000002")));

    const QString remarks = QStringLiteral("wrong dose'); delete from tbInvStockCard; --");
    recordRemarks(remarks, QStringLiteral("CM0000001"));
    recordVerifier(QStringLiteral("PH002"), QStringLiteral("0000001"), QStringLiteral("PAR500"),
                   QStringLiteral("CM0000001"));
    EXPECT_EQ(db_.scalar(QStringLiteral("SELECT Remarks FROM Inventory.tbInvStockCard WHERE CreditMemoNum = "
                                        "'CM0000001'"))
                  .toString(),
              remarks);
    EXPECT_EQ(db_.scalar(QStringLiteral("SELECT Remarks FROM Inventory.tbPharmaCMPrint")).toString(), remarks);
    EXPECT_EQ(db_.scalar(QStringLiteral("SELECT VerifyID FROM Inventory.tbInvStockCard WHERE CreditMemoNum = "
                                        "'CM0000001'"))
                  .toString(),
              "PH002");
    EXPECT_EQ(db_.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard")).toInt(), 2);
}

} // namespace
