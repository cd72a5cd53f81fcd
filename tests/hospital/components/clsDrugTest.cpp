// The drug component against the embedded database: the item search and its
// current item, the generic look-up, the ward request queue, the patient's
// profiles, posted lines and issued quantities.
#include "SiblingComponentDb.h"

#include "hospital/components/clsDrug.h"
#include "support/LedgerCheck.h"

using hospital::clsDrug;
using hospital::DrugStatus;

namespace {

// Fixture over the embedded database: seeds one generic and two items, then builds the component
// that the tests drive through its drug object.
class clsDrugTest : public SiblingComponentDb {
protected:
    // The base SetUp runs first so the database exists before rows are seeded. The component is
    // made last, after the rows it reads are in place.
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        data().generic("2", "Amoxicillin");
        // AMX500 carries generic "2", so its search resolves a generic name. It has stock of 500
        // at location 20 and 12 at location 186, which sum to the 512 the search test mentions.
        data().item({"AMX500", "Amoxicillin", "500 mg capsule", "2", "ANTI", 12.00, 10.50, 4.10, "480001", "N", 3, true,
                     {{"20", 500}, {"186", 12}}});
        // SYR5 names no generic and has stock only at location 20, so it drives the empty generic
        // name and the zero-stock cases at 186.
        data().item({"SYR5", "Disposable Syringe", "5 mL", "", "SUP", 8.00, 7.00, 2.50, "", "3", 0, false, {{"20", 40}}});
        drug_ = make<clsDrug>();
    }

    // Every test reaches the searches, the request queue and the histories through this one
    // object, so the current item it holds carries over between calls within a test.
    hospital::DrugObject& drug() { return drug_->Drug(); }

    // Rebuilt in each SetUp, so no test sees a current item left by another.
    std::unique_ptr<clsDrug> drug_;
};

TEST_F(clsDrugTest, SearchDrugLoadsTheItemAtTheLocation)
{
    // Sets markups, rates, expiry and discounts to values unlike the seeded ones, so each
    // assertion below shows the field is read rather than defaulted.
    sql("UPDATE Inventory.tbInvMaster SET MarkUpIn = 25, MarkUpOut = 30, RateA = 1.5, RateB = 11, "
        "MacExpiry = '2025-01-31 00:00:00', MacDiscPercent = 5, MacDiscAmount = 0.6 WHERE ItemID = 'AMX500'");
    // The code is padded on both sides, so the search must trim it. Location 186 selects the stock
    // of 12, not 500.
    ASSERT_TRUE(drug().SearchDrug(QStringLiteral(" AMX500 "), QStringLiteral("186")));
    const auto& item = drug().Item();
    EXPECT_EQ(item.DrugCode, "AMX500");
    // Name and description are held apart on the item. Joined with one space they give the text
    // that the print descriptions test expects.
    EXPECT_EQ(item.DrugName + " " + item.Description, "Amoxicillin 500 mg capsule");
    EXPECT_EQ(item.GenericName, "Amoxicillin");
    EXPECT_EQ(item.Status, DrugStatus::Active);
    EXPECT_TRUE(item.SeniorCitizenDiscounted);
    EXPECT_EQ(item.OralOrInjectible, "O");
    EXPECT_EQ(item.Supplier.SupplierName, "");
    EXPECT_DOUBLE_EQ(item.Invent.StockOnHand, 12);
    EXPECT_DOUBLE_EQ(item.Invent.SellingPriceIn, 12.00);
    EXPECT_DOUBLE_EQ(item.Invent.SellingPriceOut, 10.50);
    EXPECT_DOUBLE_EQ(item.Invent.MarkupIn, 25);
    EXPECT_DOUBLE_EQ(item.Invent.MarkupOut, 30);
    EXPECT_DOUBLE_EQ(item.Invent.RateA, 1.5);
    EXPECT_DOUBLE_EQ(item.Invent.RateB, 11);
    EXPECT_DOUBLE_EQ(item.Invent.AverageCost, 4.10);
    EXPECT_EQ(item.Invent.barCode, "480001");
    // The stored timestamp comes back as month/day/year text with the time dropped: '2025-01-31
    // 00:00:00' reads as 01/31/2025.
    EXPECT_EQ(item.Invent.MacExpiry, "01/31/2025");
    EXPECT_DOUBLE_EQ(item.Invent.MacDiscPercent, 5);
    EXPECT_DOUBLE_EQ(item.Invent.MacDiscAmount, 0.6);

    // Without a location the item is found wherever it is, with the stock
    // of the location the caller issues from, never the sum over every
    // location (512); the patient id of the search by admission does not
    // narrow it.
    ASSERT_TRUE(drug().SearchDrug(QStringLiteral("AMX500"), std::nullopt, QStringLiteral("24000101"),
                                  QStringLiteral("186")));
    // The stock is read at 186, the location passed last, even though the search itself is not
    // tied to a location.
    EXPECT_DOUBLE_EQ(drug().Invent().StockOnHand, 12);
    EXPECT_EQ(drug().GenericName(), "Amoxicillin");
    // SYR5 has no stock row at 186. The search still succeeds, and its stock there reads 0.
    ASSERT_TRUE(drug().SearchDrug(QStringLiteral("SYR5"), std::nullopt, std::nullopt, QStringLiteral("186")));
    EXPECT_DOUBLE_EQ(drug().Invent().StockOnHand, 0);
}

