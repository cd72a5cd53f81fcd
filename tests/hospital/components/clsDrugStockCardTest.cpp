// Drug.AppendStockCard per caller family (the slot tables of the posting,
// return and replacement forms): the stock-card line and each effect the
// callers rely on; and the slip counters, also with two workstations.
#include "SiblingComponentDb.h"

#include "hospital/components/clsDrug.h"
#include "platform/vb/AppError.h"
#include "support/HospitalDb.h"

#include <QTemporaryDir>

using hospital::clsDrug;
using hospital::StockCardLine;

namespace {

class clsDrugStockCardTest : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        data().item({"AMX500", "Amoxicillin", "500 mg capsule", "", "ANTI", 12.00, 10.50, 4.10, "", "N", 0, true,
                     {{"20", 500}}});
        data().doctor("D001", "SANTOS", "MARIA");
        sql("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H0009', 'TAN', 'MARK')");
        sql("UPDATE Patient_Data.tbOPDCounter SET LastNumber = 1003");
        drug_ = make<clsDrug>();
    }

    // The fields every charge passes.
    static StockCardLine charge(const QString& patientId, const QString& slip)
    {
        StockCardLine l;
        l.hospitalNumber = QStringLiteral("H0009");
        l.patientId = patientId;
        l.itemId = QStringLiteral("AMX500");
        l.transactionDate = QStringLiteral("07/03/2024 10:15:00");
        l.slip = slip;
        l.quantity = 3;
        l.quantityIssued = 0;
        l.amount = vb::Money::fromDouble(36);
        l.userId = QStringLiteral("PH001");
        l.dosage = QStringLiteral("TID");
        l.doctor = QStringLiteral("D001");
        l.locationId = QStringLiteral("20");
        l.room = QStringLiteral("201");
        l.shift = 1;
        l.hostId = QStringLiteral("WS01");
        return l;
    }

    db::Recordset line(const QString& where)
    {
        db::Recordset rs = sql("SELECT * FROM Inventory.tbInvStockCard WHERE " + where);
        rs.moveFirst();
        return rs;
    }
    int count(const QString& select) { return sql(select).rows()[0][0].toInt(); }

    hospital::DrugObject& drug() { return drug_->Drug(); }
    std::unique_ptr<clsDrug> drug_;
};

TEST_F(clsDrugStockCardTest, WardInPatientLinePostsTheRequestAndLeavesItsPrintRow)
{
    const qint64 request = data().request({"24000101", "AMX500", 3, "I", "2F"});
    StockCardLine l = charge(QStringLiteral("24000101"), QStringLiteral("0000007"));
    l.targetLocationId = QString();
    l.remarks = QStringLiteral("for fever");
    l.requestNumber = QString::number(request);
    l.sourceKind = 1;
    l.slot25 = QStringLiteral("AMX500 ");
    drug().AppendStockCard(l);

    db::Recordset rs = line("RefNum = '0000007'");
    EXPECT_EQ(rs.field("IdNum").toString(), "24000101");
    EXPECT_EQ(rs.field("ItemID").toString(), "AMX500");
    EXPECT_EQ(rs.field("TransDate").toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(10, 15)));
    EXPECT_DOUBLE_EQ(rs.field("Amount").toDouble(), 36);
    EXPECT_DOUBLE_EQ(rs.field("UnitPrice").toDouble(), 12);
    EXPECT_EQ(rs.field("RequestedItemID").toString(), "AMX500");
    EXPECT_TRUE(rs.field("CreditMemoNum").isNull());
    EXPECT_TRUE(rs.field("Discount").isNull());
    EXPECT_TRUE(rs.field("PatientType").isNull()); // omitted stays distinct from ""
    EXPECT_EQ(rs.field("TargetLocationID").toString(), "");
    EXPECT_EQ(rs.field("SummaryCode").toString(), "PH");
    EXPECT_EQ(rs.field("HostID").toString(), "WS01");

    db::Recordset queued = sql("SELECT RecordStatus, ChargeSlip, ProcessBy FROM Station.tbNurseCommunicationFile");
    queued.moveFirst();
    EXPECT_EQ(queued.field(0).toString(), "P");
    EXPECT_EQ(queued.field(1).toString(), "0000007");
    EXPECT_EQ(queued.field(2).toString(), "PH001");

    // The slip prints from the rows under workstation, slip and admission.
    db::Recordset print = sql("SELECT Description, Quantity, Amount, UnitPrice FROM Inventory.tbPharmaChargePrint "
                              "WHERE UserID = 'WS01' AND RefNum = '0000007' AND IdNum = '24000101'");
    ASSERT_EQ(print.recordCount(), 1);
    print.moveFirst();
    EXPECT_EQ(print.field(0).toString(), "Amoxicillin 500 mg capsule");
    EXPECT_DOUBLE_EQ(print.field(2).toDouble(), 36);
    EXPECT_DOUBLE_EQ(print.field(3).toDouble(), 12);
}

