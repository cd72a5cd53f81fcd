// Storing an assessment: the values each line stores and prints, the number
// taken from the shared counter, the print rows under one key, pre-printed
// slips, and a failure half-way leaving nothing behind.
#include "LineFigures.h"
#include "assessment/AssessmentRows.h"
#include "assessment/AssessmentSaving.h"
#include "assessment/StandardDiscount.h"
#include "assessment/SurchargeSaving.h"
#include "platform/vb/Conversions.h"
#include "core/SharedConnection.h"
#include "platform/db/Connection.h"
#include "support/HospitalDb.h"
#include "support/SecondSessionBefore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace assessment;
using enum DiscountOption;
using testsupport::HospitalDb;

namespace {

AssessmentLine line(const QString& code, double quantity, double unit, double discount = 0)
{
    AssessmentLine l;
    l.code = code;
    l.description = QStringLiteral("ITEM ") + code;
    l.quantity = LineNumber::plain(quantity);
    l.unitPrice = centsOf(unit);
    l.basePrice = l.unitPrice;
    l.grossAmount = centsOf(quantity * unit);
    l.amount = centsOf(quantity * unit - discount);
    if (discount != 0) {
        l.discountAmount = centsOf(discount);
        l.discountMark = DiscountMark::Discounted;
        l.discountRate = discount * 100 / (quantity * unit); // as the engine worked it
    }
    l.mdrp = LineFlag::No;
    l.seniorDiscountable = LineFlag::Yes;
    return l;
}

RowContext optionLayout(const char* site, DiscountOption option)
{
    RowContext ctx;
    ctx.settings.site = QString::fromLatin1(site);
    ctx.settings.optionPanel = true;
    ctx.settings.cashDiscount = 10;
    ctx.settings.seniorDiscount = 20;
    ctx.settings.employeeDiscount = 5;
    ctx.settings.gsisMember = 15;
    ctx.settings.gsisDependent = 8;
    ctx.choice.option = option;
    return ctx;
}

} // namespace

TEST(StoredRowsTest, DiscountNameAndCodeByOption)
{
    struct Case {
        const char* site;
        DiscountOption option;
        Numbering numbering;
        QString name, code;
    };
    const Case cases[] = {
        {"HUXA", optCash, Numbering::Regular, "CZ-CASH DISCOUNT", "CZ"},
        {"HUXA", optSeniorCitizen, Numbering::Regular, "CF-SENIOR CITIZENS DISCOUNT", "CF"},
        {"HUXA", optEmployee, Numbering::Regular, "EF-EMPLOYEES` DISCOUNT- RANK & FILE", "EF"},
        {"HUXA", optManu, Numbering::Regular, "MA-MANUFACTURER`S DISCOUNT", "MA"},
        {"HUXA", optOthers, Numbering::Regular, " CD-CARD ", "OT"},
        {"HUXA", optManual, Numbering::Regular, "PW-PERSON WITH DISABILITY", "PW"},
        {"HUXA", optNone, Numbering::Regular, "", ""},
        {"KRB", optNone, Numbering::Regular, "", ""},
        {"KRB", optEmployee, Numbering::Regular, "DG-GSIS MEMBER", "DG"},
        {"KRB", optManu, Numbering::Regular, "GG-GSIS DEPENDENT", "GG"},
        {"KRB", optEmployee, Numbering::PreNumbered, "GSIS MEMBER", ""},
        // A pre-printed slip stores the Others type it carries, as a regular save does.
        {"HUXA", optManual, Numbering::PreNumbered, "PW-PERSON WITH DISABILITY", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + optionControlName(c.option).toStdString());
        RowContext ctx = optionLayout(c.site, c.option);
        ctx.numbering = c.numbering;
        ctx.choice.othersText = c.option == optOthers ? QStringLiteral(" CD-CARD ")
                                                      : QStringLiteral(" PW-PERSON WITH DISABILITY ");
        ctx.choice.rateText = QStringLiteral(" 12.50 ");
        AssessmentLines lines;
        lines[1] = line(QStringLiteral("1001"), 2, 50);
        lines[1].cardDiscountPercent = LineNumber::plain(7);
        const QList<StoredRow> rows = storedRows(lines, ctx);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].discountName, c.name);
        EXPECT_EQ(rows[0].discountCode, c.code);
    }
}