// Many codes at once find what the search of each finds, in one statement,
// and leave the current item as it was.
TEST_F(clsDrugTest, SearchDrugsFindsEachItemAsItsOwnSearchDoes)
{
    // The single searches inside the loop replace the current item, which is why the current-item
    // check is redone separately after the loop.
    ASSERT_TRUE(drug().SearchDrug(QStringLiteral("SYR5"), QStringLiteral("20")));
    // SYR5 appears only as "syr5", so the batch must match it regardless of case. The padded and
    // plain AMX500 must both land on the one AMX500 entry.
    const QStringList codes{QStringLiteral(" AMX500 "), QStringLiteral("syr5"), QStringLiteral("NOPE"), QString(),
                            QStringLiteral("AMX500")};
    struct Case {
        std::optional<QString> location;
        QString stockAt;
    };
    // Four setups: location 186, location 20, no location with stock read at 186, and no location
    // with no stock location.
    for (const Case& c : {Case{QStringLiteral("186"), {}}, Case{QStringLiteral("20"), {}},
                          Case{std::nullopt, QStringLiteral("186")}, Case{std::nullopt, {}}}) {
        SCOPED_TRACE((c.location.value_or(QStringLiteral("anywhere")) + " " + c.stockAt).toStdString());
        const QHash<QString, hospital::DrugItem> found = drug().SearchDrugs(codes, c.location, c.stockAt);
        for (const QString& code : {QStringLiteral("AMX500"), QStringLiteral("SYR5")}) {
            // The single search is the reference. It also replaces the current item, so the fields
            // below compare against what it just loaded.
            const bool alone = drug().SearchDrug(code, c.location, std::nullopt, c.stockAt);
            // An item the single search misses, such as SYR5 at 186, must also be absent from the
            // batch rather than present with empty fields.
            ASSERT_EQ(found.contains(hospital::DrugObject::searchKey(code)), alone);
            if (!alone)
                continue;
            const hospital::DrugItem& item = found[hospital::DrugObject::searchKey(code)];
            EXPECT_EQ(item.DrugCode, drug().Item().DrugCode);
            EXPECT_EQ(item.Status, drug().Item().Status);
            EXPECT_EQ(item.GenericName, drug().Item().GenericName);
            EXPECT_DOUBLE_EQ(item.Invent.StockOnHand, drug().Item().Invent.StockOnHand);
            EXPECT_DOUBLE_EQ(item.Invent.SellingPriceIn, drug().Item().Invent.SellingPriceIn);
        }
        // "NOPE" matches no item in any setup, so it never gets an entry.
        EXPECT_FALSE(found.contains(QStringLiteral("NOPE")));
    }
    // The current item is still the one searched last on its own.
    ASSERT_TRUE(drug().SearchDrug(QStringLiteral("SYR5"), QStringLiteral("20")));
    // Runs after SYR5 is made current. DrugCode must stay SYR5 rather than become the code the
    // batch read.
    drug().SearchDrugs({QStringLiteral("AMX500")});
    EXPECT_EQ(drug().DrugCode(), "SYR5");
}

