// Posting a credit memo or an adjustment slip, and a return a ward announced,
// without a window: what the stock card, the print rows, the counters and the
// ward's request rows hold afterwards, a document written whole or not at all,
// and two workstations that never share a number or a line.
#include "ReturnsFixture.h"

#include "returns/ReturnLineRules.h"
#include "returns/ReturnPosting.h"
#include "returns/ReturnQueries.h"
#include "returns/WardReturnLoading.h"
#include "returns/WardReturnPosting.h"

#include "platform/db/Connection.h"

using namespace returns;

namespace {

// Builds ReturnLine values through line(), which checks each quantity with confirmQuantity the way
// the form does. For example, a unit price of 3.5 and 12 issued put 42.00 in amountLeft. The tests
// post those lines with postReturnDocument, or post ward requests seeded by wardLine and read
// through readSlipLines with postWardReturn. They then read the stock card, the print rows, the
// counters and the request rows back with SQL. TwoWorkstationReturns lets a test body run over a
// second connection by swapping the shared connection, gDrug and gIssuedMedicines to it for the
// body of asOther, then restoring the first.
ReturnLine line(const char* slip, const char* code, double issued, double unit, const char* quantity)
{
    ReturnLine l;
    l.chargeSlip = QString::fromLatin1(slip);
    l.code = QString::fromLatin1(code);
    l.description = QStringLiteral("ITEM");
    l.issuedText = QString::number(issued);
    l.unitAmountText = QString::number(unit);
    l.amountLeft = (vb::Money::fromDouble(unit) * issued).cents();
    confirmQuantity(l, QString::fromLatin1(quantity));
    return l;
}

class ReturnPostingTest : public ReturnsFixture {
protected:
    // The request defaults to a credit memo for the admitted patient: room 201, doctor D001, shift
    // 2, host WS01 and location 20.
    ReturnPostingRequest inPatient(ReturnDocument document = ReturnDocument::CreditMemo)
    {
        ReturnPostingRequest r;
        r.document = document;
        r.hospitalNumber = QStringLiteral("H24000101");
        r.patientId = QString::fromLatin1(kAdm);
        r.roomNumber = QStringLiteral("201");
        r.doctorCode = QStringLiteral("D001");
        r.remarks = QStringLiteral("patient's allergy");
        r.userId = QStringLiteral("PH001");
        r.locationId = QStringLiteral("20");
        r.hostId = QStringLiteral("WS01");
        r.shift = 2;
        return r;
    }
    // This counts the stock card rows posted under one document number.
    int memoLines(const QString& number)
    {
        return scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE CreditMemoNum = ?"),
                         {number});
    }
};

TEST_F(ReturnPostingTest, ACreditMemoIsOneDocumentUnderOneNumber)
{
    // The number the counter shows before the post is the number the post uses.
    const QString first = gDrug->Drug().Chargeslip().CurrentCreditMemo();
    // Only slots 0, 1 and 4 of the 30 hold lines. posted reports their 1-based positions, 1, 2 and
    // 5, so the empty slots are skipped and not numbered.
    ReturnLines lines(30);
    lines[0] = line("0000001", "PAR500", 12, 3.5, "4");
    lines[1] = line("0000001", "OME20", 4, 14, "1");
    lines[4] = line("0000002", "PAR500", 6, 3.5, "6");
    const ReturnPostingOutcome out = postReturnDocument(lines, inPatient());

    EXPECT_EQ(out.documentNumber, first);
    EXPECT_EQ(out.posted, (QList<int>{1, 2, 5}));
    EXPECT_EQ(memoLines(first), 3);
    // The counter moves once for the whole document, not once per line.
    EXPECT_NE(gDrug->Drug().Chargeslip().CurrentCreditMemo(), first) << "the counter moved once";
    // The stock card lines as returns, the print rows under the workstation.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(RefNum || ItemID || Quantity || '/' || Amount || "
                                        "SummaryCode || CreditMemoCode || DocumentKind || Shift || RoomID || Remarks, "
                                        "',') FROM Inventory.tbInvStockCard WHERE CreditMemoNum = ?"),
                         {first}),
              "0000001PAR5004.0/14PCC22201patient's allergy,0000001OME201.0/14PCC22201patient's allergy,"
              "0000002PAR5006.0/21PCC22201patient's allergy");
    // The print rows are filed under the host WS01 as UserID rather than under the user PH001. The
    // quote in the remark is doubled for SQL.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCMPrint WHERE UserID = 'WS01' AND "
                                       "IdNum = ? AND RefNum = ? AND Remarks = 'patient''s allergy'"),
                        {kAdm, first}),
              3);
    // What the slips still hold.
    EXPECT_DOUBLE_EQ(gIssuedMedicines->Returnable(kAdm, "0000001", "PAR500").quantity, 8);
    EXPECT_DOUBLE_EQ(gIssuedMedicines->Returnable(kAdm, "0000002", "PAR500").quantity, 0);
}