TEST_F(clsDrugStockCardTest, ARequestOfAnotherItemOrPatientStaysQueued)
{
    data().item({"SYR5", "Syringe", "5 mL", "", "SUP", 8, 8, 2, "", "3", 0, false, {{"20", 10}}});
    const qint64 syringe = data().request({"24000101", "SYR5", 1, "I", "2F"});
    const qint64 otherPatient = data().request({"24000102", "AMX500", 1, "I", "2F"});
    for (qint64 request : {syringe, otherPatient}) {
        StockCardLine l = charge(QStringLiteral("24000101"), QStringLiteral("0000008"));
        l.requestNumber = QString::number(request);
        l.sourceKind = 1;
        l.slot25 = QStringLiteral("AMX500");
        // A line that takes no request out of the queue is not charged either.
        EXPECT_THROW(drug().AppendStockCard(l), vb::AppError);
    }
    EXPECT_EQ(count("SELECT count(*) FROM Station.tbNurseCommunicationFile WHERE RecordStatus IS NULL "
                    "OR RecordStatus = ''"),
              2);
}

TEST_F(clsDrugStockCardTest, OutPatientLinesLeaveNoChargePrintRows)
{
    // Ward out-patient (slot 25 "0"), manual out-patient and employee lines:
    // the out-patient forms fill their own print rows.
    const qint64 request = data().request({"1001A", "AMX500", 3, "O", "OPD"});
    StockCardLine ward = charge(QStringLiteral("1001A"), QStringLiteral("0000009"));
    ward.room = QStringLiteral("OPD");
    ward.patientType = QStringLiteral("O");
    ward.requestNumber = QString::number(request);
    ward.sourceKind = 1;
    ward.slot25 = QStringLiteral("0");
    ward.issuer = 0;
    drug().AppendStockCard(ward);
    EXPECT_EQ(count("SELECT count(*) FROM Station.tbNurseCommunicationFile WHERE RecordStatus = 'P'"), 1);

    StockCardLine employee = charge(QStringLiteral("1001A"), QStringLiteral("0000010"));
    employee.doctor = QStringLiteral("3001"); // the company account
    employee.room = QStringLiteral("OPD");
    employee.patientType = QStringLiteral("O");
    employee.slot25 = QStringLiteral("1,250.50");
    employee.issuer = 0;
    employee.accountNumber = QStringLiteral("3001");
    drug().AppendStockCard(employee);
    db::Recordset rs = line("RefNum = '0000010'");
    EXPECT_DOUBLE_EQ(rs.field("Discount").toDouble(), 1250.50);
    EXPECT_EQ(rs.field("AccountNum").toString(), "3001");
    EXPECT_TRUE(rs.field("RequestedItemID").isNull());

    EXPECT_EQ(count("SELECT count(*) FROM Inventory.tbPharmaChargePrint"), 0);
}