// A save's print rows' descriptions, read at once: name and description as
// the row prints them, trailing blanks gone; a code not found left out.
TEST_F(clsDrugTest, PrintDescriptionsOfManyItemsAtOnce)
{
    // With the description NULL, the printed text must be the name alone, with no blank left over
    // from joining it to an empty description.
    sql("UPDATE Inventory.tbInvMaster SET ItemDesc = NULL WHERE ItemID = 'SYR5'");
    // The input holds a padded lower-case code, an unknown code and an empty code. Results are
    // keyed trimmed and upper case, so " amx500 " answers under "AMX500".
    const QHash<QString, QString> found =
        drug().PrintDescriptions({QStringLiteral(" amx500 "), QStringLiteral("SYR5"), QStringLiteral("NOPE"), {}});
    // Only the two known codes give entries. NOPE and the empty code add nothing.
    EXPECT_EQ(found.size(), 2);
    EXPECT_EQ(found.value(QStringLiteral("AMX500")), "Amoxicillin 500 mg capsule");
    EXPECT_EQ(found.value(QStringLiteral("SYR5")), "Disposable Syringe");
}

TEST_F(clsDrugTest, AFailedSearchKeepsThePreviousItem)
{
    ASSERT_TRUE(drug().SearchDrug(QStringLiteral("SYR5"), QStringLiteral("20")));
    EXPECT_EQ(drug().GenericName(), "");
    // Each case fails a different way: an empty code, blanks only, an unknown code, an item with
    // no stock row at the location, and an unknown location.
    for (const auto& [code, location] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "20"}, {"   ", "20"}, {"NOPE", "20"}, {"SYR5", "186"}, {"AMX500", "999"}}) {
        SCOPED_TRACE(std::string(code) + " at " + location);
        EXPECT_FALSE(drug().SearchDrug(QString::fromLatin1(code), QString::fromLatin1(location)));
        // A failed search leaves the previous current item in place rather than clearing it.
        EXPECT_EQ(drug().DrugCode(), "SYR5");
    }
}

TEST_F(clsDrugTest, StatusKeepsTheUnsetFlagApart)
{
    struct Case {
        QVariant item;
        QVariant atLocation;
        DrugStatus expected;
    };
    // A 1 in either flag gives Inactive, even when the other flag is NULL. A NULL master flag with
    // 0 at the location gives Active. Only both NULL gives Unknown. An empty QVariant writes SQL
    // NULL.
    const Case cases[] = {
        {0, 0, DrugStatus::Active},     {1, 0, DrugStatus::Inactive}, {0, 1, DrugStatus::Inactive},
        {QVariant(), 1, DrugStatus::Inactive}, {QVariant(), 0, DrugStatus::Active},
        {QVariant(), QVariant(), DrugStatus::Unknown},
    };
    for (const Case& c : cases) {
        sql("UPDATE Inventory.tbInvMaster SET ItemStatus = ? WHERE ItemID = 'AMX500'", {c.item});
        sql("UPDATE Inventory.tbInvent SET ItemStatus = ? WHERE ItemID = 'AMX500' AND LocationID = '20'",
            {c.atLocation});
        // The search is repeated in each case so Status is read again after the updates.
        ASSERT_TRUE(drug().SearchDrug(QStringLiteral("AMX500"), QStringLiteral("20")));
        EXPECT_EQ(drug().Status(), c.expected) << c.item.toString().toStdString() << "/"
                                               << c.atLocation.toString().toStdString();
    }
}

TEST_F(clsDrugTest, GenericSearchByTheRequestsNumber)
{
    // The generic is looked up by its number. 2 is the one seeded in SetUp.
    EXPECT_TRUE(drug().Generic().search(2));
    EXPECT_EQ(drug().Generic().GenericName(), "Amoxicillin");
    // A failed look-up keeps the previous generic name, just as a failed item search keeps the
    // item.
    EXPECT_FALSE(drug().Generic().search(77));
    EXPECT_EQ(drug().Generic().GenericName(), "Amoxicillin");
}