// An adjustment slip takes its number from its own counter and is written with SummaryCode PH, no
// CreditMemoCode, DocumentKind 3 and the verifier's id. The credit memo rows above carry PC, C and
// 2.
TEST_F(ReturnPostingTest, AnAdjustmentSlipIsMarkedAsOne)
{
    ReturnPostingRequest r = inPatient(ReturnDocument::AdjustmentSlip);
    r.verifierId = QStringLiteral("PH002");
    const QString number = gDrug->Drug().Chargeslip().CurrentAdjustmentSlip();
    const QString memo = gDrug->Drug().Chargeslip().CurrentCreditMemo();
    ReturnLines lines{line("0000001", "OME20", 4, 14, "2")};
    EXPECT_EQ(postReturnDocument(lines, r).documentNumber, number);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT SummaryCode || '|' || ifnull(CreditMemoCode, '-') || '|' || "
                                        "DocumentKind || '|' || VerifyID FROM Inventory.tbInvStockCard WHERE "
                                        "CreditMemoNum = ?"),
                         {number}),
              "PH|-|3|PH002");
    EXPECT_EQ(gDrug->Drug().Chargeslip().CurrentCreditMemo(), memo) << "the credit memos' counter stays";
    EXPECT_NE(gDrug->Drug().Chargeslip().CurrentAdjustmentSlip(), number);
}

// The first post returns 10 of the 12 issued, leaving 2, so asking for 3 later overdraws the slip.
TEST_F(ReturnPostingTest, MoreThanTheSlipHoldsWritesNothing)
{
    // Another workstation returned 10 of the 12 since the pick.
    ReturnLines done{line("0000001", "PAR500", 12, 3.5, "10")};
    postReturnDocument(done, inPatient());
    // The counter is read after the first post, so next is the number a refused post would have
    // used up.
    const QString next = gDrug->Drug().Chargeslip().CurrentCreditMemo();
    const int before = scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard"));

    ReturnLines lines{line("0000001", "OME20", 4, 14, "1"), line("0000001", "PAR500", 12, 3.5, "3")};
    const ReturnPostingOutcome out = postReturnDocument(lines, inPatient());
    EXPECT_TRUE(out.documentNumber.isEmpty());
    EXPECT_TRUE(out.posted.isEmpty());
    ASSERT_EQ(out.overdrawn.size(), 1);
    EXPECT_EQ(describeOverdrawn(out.overdrawn), "Line 2: PAR500 of charge slip 0000001 (2 left to return).");
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard")), before);
    EXPECT_EQ(gDrug->Drug().Chargeslip().CurrentCreditMemo(), next) << "no number used up";
}