TEST_F(clsDrugStockCardTest, NewOutPatientGetsOneVisitPerSlip)
{
    for (int i = 0; i < 2; ++i) {
        StockCardLine l = charge(QStringLiteral("NEWOPD"), QStringLiteral("0000011"));
        l.room = QStringLiteral("OPD");
        l.patientType = QStringLiteral("O");
        l.slot25 = QStringLiteral("0");
        l.accountNumber = QString();
        drug().AppendStockCard(l);
    }
    EXPECT_EQ(count("SELECT count(DISTINCT IdNum) FROM Inventory.tbInvStockCard WHERE RefNum = '0000011'"), 1);
    EXPECT_EQ(line("RefNum = '0000011'").field("IdNum").toString(), "1004A");
    db::Recordset visit = sql("SELECT HospNum, DoctorID FROM Patient_Data.tbOutPatient WHERE IDNum = '1004A'");
    ASSERT_EQ(visit.recordCount(), 1);
    visit.moveFirst();
    EXPECT_EQ(visit.field(0).toString(), "H0009");
    EXPECT_EQ(visit.field(1).toString(), "D001");

    StockCardLine next = charge(QStringLiteral("NEWOPD"), QStringLiteral("0000012"));
    next.patientType = QStringLiteral("O");
    drug().AppendStockCard(next);
    EXPECT_EQ(line("RefNum = '0000012'").field("IdNum").toString(), "1005A");
}

TEST_F(clsDrugStockCardTest, UnitDoseLineLeavesItsPrintRow)
{
    StockCardLine l = charge(QStringLiteral("24000101"), QStringLiteral("0000013"));
    l.doctor = QString();
    l.unitDose = QStringLiteral("UD");
    l.remarks = QString();
    l.requestNumber = QString();
    l.sourceKind = 2;
    l.issuer = 0;
    drug().AppendStockCard(l);
    EXPECT_EQ(line("RefNum = '0000013'").field("UnitDoseCode").toString(), "UD");
    EXPECT_EQ(count("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE RefNum = '0000013'"), 1);
}

TEST_F(clsDrugStockCardTest, ReturnsAndAdjustmentsAreKeptUnderTheirDocument)
{
    struct Case {
        const char* patientType; // "" in-patient, "O" out-patient
        int documentKind;
        const char* document;
        bool returned;
    };
    const Case cases[] = {{"", 2, "CM0000004", true}, {"", 3, "AJ0000002", false}, {"O", 2, "CM0000005", true}};
    // The charge they take back, posted before.
    sql("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, RefNum, Quantity, Amount, LocationID) "
        "VALUES ('24000101', 'AMX500', '0000001', 6, 72, '20')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        StockCardLine l = charge(QStringLiteral("24000101"), QStringLiteral("0000001"));
        l.quantity = 2;
        l.quantityIssued = 5;
        l.amount = vb::Money::fromDouble(24);
        l.dosage = QString();
        if (c.returned) {
            l.revenueCode = QStringLiteral("PC");
            l.summaryCode = QStringLiteral("PC");
            l.creditMemoCode = QStringLiteral("C");
        }
        if (*c.patientType)
            l.patientType = QString::fromLatin1(c.patientType);
        l.documentKind = c.documentKind;
        l.slot25 = QString::fromLatin1(c.document) + " ";
        l.issuer = 17;
        drug().AppendStockCard(l);

        db::Recordset rs = line(QStringLiteral("CreditMemoNum = '%1'").arg(QLatin1String(c.document)));
        EXPECT_EQ(rs.field("RefNum").toString(), "0000001");
        EXPECT_EQ(rs.field("SummaryCode").toString(), c.returned ? "PC" : "PH");
        EXPECT_EQ(rs.field("DocumentKind").toInt(), c.documentKind);
        EXPECT_EQ(rs.field("IssuerID").toString(), "17");
        db::Recordset print = sql("SELECT ChargeSlip, QtyIssued, Quantity FROM Inventory.tbPharmaCMPrint "
                                  "WHERE UserID = 'WS01' AND RefNum = ? AND IdNum = '24000101'",
                                  {QString::fromLatin1(c.document)});
        ASSERT_EQ(print.recordCount(), 1);
        print.moveFirst();
        EXPECT_EQ(print.field(0).toString(), "0000001");
        EXPECT_EQ(print.field(1).toInt(), 5);
    }
    EXPECT_EQ(count("SELECT count(*) FROM Inventory.tbPharmaChargePrint"), 0);
}