// A row stores the rate its line's discount was worked at, whatever the
// option or the card says: the Cards option's lines at the cash rate the
// engine gave them, the card's 20 % kept as the card's value; 0 beside no
// discount (a fixed price the option left whole, the class panel unticked).
TEST(StoredRowsTest, TheRateIsTheOneTheLinesDiscountWasWorkedAt)
{
    AssessmentLines lines;
    lines[1] = line(QStringLiteral("1001"), 13, 8, 5.2);     // 5 % of 104.00
    lines[1].cardDiscountPercent = LineNumber::plain(20);
    lines[2] = line(QStringLiteral("1002"), 7, 3.5, 1.23);   // 5 % of 24.50, to the cent
    lines[2].discountRate = 5;
    lines[3] = line(QStringLiteral("1003"), 3, 2.5);
    lines[3].fixedPrice = LineNumber::plain(2.5);
    lines[3].discountRate = 20; // a rate left from a run that gave it nothing
    RowContext cards = optionLayout("WIRM", optOthers);
    cards.choice.othersText = QStringLiteral("CD-CARD");
    cards.cardNumber = QStringLiteral("1000234501");
    const QList<StoredRow> rows = storedRows(lines, cards);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].rate, "5");
    EXPECT_EQ(rows[0].cardValue, 20);
    EXPECT_EQ(rows[1].rate, "5");
    EXPECT_EQ(rows[2].rate, "0");

    RowContext unticked;
    unticked.settings.site = QStringLiteral("ZEK");
    unticked.typeAVisible = true;
    EXPECT_EQ(storedRows(lines, unticked)[0].rate, "0");
}

// The Cards option (Others at site KVT, which offers no discount type to
// pick) gives the lines the cash discount, a type picked or not: they are
// stored, and the slip names them, under its name. A card's line is the
// card's.
TEST(StoredRowsTest, CardsNameTheCashDiscountTheyGive)
{
    AssessmentLines lines;
    lines[1] = line(QStringLiteral("1001"), 2, 50, 10);
    lines[2] = line(QStringLiteral("1002"), 1, 40);
    lines[2].cardDiscountPercent = LineNumber::plain(7);
    for (const char* site : {"KVT", "WIRM"}) {
        RowContext ctx = optionLayout(site, optOthers);
        ctx.settings.optionPanel = QLatin1String(site) != QLatin1String("KVT");
        ctx.choice.othersText = QStringLiteral(" ");
        for (Numbering numbering : {Numbering::Regular, Numbering::PreNumbered}) {
            SCOPED_TRACE(std::string(site) + (numbering == Numbering::Regular ? "" : " on a pre-printed slip"));
            ctx.numbering = numbering;
            const QList<StoredRow> rows = storedRows(lines, ctx);
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rows[0].discountName, "CZ-CASH DISCOUNT");
            EXPECT_EQ(rows[0].rate, "10");
            EXPECT_EQ(rows[1].discountName, " ");
        }
        EXPECT_EQ(slipDiscountName(ctx.settings, ctx.choice, QStringLiteral("Others")), "CZ-CASH DISCOUNT");
        // A type left picked in the list gives the lines nothing of its own.
        ctx.choice.othersText = QStringLiteral("PW-PERSON WITH DISABILITY");
        EXPECT_EQ(storedRows(lines, ctx)[0].discountName, "CZ-CASH DISCOUNT");
        EXPECT_EQ(slipDiscountName(ctx.settings, ctx.choice, QStringLiteral("Cards")), "CZ-CASH DISCOUNT");
    }
}