// Location 999 stocks no item, so the only line is named in notFound and no number is taken.
TEST_F(ReturnPostingTest, AnItemNotFoundAtTheLocationIsLeftOutAndNamed)
{
    ReturnPostingRequest r = inPatient();
    r.locationId = QStringLiteral("999");
    ReturnLines lines{line("0000001", "PAR500", 12, 3.5, "1")};
    const ReturnPostingOutcome none = postReturnDocument(lines, r);
    EXPECT_TRUE(none.documentNumber.isEmpty());
    EXPECT_EQ(none.notFound, QList<int>{1});

    hospital_.sql(QStringLiteral("DELETE FROM Inventory.tbInvent WHERE ItemID = 'OME20' AND LocationID = '20'"));
    lines.push_back(line("0000001", "OME20", 4, 14, "1"));
    const ReturnPostingOutcome some = postReturnDocument(lines, inPatient());
    EXPECT_EQ(some.posted, QList<int>{1});
    EXPECT_EQ(some.notFound, QList<int>{2});
    EXPECT_EQ(memoLines(some.documentNumber), 1);
}

// For an out-patient, the request's room 201 does not reach the stock card and VerifyID stays
// empty. The amount is 2 × 10.8 = 21.6.
TEST_F(ReturnPostingTest, OutPatientLinesAndLateCharges)
{
    hospital_.sql(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET LateCharges = 1"));
    ReturnPostingRequest r = inPatient();
    r.inPatient = false;
    r.hospitalNumber = QStringLiteral("H1001A");
    r.patientId = QString::fromLatin1(kOpd);
    ReturnLines lines{line("0000003", "AMX500", 10, 10.8, "2")};
    const QString number = postReturnDocument(lines, r).documentNumber;
    EXPECT_EQ(scalarText(QStringLiteral("SELECT PatientType || RoomID || '|' || VerifyID || '|' || Amount FROM "
                                        "Inventory.tbInvStockCard WHERE CreditMemoNum = ?"),
                         {number}),
              "OOPD||21.6");
    // The post clears the LateCharges flag that was set to 1 before it.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT LateCharges FROM Patient_Data.tbOutPatient")), 0);
}

// The trigger aborts any update of Remarks on tbPharmaCMPrint. The post throws, and the stock card
// rows, the print rows and the counter move are all undone.
TEST_F(ReturnPostingTest, AnErrorRollsTheWholeDocumentBack)
{
    const QString next = gDrug->Drug().Chargeslip().CurrentCreditMemo();
    // The remarks go last: a failing write there undoes the lines before it.
    hospital_.sql(QStringLiteral("CREATE TRIGGER Inventory.failRemarks BEFORE UPDATE OF Remarks ON tbPharmaCMPrint "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ReturnLines lines{line("0000001", "PAR500", 12, 3.5, "1"), line("0000001", "OME20", 4, 14, "1")};
    EXPECT_ANY_THROW(postReturnDocument(lines, inPatient()));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE CreditMemoNum IS NOT "
                                       "NULL")),
              0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCMPrint")), 0);
    EXPECT_EQ(gDrug->Drug().Chargeslip().CurrentCreditMemo(), next);
}

class TwoWorkstationReturns : public ReturnPostingTest {
protected:
    void SetUp() override
    {
        // useFolder runs before the base SetUp. other_ is opened from hospital_'s connection
        // string for host WS02.
        useFolder();
        ReturnPostingTest::SetUp();
        other_ = db::openConnection(hospital_.connectionString(QStringLiteral("WS02")));
    }
    // Runs body as the other workstation: its connection shared, its components.
    void asOther(const std::function<void()>& body)
    {
        // The second connection and its components stand in only while body runs. Afterwards all
        // three are pointed back at sent_'s connection.
        core::setSharedConnection(other_);
        gDrug->attach(other_);
        gIssuedMedicines->attach(other_);
        body();
        core::setSharedConnection(sent_.connection());
        gDrug->attach(sent_.connection());
        gIssuedMedicines->attach(sent_.connection());
    }
    std::shared_ptr<db::Connection> other_;
};

TEST_F(TwoWorkstationReturns, NeverShareANumberNorCreditALineTwice)
{
    // The other workstation posts first and takes the number shown here. This workstation's later
    // post gets a different number.
    const QString shown = gDrug->Drug().Chargeslip().CurrentCreditMemo();
    // This returns all 12 PAR500 of slip 0000001, so the other workstation's later attempt to
    // return 1 more finds nothing left and is overdrawn.
    ReturnLines mine{line("0000001", "PAR500", 12, 3.5, "12")};
    QString theirs;
    asOther([&] {
        ReturnLines lines{line("0000001", "OME20", 4, 14, "4")};
        theirs = postReturnDocument(lines, inPatient()).documentNumber;
    });
    EXPECT_EQ(theirs, shown);
    const ReturnPostingOutcome out = postReturnDocument(mine, inPatient());
    EXPECT_FALSE(out.documentNumber.isEmpty());
    EXPECT_NE(out.documentNumber, theirs);
    EXPECT_EQ(memoLines(theirs), 1);

    // The same paracetamol again, from the other workstation: nothing left.
    asOther([&] {
        ReturnLines lines{line("0000001", "PAR500", 12, 3.5, "1")};
        EXPECT_EQ(postReturnDocument(lines, inPatient()).overdrawn.size(), 1);
    });
}

// ---- returns announced by a ward

class WardReturnPostingTest : public ReturnsFixture {
protected:
    // This seeds an unposted request row with an empty RecordStatus for patient 24000101 under the
    // given memo.
    void wardLine(const char* memo, const char* slip, const char* item, double issued, double returned, double amount)
    {
        hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, "
                                     "TransDate, HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, "
                                     "Remarks, isPosted) VALUES (?, ?, '', '2024-07-03 09:00:00', 'H24000101', "
                                     "'24000101', 'PC', ?, ?, ?, ?, 'NS001', 'unused', 0)"),
                      {memo, item, slip, issued, returned, amount});
    }
    // The line as the form loads it: credited from what its slip line holds.
    static WardReturnLine ward(const char* slip, const char* item, double issued, double returned)
    {
        // The line is read alone through readSlipLines for kAdm, which fills its price and what
        // its slip still holds.
        WardReturnLine line{QString::fromLatin1(slip), QString::fromLatin1(item), QStringLiteral("ITEM"), issued,
                            returned, QStringLiteral("90"), 0, false};
        WardReturnLines one{line};
        readSlipLines(one, QString::fromLatin1(kAdm));
        return one.front();
    }
    WardReturnRequest request(const char* memo)
    {
        return {QStringLiteral("H24000101"), QString::fromLatin1(kAdm), QString::fromLatin1(memo),
                QStringLiteral("D002"), QStringLiteral("201"), QStringLiteral("unused"),
                QStringLiteral("PH001"), false, {}};
    }
    QString rowsOf(const char* memo)
    {
        // ifnull gives '' when the memo has no rows. Each row reads as ItemID:isPosted followed by
        // RecordStatus, such as PAR500:1C.
        return scalarText(QStringLiteral("SELECT ifnull(group_concat(ItemID || ':' || isPosted || RecordStatus, ','), "
                                         "'') FROM Inventory.tbPharmaCommunication WHERE CreditMemo = ?"),
                          {memo});
    }
};