TEST_F(clsDrugStockCardTest, ReplacementReversalKeepsItsNegativeAmount)
{
    // The receipt line it reverses.
    StockCardLine sale = charge(QStringLiteral("CASH"), QStringLiteral("OR-0001"));
    sale.patientType = QStringLiteral("O");
    drug().AppendStockCard(sale);
    StockCardLine l = charge(QStringLiteral("CASH"), QStringLiteral("OR-0001"));
    l.amount = vb::Money::fromDouble(-36);
    l.quantityIssued = 3;
    l.dosage = QString();
    l.locationId = QStringLiteral("20");
    l.room = QStringLiteral("OPD");
    l.revenueCode = QStringLiteral("PH");
    l.summaryCode = QStringLiteral("PH");
    l.patientType = QStringLiteral("O");
    l.issuer = 0;
    drug().AppendStockCard(l);
    db::Recordset rs = line("RefNum = 'OR-0001' AND Amount < 0");
    EXPECT_DOUBLE_EQ(rs.field("Amount").toDouble(), -36);
    EXPECT_EQ(rs.field("RevenueID").toString(), "PH");
    EXPECT_EQ(count("SELECT count(*) FROM Inventory.tbPharmaChargePrint"), 0);
}

TEST_F(clsDrugStockCardTest, AnOmittedSlotStaysNullWhileAnEmptyOneStaysEmpty)
{
    StockCardLine given = charge(QStringLiteral("24000101"), QStringLiteral("0000021"));
    given.dosage = given.doctor = given.targetLocationId = given.remarks = QString();
    given.issuer = 0;
    drug().AppendStockCard(given);
    StockCardLine omitted = charge(QStringLiteral("24000101"), QStringLiteral("0000022"));
    omitted.patientId.reset();
    omitted.dosage.reset();
    omitted.doctor.reset();
    omitted.remarks.reset();
    drug().AppendStockCard(omitted);

    for (const char* column : {"IdNum", "DosageID", "DoctorID", "TargetLocationID", "Remarks", "IssuerID"}) {
        SCOPED_TRACE(column);
        const QString query = QStringLiteral("SELECT %1 IS NULL FROM Inventory.tbInvStockCard WHERE RefNum = ?")
                                  .arg(QLatin1String(column));
        EXPECT_EQ(sql(query, {"0000021"}).rows()[0][0].toInt(), 0);
        EXPECT_EQ(sql(query, {"0000022"}).rows()[0][0].toInt(), 1);
    }
    // Whole-number slots are kept as numbers, not as their text.
    db::Recordset typed = sql("SELECT typeof(Shift), typeof(IssuerID), Remarks FROM Inventory.tbInvStockCard "
                              "WHERE RefNum = '0000021'");
    EXPECT_EQ(typed.rows()[0][0].toString(), "integer");
    EXPECT_EQ(typed.rows()[0][1].toString(), "integer");
    EXPECT_EQ(typed.rows()[0][2].toString(), "");
}