TEST(StoredRowsTest, SiteRulesForAmountsPricesAndCards)
{
    AssessmentLines lines;
    lines[1] = line(QStringLiteral("1001"), 3, 10, 3);
    lines[2] = line(QStringLiteral("2002"), 2, 25);
    lines[2].fixedPrice = LineNumber::plain(25);
    lines[3].description = QStringLiteral("no code: not stored");
    lines[4] = line(QStringLiteral("3003"), 1, 40);
    lines[4].manuDiscountAmount = LineNumber::plain(2.5);
    lines[4].cardDiscountPercent = LineNumber::plain(5);
    lines[4].cashPrice = centsOf(38);

    // Site OBRIX stores the amount before the line's discount, the discount
    // beside it: the engine's figures, the charge and the discount it wrote,
    // whatever the price times the quantity makes. A senior's 33 x 15.00
    // without VAT is 441.96, 88.39 off it, 353.57 charged; a price kept at
    // 13.3929 would make 441.97 (and leave 88.40 beside it). Elsewhere the
    // amount after the discount. Amount less discount is the charge
    // everywhere.
    lines[5] = line(QStringLiteral("4004"), 33, 13.3929, 88.39);
    lines[5].unitPrice = LineNumber::price(vb::Money::fromDouble(13.3929));
    lines[5].amount = centsOf(353.57);
    RowContext obrix = optionLayout("OBRIX", optCash);
    const QList<StoredRow> obrixRows = storedRows(lines, obrix);
    ASSERT_EQ(obrixRows.size(), 4);
    EXPECT_EQ(obrixRows[0].amount, vb::Money::fromCents(3000));
    EXPECT_EQ(obrixRows[0].discount, vb::Money::fromCents(300));
    EXPECT_EQ(obrixRows[0].charged, vb::Money::fromCents(2700));
    EXPECT_EQ(obrixRows[0].price, vb::Money::fromCents(1000));
    EXPECT_EQ(obrixRows[0].label, "1001 - ITEM 1001");
    EXPECT_EQ(obrixRows[3].amount, vb::Money::fromCents(44196));
    EXPECT_EQ(obrixRows[3].discount, vb::Money::fromCents(8839));
    EXPECT_EQ(obrixRows[3].charged, vb::Money::fromCents(35357));
    EXPECT_EQ(obrixRows[3].price, vb::Money::fromDouble(13.3929));
    const QList<StoredRow> elsewhere = storedRows(lines, optionLayout("HUXA", optCash));
    EXPECT_EQ(elsewhere[0].amount, vb::Money::fromCents(2700));
    EXPECT_EQ(elsewhere[3].amount, vb::Money::fromCents(35357));
    EXPECT_EQ(elsewhere[3].discount, vb::Money::fromCents(8839));
    EXPECT_EQ(elsewhere[3].price, vb::Money::fromDouble(13.3929));
    EXPECT_EQ(elsewhere[3].printPrice, vb::Money::fromDouble(13.3929));

    // At site KRB a fixed-price line prints its fixed price.
    RowContext krb = optionLayout("KRB", optCash);
    const QList<StoredRow> krbRows = storedRows(lines, krb);
    EXPECT_EQ(krbRows[1].rate, "0");
    EXPECT_EQ(krbRows[1].printRate, 0);
    EXPECT_EQ(krbRows[1].printPrice, vb::Money::fromCents(2500));
    EXPECT_EQ(krbRows[0].rate, "10");
    EXPECT_EQ(krbRows[0].printDiscountType, "CZ");

    // An in-patient senior at site KVT is recorded at the in-patient price.
    lines[1].inPatientPrice = LineNumber::plain(12);
    RowContext kvt = optionLayout("KVT", optSeniorCitizen);
    kvt.inPatient = true;
    EXPECT_EQ(storedRows(lines, kvt)[0].price, vb::Money::fromCents(1200));
    kvt.inPatient = false;
    EXPECT_EQ(storedRows(lines, kvt)[0].price, vb::Money::fromCents(1000));

    RowContext card = optionLayout("HUXA", optManu);
    card.cardNumber = QStringLiteral("C-100");
    card.cardTypeId = QStringLiteral("2");
    const QList<StoredRow> cardRows = storedRows(lines, card);
    EXPECT_EQ(cardRows[2].cardValue, 5);
    EXPECT_EQ(cardRows[2].cardNumber, "C-100");
    EXPECT_EQ(cardRows[2].cardBasePrice, 38);
    EXPECT_EQ(cardRows[0].cardNumber, ""); // no card figure on the line

    RowContext classPanel;
    classPanel.settings.site = QStringLiteral("HUXA");
    classPanel.typeAVisible = true;
    EXPECT_EQ(storedRows(lines, classPanel)[0].discount, vb::Money()); // the Discount box shows unticked
}