// While no stock card line uses the ward's number WCM-1, the memo is posted under it. Both request
// rows become 1C, and the stock card carries D002, room 201, shift 1, PH001 as user and host,
// location 20 and the remark.
TEST_F(WardReturnPostingTest, TheWardsMemoNumberIsUsedWhileItIsFree)
{
    wardLine("WCM-1", "0000001", "PAR500", 12, 4, 14);
    wardLine("WCM-1", "0000001", "OME20", 4, 1, 14);
    const QString counter = nextNumber("CreditMemo");
    const WardReturnOutcome out = postWardReturn(
        {ward("0000001", "OME20", 4, 1), ward("0000001", "PAR500", 12, 4)}, request("WCM-1"));
    EXPECT_EQ(out.memo, "WCM-1");
    EXPECT_EQ(out.posted, (QList<int>{1, 2}));
    EXPECT_EQ(rowsOf("WCM-1"), "PAR500:1C,OME20:1C");
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(DoctorID || '|' || RoomID || '|' || Shift || '|' || "
                                        "UserID || '|' || HostID || '|' || LocationID || '|' || Remarks, ',') FROM "
                                        "Inventory.tbInvStockCard WHERE CreditMemoNum = 'WCM-1'")),
              "D002|201|1|PH001|PH001|20|unused,D002|201|1|PH001|PH001|20|unused");
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCMPrint WHERE UserID = 'PH001' AND "
                                       "RefNum = 'WCM-1'")),
              2);
    // Even when the ward's number is used, the credit memo counter advances by exactly one.
    EXPECT_EQ(nextNumber("CreditMemo").toInt(), counter.toInt() + 1) << "the counter still moves on once";

    // The ward's second return under the same memo number gets the next free one.
    wardLine("WCM-1", "0000002", "PAR500", 6, 2, 7);
    // WCM-1 is now taken, so the new memo gets a CM number, and its one request row is filed under
    // that number.
    const WardReturnOutcome again = postWardReturn({ward("0000002", "PAR500", 6, 2)}, request("WCM-1"));
    EXPECT_TRUE(again.memo.startsWith("CM"));
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCommunication WHERE CreditMemo = ?"),
                        {again.memo}),
              1);
}