TEST_F(clsDrugTest, PendingRequestsOfThePatientAndStation)
{
    // The queue reads the doctor's name from this row, printed surname first: "SANTOS, MARIA".
    data().doctor("D001", "SANTOS", "MARIA");
    data().request({"24000101", "AMX500", 21, "I", "2F", "TID", "7 days", "NS001", "2024-07-03 07:46:00", "D001"});
    data().request({"24000101", "SYR5", 5, "I", "2F", "", "", "NS001", "2024-07-03 07:40:00", "D001"});
    data().request({"24000101", "SYR5", 2, "I", "3F", "", "", "NS001", "2024-07-03 07:50:00", "D001"});
    // Its trailing fields end in "P", the status the revoke test writes for a posted request. It
    // drops out of both lists, as the count of 3 with no station shows.
    data().request({"24000101", "SYR5", 9, "I", "2F", "", "", "NS001", "2024-07-03 07:55:00", "D001", "PH", "20",
                    false, "P"});
    // This request belongs to another admission, so neither list counts it.
    data().request({"24000102", "SYR5", 1, "I", "2F", "", "", "NS001", "2024-07-03 07:41:00", "D001"});

    db::Recordset rs = drug().ListPendingRequests(QStringLiteral("24000101"), QStringLiteral("2F"));
    // Only the 07:40 and 07:46 requests are both at 2F and pending for this admission.
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.field("Drug Code").toString(), "SYR5"); // oldest first
    rs.moveNext();
    EXPECT_EQ(rs.field("Drug Code").toString(), "AMX500");
    EXPECT_EQ(rs.field("Dosage").toString(), "TID");
    EXPECT_DOUBLE_EQ(rs.field("Quantity").toDouble(), 21);
    EXPECT_EQ(rs.field("Remarks").toString(), "7 days");
    EXPECT_EQ(rs.field("user").toString(), "NS001");
    EXPECT_FALSE(rs.field("Request Date").isNull());
    EXPECT_FALSE(rs.field("IsGeneric").toBool());
    EXPECT_EQ(rs.field("barCode").toString(), "480001");
    EXPECT_EQ(rs.field("TargetLocationID").toString(), "20");
    EXPECT_EQ(rs.field("DoctorID").toString(), "D001");
    EXPECT_EQ(rs.field("Doctor").toString(), "SANTOS, MARIA");
    EXPECT_FALSE(rs.field("RequestNumber").isNull());
    // Amount is only checked to exist as a column; its value is not asserted.
    EXPECT_EQ(rs.fieldIndex("Amount") >= 0, true);

    // An empty station does not filter, so the 3F request joins the two at 2F, giving 3.
    EXPECT_EQ(drug().ListPendingRequests(QStringLiteral("24000101"), QString()).recordCount(), 3);
    EXPECT_EQ(drug().ListPendingRequests(QStringLiteral("1001A"), QStringLiteral("OPD"), QStringLiteral("O"))
                  .recordCount(),
              0);
}

TEST_F(clsDrugTest, RevokingTakesTheRequestOutOfTheQueueOnce)
{
    // The returned request number, sent as text, is the key the revoke takes.
    const qint64 mine = data().request({"24000101", "AMX500", 21, "I", "2F"});
    const qint64 other = data().request({"24000102", "AMX500", 3, "I", "2F"});
    const QString mineText = QString::number(mine);

    testsupport::noteCancelledLine(mineText); // the line this revoke stands for

    // Naming another patient leaves the request alone.
    drug().RevokePendingRequest(mineText, QStringLiteral("PH001"), QStringLiteral("24000102"));
    // The request still counts as pending because the patient named does not own it.
    EXPECT_EQ(drug().ListPendingRequests(QStringLiteral("24000101"), QString()).recordCount(), 1);

    // Without a patient argument the number alone picks the row. It is marked X and stamped with
    // the user who revoked it.
    drug().RevokePendingRequest(mineText, QStringLiteral("PH001"));
    EXPECT_EQ(drug().ListPendingRequests(QStringLiteral("24000101"), QString()).recordCount(), 0);
    db::Recordset rs = sql("SELECT RecordStatus, ProcessBy FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?",
                           {mine});
    rs.moveFirst();
    EXPECT_EQ(rs.field(0).toString(), "X");
    EXPECT_EQ(rs.field(1).toString(), "PH001");

    // A second pass changes nothing, and a posted request is not revoked.
    sql("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = ?", {other});
    drug().RevokePendingRequest(mineText, QStringLiteral("PH002"));
    drug().RevokePendingRequest(QString::number(other), QStringLiteral("PH002"));
    // No row carries PH002. The revoked request keeps PH001, and the posted one is untouched.
    EXPECT_EQ(sql("SELECT count(*) FROM Station.tbNurseCommunicationFile WHERE ProcessBy = 'PH002'").rows()[0][0].toInt(),
              0);
}