// On the class-and-percent panel a line is stored at the percent the engine
// read from the box, which its figures were discounted by: a text the
// percent's rule refuses gave no discount, and stores no rate.
TEST(StoredRowsTest, TheClassPanelStoresThePercentItsLinesWereDiscountedBy)
{
    struct Case {
        const char* percent;
        const char* rate;
    };
    const Case cases[] = {{"10.00", "10"}, {"12.50%", "12.5"}, {"24000098", "0"}, {"12.345", "0"}, {" ", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        AssessmentLines lines;
        lines[1] = line(QStringLiteral("1001"), 2, 50);
        RowContext ctx;
        ctx.settings.site = QStringLiteral("TROQ");
        ctx.typeAVisible = true;
        ctx.choice.typeA = true;
        ctx.choice.percentText = QString::fromLatin1(c.percent);
        computeAllDiscounts(lines, ctx.settings, ctx.choice, {});
        const QList<StoredRow> rows = storedRows(lines, ctx);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].rate, c.rate);
        EXPECT_EQ(rows[0].printRate, vb::val(QString::fromLatin1(c.rate)));
    }
}

// The slip names the discount the lines were given, or none: the options
// the class-and-percent panel hides (Cash after every clearing) name nothing.
TEST(StoredRowsTest, TheSlipNamesTheDiscountGiven)
{
    struct Case {
        bool optionPanel;
        DiscountOption option;
        bool typeA;
        QString caption;
        QString name;
        const char* classText = "CF-SENIOR CITIZENS DISCOUNT";
        const char* percent = "20.00";
    };
    const QString senior = QStringLiteral("CF-SENIOR CITIZENS DISCOUNT");
    const QString disabled = QStringLiteral("PW-Person with Disability");
    const Case cases[] = {
        {false, optCash, true, "Cash", senior},
        {false, optCash, true, "Cash", "12.5% discount", "", "12.50%"},
        {false, optCash, true, "Cash", "None", " ", " "},
        {false, optCash, false, "Cash", "None"},
        {true, optCash, false, "Cash", "Cash"},
        {true, optSeniorCitizen, false, "Senior Citizen", "Senior Citizen"},
        {true, optNone, false, "None", "None"},
        {true, optManual, false, "Others", disabled},
        {true, optOthers, false, "Cards", "CZ-CASH DISCOUNT"}, // the discount it gives, whatever type is picked
    };
    for (const Case& c : cases) {
        RowContext ctx = optionLayout("HUXA", c.option);
        ctx.settings.optionPanel = c.optionPanel;
        ctx.choice.typeA = c.typeA;
        ctx.choice.classText = QString::fromLatin1(c.classText);
        ctx.choice.percentText = QString::fromLatin1(c.percent);
        ctx.choice.othersText = disabled;
        EXPECT_EQ(slipDiscountName(ctx.settings, ctx.choice, c.caption), c.name)
            << c.caption.toStdString() << (c.optionPanel ? " on the option panel" : " on the class panel");
    }
}