// Read for all lines at once, each line is priced by its own slip, and only
// by a slip that charged this patient the item.
TEST_F(WardReturnPostingTest, AWardLineIsPricedByTheSlipThatChargedThePatient)
{
    // This row charges PAR500 on slip 0000077 to another patient, 24000102, so it must not price
    // kAdm's line.
    hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, RefNum, Quantity, Amount) "
                                 "VALUES ('24000102', 'PAR500', '0000077', 2, 9)"));
    const WardReturnLine template_{{}, {}, QStringLiteral("ITEM"), 1, 1, QStringLiteral("90"), 0, false};
    WardReturnLines lines;
    // The five lines are: two charged on slip 0000001; "par500 " on slip 0000002, which must still
    // match PAR500; AMX500 on slip 0000009, which charged nothing; and slip 0000077, which belongs
    // to the other patient.
    for (const auto& [slip, item] : {std::pair{"0000001", "PAR500"}, {"0000001", "OME20"}, {"0000002", "par500 "},
                                     {"0000009", "AMX500"}, {"0000077", "PAR500"}}) {
        WardReturnLine line = template_;
        line.chargeSlip = QString::fromLatin1(slip);
        line.itemId = QString::fromLatin1(item);
        lines.push_back(line);
    }
    readSlipLines(lines, QString::fromLatin1(kAdm));
    for (const WardReturnLine& line : lines) {
        SCOPED_TRACE(qPrintable(line.chargeSlip + QLatin1Char(' ') + line.itemId));
        // Only slips 0000001 and 0000002 charged this patient, so every other line is priced at 0.
        const bool charged = line.chargeSlip == QLatin1String("0000001") || line.chargeSlip == QLatin1String("0000002");
        EXPECT_DOUBLE_EQ(line.unitAmount, charged ? unitAmountOfSlip(line.chargeSlip, line.itemId) : 0);
        if (charged) {
            EXPECT_GT(line.unitAmount, 0);
        }
        // Read alone, the line is the same.
        const WardReturnLine alone = ward(qPrintable(line.chargeSlip), qPrintable(line.itemId), 1, 1);
        EXPECT_DOUBLE_EQ(alone.unitAmount, line.unitAmount);
        EXPECT_DOUBLE_EQ(alone.left.quantity, line.left.quantity);
        EXPECT_DOUBLE_EQ(alone.amount, line.amount);
    }
}