TEST_F(clsDrugStockCardTest, AFailedLineLeavesNothingAndNamesTheComponent)
{
    const qint64 request = data().request({"24000101", "AMX500", 3, "I", "2F"});
    StockCardLine l = charge(QStringLiteral("24000101"), QStringLiteral("0000014"));
    l.requestNumber = QString::number(request);
    l.sourceKind = 1;
    l.transactionDate = QStringLiteral("not a date");
    try {
        drug().AppendStockCard(l);
        FAIL() << "no error raised";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.source(), "clsDrug.AppendStockCard");
    }
    EXPECT_EQ(count("SELECT count(*) FROM Inventory.tbInvStockCard"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Station.tbNurseCommunicationFile WHERE RecordStatus = 'P'"), 0);
}

TEST_F(clsDrugStockCardTest, ASlipPostedInOneTransactionIsWrittenWholeOrNotAtAll)
{
    {
        db::TransactionScope slip(*db_);
        drug().AppendStockCard(charge(QStringLiteral("24000101"), QStringLiteral("0000015")));
        StockCardLine bad = charge(QStringLiteral("24000101"), QStringLiteral("0000015"));
        bad.transactionDate = QStringLiteral("13/45/2024");
        EXPECT_THROW(drug().AppendStockCard(bad), vb::AppError);
    }
    EXPECT_EQ(count("SELECT count(*) FROM Inventory.tbInvStockCard"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Inventory.tbPharmaChargePrint"), 0);
}

// The counters.

TEST_F(clsDrugStockCardTest, CountersReadWithoutAdvancingAndMoveOnByOne)
{
    auto& slips = drug().Chargeslip();
    EXPECT_EQ(slips.CurrentDispensingChargeSlip(), "0000001");
    EXPECT_EQ(slips.CurrentDispensingChargeSlip(), "0000001");
    slips.UpdateDispensingChargeSlip();
    EXPECT_EQ(slips.CurrentDispensingChargeSlip(), "0000002");
    EXPECT_EQ(slips.CurrentCreditMemo(), "CM0000001");
    slips.UpdateCreditMemo();
    EXPECT_EQ(slips.CurrentCreditMemo(), "CM0000002");
    EXPECT_EQ(slips.CurrentAdjustmentSlip(), "AJ0000001");
    slips.UpdateAdjustmentSlip();
    EXPECT_EQ(slips.CurrentAdjustmentSlip(), "AJ0000002");
}

TEST_F(clsDrugStockCardTest, TakingSkipsNumbersAlreadyOnTheStockCard)
{
    drug().AppendStockCard(charge(QStringLiteral("24000101"), QStringLiteral("0000001")));
    drug().AppendStockCard(charge(QStringLiteral("24000101"), QStringLiteral("0000002")));
    StockCardLine memo = charge(QStringLiteral("24000101"), QStringLiteral("0000001"));
    memo.documentKind = 2;
    memo.slot25 = QStringLiteral("CM0000001");
    drug().AppendStockCard(memo);

    auto& slips = drug().Chargeslip();
    EXPECT_EQ(slips.TakeDispensingChargeSlip(), "0000003");
    EXPECT_EQ(slips.TakeDispensingChargeSlip(), "0000004");
    EXPECT_EQ(slips.CurrentDispensingChargeSlip(), "0000005");
    EXPECT_EQ(slips.TakeCreditMemo(), "CM0000002");
    EXPECT_EQ(slips.TakeAdjustmentSlip(), "AJ0000001");
}

TEST_F(clsDrugStockCardTest, TakingGivesUpAfterABoundOfUsedNumbers)
{
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO Inventory.tbInvStockCard (RefNum, ItemID) SELECT printf('%07d', i), 'AMX500' FROM n");
    try {
        drug().Chargeslip().TakeDispensingChargeSlip();
        FAIL() << "no error raised";
    } catch (const vb::AppError& e) {
        EXPECT_TRUE(e.description().contains("charge slip")) << e.description().toStdString();
    }
    // Nothing was taken: the next reading is where it was.
    EXPECT_EQ(drug().Chargeslip().CurrentDispensingChargeSlip(), "0000001");
}

// Two workstations on one database: a request the first one posted, or one
// the ward cancelled after it was listed, is never posted again.
TEST(clsDrugWardRequests, ARequestNoLongerPendingIsNotPostedAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testsupport::HospitalDb files = testsupport::HospitalDb::inFolder(folder.path());
    files.drug(QStringLiteral("AMX500"), 12);
    files.admit(QStringLiteral("24000101"));
    const qint64 posted = files.wardRequest(QStringLiteral("24000101"), QStringLiteral("AMX500"), 3);
    const qint64 cancelled = files.wardRequest(QStringLiteral("24000101"), QStringLiteral("AMX500"), 1);
    clsDrug one;
    clsDrug two;
    one.attach(db::openConnection(files.connectionString(QStringLiteral("WS01"))));
    two.attach(db::openConnection(files.connectionString(QStringLiteral("WS02"))));
    auto line = [](qint64 request, const char* slip) {
        StockCardLine l;
        l.hospitalNumber = QStringLiteral("H0009");
        l.patientId = QStringLiteral("24000101");
        l.itemId = QStringLiteral("AMX500");
        l.slip = QString::fromLatin1(slip);
        l.quantity = 3;
        l.amount = vb::Money::fromDouble(36);
        l.userId = QStringLiteral("PH001");
        l.requestNumber = QString::number(request);
        l.sourceKind = 1;
        l.slot25 = QStringLiteral("AMX500");
        return l;
    };

    one.Drug().AppendStockCard(line(posted, "0000001"));
    try {
        two.Drug().AppendStockCard(line(posted, "0000002"));
        ADD_FAILURE() << "the second workstation posted the request again";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.number(), hospital::kRequestNotPending);
        EXPECT_TRUE(e.description().contains("already posted by PH001 on charge slip 0000001"))
            << qPrintable(e.description());
    }

    files.sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = 'NS001' "
                             "WHERE RequestNum = ?"),
              {cancelled});
    try {
        one.Drug().AppendStockCard(line(cancelled, "0000003"));
        ADD_FAILURE() << "a request the ward cancelled was posted";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.number(), hospital::kRequestNotPending);
        EXPECT_TRUE(e.description().contains("cancelled by NS001")) << qPrintable(e.description());
    }
    // Only the first posting is on the stock card, with its print row.
    EXPECT_EQ(files.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard")).toInt(), 1);
    EXPECT_EQ(files.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaChargePrint")).toInt(), 1);
}

TEST(clsDrugCounters, TwoWorkstationsNeverTakeTheSameNumber)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testsupport::HospitalDb files = testsupport::HospitalDb::inFolder(folder.path(), true);
    auto first = db::openConnection(files.connectionString(QStringLiteral("WS01")));
    auto second = db::openConnection(files.connectionString(QStringLiteral("WS02")));
    clsDrug one;
    clsDrug two;
    one.attach(first);
    two.attach(second);

    QStringList taken;
    for (int i = 0; i < 5; ++i) {
        taken << one.Drug().Chargeslip().TakeDispensingChargeSlip();
        taken << two.Drug().Chargeslip().TakeDispensingChargeSlip();
        taken << two.Drug().Chargeslip().TakeCreditMemo();
        taken << one.Drug().Chargeslip().TakeCreditMemo();
    }
    taken.removeDuplicates();
    EXPECT_EQ(taken.size(), 20);
    EXPECT_EQ(one.Drug().Chargeslip().CurrentDispensingChargeSlip(), "0000011");
    EXPECT_EQ(two.Drug().Chargeslip().CurrentCreditMemo(), "CM0000011");

    // A take made while the other workstation holds a posting open waits for
    // it and still gets a number of its own.
    {
        db::TransactionScope posting(*first);
        taken << one.Drug().Chargeslip().TakeAdjustmentSlip();
        posting.commit();
    }
    taken << two.Drug().Chargeslip().TakeAdjustmentSlip();
    taken.removeDuplicates();
    EXPECT_EQ(taken.size(), 22);
}

} // namespace