class AssessmentSavingTest : public ::testing::Test {
protected:
    void SetUp() override { core::setSharedConnection(h.shared()); }
    void TearDown() override { core::setSharedConnection(nullptr); }

    SaveRequest request(SaveMode mode = SaveMode::Save)
    {
        SaveRequest r;
        r.header.customerName = QStringLiteral("CASH");
        r.header.userId = QStringLiteral("SUP01");
        r.header.printUserId = QStringLiteral("PH001");
        r.header.idNumber = QStringLiteral("ASSESS");
        r.header.hospNum = QStringLiteral("CASH");
        r.header.shift = QStringLiteral("1");
        AssessmentLines lines;
        lines[1] = line(QStringLiteral("1001"), 2, 50, 10);
        lines[2] = line(QStringLiteral("2002"), 1, 30);
        r.rows = storedRows(lines, optionLayout("HUXA", optCash));
        r.mode = mode;
        r.genericOf = [](const QString&) { return QStringLiteral("(GENERIC)"); };
        return r;
    }

    void setCounter(int regular, int preNumber = 0)
    {
        h.sql("UPDATE Billing.tbAssessmentNum SET assessmentnum = ?, PreNumberAssessment = ?", {regular, preNumber});
    }
    qint64 counter(const char* column = "assessmentnum")
    {
        return h.scalar(QStringLiteral("SELECT %1 FROM Billing.tbAssessmentNum").arg(QLatin1String(column))).toLongLong();
    }
    qint64 stored(const QString& refNum)
    {
        return h.scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = ?", {refNum}).toLongLong();
    }
    qint64 printRows(const char* table, const QString& user, const QString& idNum, const QString& refNum)
    {
        return h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.%1 WHERE UserID = ? AND IdNum = ? AND RefNum = ?")
                            .arg(QLatin1String(table)),
                        {user, idNum, refNum})
            .toLongLong();
    }

    HospitalDb h;
};

TEST_F(AssessmentSavingTest, ASaveTakesTheCounterAndStoresEveryLine)
{
    setCounter(41);
    EXPECT_EQ(saveAssessment(request()).refNum, "PH41");
    EXPECT_EQ(counter(), 42);
    EXPECT_EQ(stored("PH41"), 2);
    const db::Recordset rs = h.sql("SELECT userid, IdNum, HospNum, UnitPrice, Discount, Amount, Rate, DiscountName, "
                                   "RevenueID FROM Billing.tbCashAssessment WHERE RefNum = 'PH41' AND ItemID = '1001'");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, 0).toString(), "SUP01"); // the supervisor who signed in
    EXPECT_EQ(rs.value(0, 1).toString(), "ASSESS");
    EXPECT_EQ(rs.value(0, 3).toDouble(), 50);
    EXPECT_EQ(rs.value(0, 4).toDouble(), 10);
    EXPECT_EQ(rs.value(0, 5).toDouble(), 90);
    EXPECT_EQ(rs.value(0, 6).toDouble(), 10);
    EXPECT_EQ(rs.value(0, 7).toString(), "CZ-CASH DISCOUNT");
    EXPECT_EQ(rs.value(0, 8).toString(), "PH");
    EXPECT_EQ(printRows("tbPharmaChargePrint", "PH001", "CASH", "PH41"), 0); // a Save prints nothing
    EXPECT_EQ(saveAssessment(request()).refNum, "PH42");
}

TEST_F(AssessmentSavingTest, ACounterNotStartedContinuesAfterTheStoredNumbers)
{
    setCounter(0);
    for (const char* ref : {"PH17", "SU20", "PHX1"})
        h.sql("INSERT INTO Billing.tbCashAssessment (RefNum, RevenueID) VALUES (?, 'PH')", {QString::fromLatin1(ref)});
    EXPECT_EQ(saveAssessment(request()).refNum, "PH21");
    EXPECT_EQ(counter(), 22);
}