TEST_F(clsDrugTest, UnitDoseOrdersInOrder)
{
    // Rows go in out of date order and include another admission, so both the ordering and the
    // filter are tested.
    sql("INSERT INTO Inventory.tbPharmaUnitDose (IdNum, ItemID, DosageID, Quantity, Amount, Remark, RecordStatus, "
        "OrderDate) VALUES ('24000101', 'SYR5', 'OD', 1, 8, 'flush', 'R', '2024-07-02 08:00:00'), "
        "('24000101', 'AMX500', 'TID', 3, 36, '', '', '2024-07-01 08:00:00'), "
        "('24000102', 'AMX500', 'TID', 3, 36, '', '', '2024-07-01 08:00:00')");
    db::Recordset rs = drug().ListUnitDose(QStringLiteral("24000101"));
    // Only this admission's two orders, oldest order date first.
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.field("DrugCode").toString(), "AMX500");
    rs.moveNext();
    EXPECT_EQ(rs.field("DrugCode").toString(), "SYR5");
    EXPECT_EQ(rs.field("RecordStatus").toString(), "R");
    EXPECT_EQ(rs.field("DosageID").toString(), "OD");
    EXPECT_DOUBLE_EQ(rs.field("Quantity").toDouble(), 1);
    EXPECT_DOUBLE_EQ(rs.field("Amount").toDouble(), 8);
    EXPECT_EQ(rs.field("Remark").toString(), "flush");
}

class clsDrugHistoryTest : public clsDrugTest {
protected:
    void SetUp() override
    {
        // The stock card rows name the items, so the base fixture's seeding comes first.
        clsDrugTest::SetUp();
        // The list shows the admission's room class (read where the hospital's pricing reads it).
        data().room("201", "2F", "Ward", 0);
        // Admission 24000101 belongs to hospital number H1 and is placed in room 201, whose class
        // is "Ward".
        hospital::PatientRow admission{"24000101", "H1", "CRUZ", "ANA", ""};
        admission.roomId = "201";
        data().patient(admission);
        // Two issues of amoxicillin, one return of part of it, one adjustment.
        sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, "
            "Amount, UserID, DosageID, RoomID, RevenueID, SummaryCode, DocumentKind, CreditMemoNum, Discount) VALUES "
            "('H1', '24000101', 'AMX500', '2024-07-01 09:00:00', '0000001', 10, 0, 120, 'PH001', 'TID', '201', 'PH', "
            " 'PH', NULL, NULL, NULL), "
            "('H1', '24000101', 'AMX500', '2024-07-02 09:00:00', '0000002', 5, 0, 60, 'PH001', 'TID', '201', 'PH', "
            " 'PH', NULL, NULL, NULL), "
            "('H1', '24000101', 'AMX500', '2024-07-02 12:00:00', '0000002', 2, 5, 24, 'PH001', '', '201', 'PC', 'PC', "
            " 2, 'CM0000001', NULL), "
            "('H1', '24000101', 'SYR5', '2024-07-02 13:00:00', '0000002', 1, 1, 8, 'PH001', '', '201', 'PH', 'PH', "
            " 3, 'AJ0000001', NULL), "
            "('H2', '24000102', 'AMX500', '2024-07-02 09:00:00', '0000003', 7, 0, 84, 'PH001', 'TID', '201', 'PH', "
            " 'PH', NULL, NULL, NULL)");
    }
};