// A line no slip of the patient charged cannot be credited: its row stays
// for the ward, as does a line the form did not list.
TEST_F(WardReturnPostingTest, ReturnedAndDroppedLinesLeaveTheRequestAnUnchargedLineStays)
{
    // Four request rows are seeded. The PAR500 row on slip 0000002 will be dropped by the form,
    // and the AMX500 row on slip 0000009 has no charge behind it.
    wardLine("WCM-2", "0000001", "PAR500", 12, 4, 14);
    wardLine("WCM-2", "0000001", "OME20", 4, 1, 14);
    wardLine("WCM-2", "0000002", "PAR500", 6, 2, 7);
    wardLine("WCM-2", "0000009", "AMX500", 2, 1, 0);
    // All the omeprazole of the slip went back on an earlier memo.
    hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, RefNum, Quantity, Amount, "
                                 "SummaryCode, DocumentKind, CreditMemoNum) VALUES ('24000101', 'OME20', '0000001', "
                                 "4, 56, 'PC', 2, 'CM0000001')"));
    // The earlier memo already credited all 4 OME20, so the line comes back marked
    // alreadyReturned.
    const WardReturnLine returned = ward("0000001", "OME20", 4, 1);
    ASSERT_TRUE(returned.alreadyReturned);
    WardReturnRequest r = request("WCM-2");
    r.dropped = {ward("0000002", "PAR500", 6, 2)};
    // A line the ward adds while the form is open was not listed: it stays.
    wardLine("WCM-2", "0000001", "AMX500", 3, 1, 12);

    const WardReturnOutcome out =
        postWardReturn({returned, ward("0000001", "PAR500", 12, 4), ward("0000009", "AMX500", 2, 1)}, r);
    EXPECT_EQ(out.posted, QList<int>{2});
    EXPECT_EQ(out.returned, QList<int>{1});
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT ItemID || ':' || ChargeSlip || ':' "
                                        "|| isPosted || RecordStatus r FROM Inventory.tbPharmaCommunication WHERE "
                                        "CreditMemo = 'WCM-2' ORDER BY ItemID, ChargeSlip)")),
              "AMX500:0000001:0,AMX500:0000009:0,PAR500:0000001:1C");
}

TEST_F(WardReturnPostingTest, ALineTakenMeanwhileRefusesTheWholeReturn)
{
    wardLine("WCM-3", "0000001", "PAR500", 12, 4, 14);
    wardLine("WCM-3", "0000001", "OME20", 4, 1, 14);
    // Another workstation posts the omeprazole line first.
    hospital_.sql(QStringLiteral("UPDATE Inventory.tbPharmaCommunication SET isPosted = 1 WHERE ItemID = 'OME20'"));
    const QString counter = nextNumber("CreditMemo");
    const WardReturnOutcome out =
        postWardReturn({ward("0000001", "PAR500", 12, 4), ward("0000001", "OME20", 4, 1)}, request("WCM-3"));
    EXPECT_TRUE(out.memo.isEmpty());
    ASSERT_EQ(out.refused.size(), 1);
    EXPECT_EQ(describeRefused(out.refused),
              "Line 2: OME20 of charge slip 0000001 is no longer waiting: another workstation posted it, or the ward "
              "withdrew it.");
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE CreditMemoNum IS NOT "
                                       "NULL")),
              0);
    EXPECT_EQ(rowsOf("WCM-3"), "PAR500:0,OME20:1");
    EXPECT_EQ(nextNumber("CreditMemo"), counter);

    // A quantity above what the slip holds (the ward said 20 were issued).
    wardLine("WCM-4", "0000002", "PAR500", 20, 8, 28);
    const WardReturnOutcome over = postWardReturn({ward("0000002", "PAR500", 20, 8)}, request("WCM-4"));
    EXPECT_EQ(describeRefused(over.refused), "Line 1: PAR500 of charge slip 0000002 holds only 6 to return.");
}

} // namespace