// A surcharge on a counter not started (0 or NULL) is SU1 and leaves the
// counter at 2, whatever higher numbers are stored.
TEST_F(AssessmentSavingTest, ASurchargeOnACounterNotStartedIsNumberOne)
{
    h.sql("INSERT INTO Billing.tbCashAssessment (RefNum, RevenueID) VALUES ('PH17', 'PH')");
    for (const QVariant& start : {QVariant(), QVariant(0)}) {
        SCOPED_TRACE(start.isNull() ? "NULL" : "0");
        h.sql("DELETE FROM Billing.tbCashAssessment WHERE RefNum LIKE 'SU%'");
        h.sql("UPDATE Billing.tbAssessmentNum SET assessmentnum = ?", {start});
        EXPECT_EQ(saveSurcharge(vb::Money::fromCents(10000), 5, vb::Money::fromCents(500), QStringLiteral("PH001")), "SU1");
        EXPECT_EQ(counter(), 2);
    }
}

TEST_F(AssessmentSavingTest, PreviewShowsTheNextNumberAndPrintKeysEveryRowAlike)
{
    setCounter(41);
    SaveRequest preview = request(SaveMode::Preview);
    EXPECT_EQ(saveAssessment(preview).refNum, "PH41");
    EXPECT_EQ(saveAssessment(preview).refNum, "PH41");
    EXPECT_EQ(counter(), 41);
    EXPECT_EQ(stored("PH41"), 0);
    // The second preview replaced the first one's rows.
    EXPECT_EQ(printRows("tbPharmaChargePrintDump", "PH001", "CASH", "PH41"), 2);

    EXPECT_EQ(saveAssessment(request(SaveMode::Print)).refNum, "PH41");
    EXPECT_EQ(counter(), 42);
    // The slip's rows are under the pharmacist, though the supervisor signed the lines.
    EXPECT_EQ(printRows("tbPharmaChargePrint", "PH001", "CASH", "PH41"), 2);
    EXPECT_EQ(h.scalar("SELECT Description FROM Inventory.tbPharmaChargePrint WHERE ItemID = '1001'").toString(),
              "1001 - ITEM 1001 (GENERIC)");
}

// At site KRB a fixed-price line's slip prints its fixed price, in the
// preview as on the printed slip, while the cashier's row keeps the unit
// price the line was sold at: a senior's 2.50 x 3 is 7.50 without its VAT,
// 6.6964, of which 20 % is 1.34 and the rest 5.36.
TEST_F(AssessmentSavingTest, KrbPrintsAFixedPriceLineAtItsFixedPrice)
{
    setCounter(41);
    AssessmentLines lines;
    lines[1] = line(QStringLiteral("1001"), 3, 2.5, 1.34);
    lines[1].fixedPrice = LineNumber::plain(2.5);
    lines[1].unitPrice = LineNumber::price(vb::Money::fromCents(750) / 1.12 / 3.0);
    lines[1].amount = centsOf(5.36);
    for (SaveMode mode : {SaveMode::Preview, SaveMode::Print}) {
        SaveRequest r = request(mode);
        r.rows = storedRows(lines, optionLayout("KRB", optSeniorCitizen));
        saveAssessment(r);
    }
    for (const char* table : {"Inventory.tbPharmaChargePrintDump", "Inventory.tbPharmaChargePrint",
                              "Billing.tbCashAssessment"}) {
        const db::Recordset row = h.sql(
            QStringLiteral("SELECT UnitPrice, Quantity, Discount, Amount FROM %1 WHERE RefNum = 'PH41'")
                .arg(QLatin1String(table)));
        ASSERT_EQ(row.recordCount(), 1) << table;
        const bool cashier = QLatin1String(table) == QLatin1String("Billing.tbCashAssessment");
        EXPECT_EQ(row.value(0, 0).toDouble(), cashier ? 2.2321 : 2.5) << table;
        EXPECT_EQ(row.value(0, 2).toDouble(), 1.34) << table;
        EXPECT_EQ(row.value(0, 3).toDouble(), 5.36) << table;
    }
}