TEST_F(clsDrugHistoryTest, QuantityIssuedCountsIssuesOnly)
{
    // 10 + 5 gives 15. The return of 2 and the adjustment are not counted, and the padded code is
    // trimmed.
    EXPECT_DOUBLE_EQ(drug().QuantityIssued(QStringLiteral("24000101"), QStringLiteral(" AMX500 ")), 15);
    // SYR5's only row is an adjustment, so nothing counts as issued.
    EXPECT_DOUBLE_EQ(drug().QuantityIssued(QStringLiteral("24000101"), QStringLiteral("SYR5")), 0);
    // An empty code gives 0 rather than a total over all items.
    EXPECT_DOUBLE_EQ(drug().QuantityIssued(QStringLiteral("24000101"), QString()), 0);
    EXPECT_DOUBLE_EQ(drug().QuantityIssued(QStringLiteral("24000109"), QStringLiteral("AMX500")), 0);
}

TEST_F(clsDrugHistoryTest, PostedDrugsByColumnPosition)
{
    // The admission number goes with 2 and hospital number H2 with 6, as the calls below show.
    db::Recordset rs = drug().ListPostedDrugs(QStringLiteral("24000101"), 2);
    // All four of admission 24000101's rows across both items are listed, and H2's row is not.
    ASSERT_EQ(rs.recordCount(), 4);
    ASSERT_EQ(rs.fieldCount(), 14);
    struct Expected {
        const char* slip;
        const char* status;
        double amount;
    };
    // Rows follow transaction time. The slip is the reference number for issues, and the credit
    // memo or adjustment number for the others. The status follows the document kind.
    const Expected expected[] = {{"0000001", "Issued", 120}, {"0000002", "Issued", 60}, {"CM0000001", "Returned", 24},
                                 {"AJ0000001", "Adjusted", 8}};
    rs.moveFirst();
    for (const Expected& e : expected) {
        EXPECT_FALSE(rs.field(0).isNull());
        EXPECT_EQ(rs.field(1).toString(), e.slip);
        EXPECT_EQ(rs.field(5).toString(), e.status);
        EXPECT_DOUBLE_EQ(rs.field(7).toDouble(), e.amount);
        EXPECT_DOUBLE_EQ(rs.field(13).toDouble(), e.amount);
        // The room class comes from the admission's room 201, not from the RoomID stored on each
        // stock card row.
        EXPECT_EQ(rs.field(11).toString(), "Ward");
        rs.moveNext();
    }
    rs.moveFirst();
    // Field 4 holds the item code of the first row.
    EXPECT_EQ(rs.field(4).toString(), "AMX500");
    EXPECT_EQ(drug().ListPostedDrugs(QStringLiteral("H2"), 6).recordCount(), 1);
    EXPECT_EQ(drug().ListPostedDrugs(QStringLiteral("NOBODY"), 2).recordCount(), 0);
}

TEST_F(clsDrugHistoryTest, ProfilesListEarlierIssuesNewestFirst)
{
    // The leading blank is trimmed. Only the two issues are listed, newest first, so the 5 from
    // 07-02 comes before the 10, and the return is left out.
    db::Recordset rs = drug().ListProfile(QStringLiteral(" 24000101"), QStringLiteral("AMX500"));
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_DOUBLE_EQ(rs.field("Quantity").toDouble(), 5);
    EXPECT_EQ(rs.field("Frequency").toString(), "TID");
    EXPECT_EQ(rs.fieldCount(), 5);

    // Generic 2 covers AMX500, so the same two issues appear, labelled by item name and
    // description.
    db::Recordset generic = drug().ListProfileGeneric(QStringLiteral("24000101"), 2);
    ASSERT_EQ(generic.recordCount(), 2);
    generic.moveFirst();
    EXPECT_EQ(generic.field("Product Name").toString(), "Amoxicillin 500 mg capsule");
    EXPECT_EQ(generic.fieldCount(), 6);
}

} // namespace