TEST_F(AssessmentSavingTest, AFailureHalfWayLeavesNothingBehind)
{
    setCounter(41);
    SaveRequest failing = request(SaveMode::Print);
    failing.genericOf = [](const QString& code) -> QString {
        if (code == QLatin1String("2002"))
            throw std::runtime_error("connection lost");
        return {};
    };
    EXPECT_THROW(saveAssessment(failing), std::runtime_error);
    EXPECT_EQ(counter(), 41);
    EXPECT_EQ(stored("PH41"), 0);
    EXPECT_EQ(printRows("tbPharmaChargePrint", "PH001", "CASH", "PH41"), 0);
}

TEST_F(AssessmentSavingTest, APrePrintedSlipIsStoredOnceAndTheNextSlipFollowsTheCounter)
{
    setCounter(41, 123);
    SaveRequest slip = request(SaveMode::Print);
    slip.source = NumberSource::SlipInHand;
    slip.slipInHand = QStringLiteral(" PH00000123 ");
    const SavedAssessment saved = saveAssessment(slip);
    EXPECT_EQ(saved.refNum, "PH00000123");
    EXPECT_EQ(saved.nextSlip, "PH00000124");
    EXPECT_EQ(counter("PreNumberAssessment"), 124);
    EXPECT_EQ(counter(), 41);
    EXPECT_TRUE(CheckSlipExists(QStringLiteral("PH00000123")));

    // The same slip again (another workstation got to it first): nothing written.
    EXPECT_THROW(saveAssessment(slip), SlipNumberTaken);
    EXPECT_EQ(stored("PH00000123"), 2);
    EXPECT_EQ(counter("PreNumberAssessment"), 124);

    // A slip box left empty stores nothing under an empty number.
    slip.slipInHand.clear();
    EXPECT_THROW(saveAssessment(slip), std::exception);
    EXPECT_EQ(stored(QString()), 0);
}

TEST_F(AssessmentSavingTest, TheRegularSaveCanTakeThePreNumberedCounter)
{
    setCounter(41, 7);
    SaveRequest r = request(SaveMode::Print);
    r.source = NumberSource::PreNumberCounter;
    EXPECT_EQ(saveAssessment(r).refNum, "PH00000007");
    EXPECT_EQ(counter("PreNumberAssessment"), 8);
}

// A surcharge saved on a second workstation at the moment this one advances
// the shared counter for its assessment: each takes its own number.
TEST(AssessmentNumbers, TwoWorkstationsNeverTakeOneNumber)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HospitalDb files = HospitalDb::inFolder(folder.path(), true);
    files.sql(QStringLiteral("UPDATE Billing.tbAssessmentNum SET assessmentnum = 41"));
    auto second = db::openConnection(files.connectionString(QStringLiteral("WS02")));
    QString surcharge;
    auto first = std::make_shared<SecondSessionBefore>(
        db::openConnection(files.connectionString(QStringLiteral("WS01"))),
        QStringLiteral("Update Billing..tbAssessmentNum"), [&] {
            const auto mine = core::sharedConnection();
            core::setSharedConnection(second);
            surcharge = saveSurcharge(vb::Money::fromCents(10000), 5, vb::Money::fromCents(500), QStringLiteral("PH002"));
            core::setSharedConnection(mine);
        });
    core::setSharedConnection(first);
    SaveRequest r;
    r.header.userId = QStringLiteral("PH001");
    AssessmentLines lines;
    lines[1] = line(QStringLiteral("1001"), 2, 50);
    r.rows = storedRows(lines, optionLayout("HUXA", optCash));
    const QString assessment = saveAssessment(r).refNum;
    core::setSharedConnection(nullptr);

    EXPECT_EQ(surcharge, "SU41");
    EXPECT_EQ(assessment, "PH42");
    EXPECT_EQ(files.scalar(QStringLiteral("SELECT assessmentnum FROM Billing.tbAssessmentNum")).toInt(), 43);
}
