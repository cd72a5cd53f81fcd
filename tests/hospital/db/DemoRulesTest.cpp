// The demo hospital holds what the rules tied to numeric codes, discount
// classes and card numbers need, asked through the statements the forms send.
#include "hospital/components/TakeHomeSites.h"
#include "platform/vb/Money.h"
#include "support/HospitalDb.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

// Items the entry grids take by number: a typed code or a scanned barcode
// that resolves to a number goes straight to the item, without the drug list.
TEST(HospitalDemoRules, NumberedItemsAreScannedPricedAndStockedAtEveryCounter)
{
    const HospitalDb h = HospitalDb::demo();
    const QString byBarcode = QStringLiteral("Select ItemID from Inventory..tbInvMaster Where Barcode = ?");
    const QString fixedPrice =
        QStringLiteral(" Select isnull(FixedPrice,0) as FixedPrice from Inventory..tbInvent where ItemID = ?");
    struct Case {
        const char* item;
        const char* barcode;
        double fixedPrice;
    };
    for (const Case& c : {Case{"100201", "4800016000169", 0}, Case{"100202", "4800016000176", 0},
                          Case{"100203", "4800016000183", 2.50}}) {
        const QString item = QString::fromLatin1(c.item);
        EXPECT_EQ(h.execute(byBarcode, {QString::fromLatin1(c.barcode)}).field(QStringLiteral("ItemID")).toString(), item);
        EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvent WHERE ItemID = ? "
                                          "AND LocationID IN ('20', '186', '109') AND OnHand > 0"),
                           {item})
                      .toInt(),
                  3)
            << c.item;
        EXPECT_GT(h.scalar(QStringLiteral("SELECT min(SellingPriceIn, SellingPriceOut) FROM Inventory.tbInvMaster "
                                          "WHERE ItemID = ?"),
                           {item})
                      .toDouble(),
                  0)
            << c.item;
        EXPECT_EQ(h.execute(fixedPrice, {item}).field(QStringLiteral("FixedPrice")).toDouble(), c.fixedPrice) << c.item;
    }
    // A readable code's barcode resolves to a code the grids send to the drug list.
    EXPECT_EQ(h.execute(byBarcode, {QStringLiteral("4800016000015")}).field(QStringLiteral("ItemID")).toString(),
              QStringLiteral("PAR500"));
}

// CZ is the cash discount and CF the senior citizen's; picking a class in the
// assessment's class box fills the percent from the class's rate.
TEST(HospitalDemoRules, TheClassBoxOffersCashAndSeniorClassesWithTheirRates)
{
    const HospitalDb h = HospitalDb::demo();
    const db::Recordset classes = h.execute(QStringLiteral(
        "select RevenueID, ItemName from build_File..tbcorevenuecode where lgrp = 'D' and cashieractive = 'Y' "
        "order by itemname"));
    QStringList offered;
    for (long i = 0; i < classes.recordCount(); ++i)
        offered << classes.value(i, 0).toString() + QLatin1Char('-') + classes.value(i, 1).toString();
    EXPECT_EQ(offered, (QStringList{"CZ-CASH DISCOUNT", "EM-EMPLOYEE DISCOUNT", "PW-PERSON WITH DISABILITY",
                                    "CF-SENIOR CITIZENS DISCOUNT"}));

    const QString rate = QStringLiteral(
        "select isnull(rate,0) as rate from build_file..tbcoDiscountRates where discountcode = ? and revenueid = 'PH'");
    const double seniorPercent =
        h.scalar(QStringLiteral("SELECT SeniorCitizen FROM Inventory.tbPharmaDiscountType")).toDouble();
    EXPECT_EQ(h.execute(rate, {QStringLiteral("CF")}).field(QStringLiteral("rate")).toDouble(), seniorPercent);
    EXPECT_EQ(h.execute(rate, {QStringLiteral("CZ")}).field(QStringLiteral("rate")).toDouble(), 5);
}

// The card search takes a text beginning with digits for a card number and
// anything else for the holder's last name.
TEST(HospitalDemoRules, CardsAreFoundByNumberAndByLastName)
{
    const HospitalDb h = HospitalDb::demo();
    const QString byNumber = QStringLiteral(
        "Select DISTINCT isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'') as "
        "[CardHolder Name] , CardNum as Code, isnull(CardTypeID,'') as CardTypeID  From Inventory..tbPharmaCardMaster "
        " Where CardNum = ? Order by 1");
    struct Case {
        const char* number;
        const char* holder;
        int type;
    };
    for (const Case& c : {Case{"1000234501", "VILLANUEVA, CARLO DIZON", 1}, Case{"2000118802", "SANTOS, ANA LOPEZ", 2}}) {
        const db::Recordset found = h.execute(byNumber, {QString::fromLatin1(c.number)});
        ASSERT_EQ(found.recordCount(), 1) << c.number;
        EXPECT_EQ(found.value(0, 0).toString(), QString::fromLatin1(c.holder));
        EXPECT_EQ(found.value(0, 2).toInt(), c.type);
        // The card type has discounts to show.
        EXPECT_GT(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCardDiscount WHERE CardTypeID = ?"),
                           {c.type})
                      .toInt(),
                  0)
            << c.number;
    }
    // The form then loads the picked card by its number and type.
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..Pharma_LoadCardInfo ?, ?"), {QStringLiteral("1000234501"), 1})
                  .field(QStringLiteral("CardTypeName"))
                  .toString(),
              QStringLiteral("Senior Citizen Card"));
}

// Each site's demo holds what the site's own rules act on: a statement that
// finds at least one row where the rule applies.
TEST(HospitalDemoRules, EachSitesRulesHaveDataToActOn)
{
    struct Case {
        const char* site;
        const char* rule;
        const char* finds;
    };
    const Case cases[] = {
        {"HUXA", "a company's patient is charged rate B",
         "SELECT count(*) FROM Inventory.tbInvMaster m JOIN Inventory.tbInvent i ON i.ItemID = m.ItemID "
         "WHERE i.LocationID = '20' AND m.RateB > 0"},
        {"HUXA", "assessments are printed on pre-numbered paper",
         "SELECT count(*) FROM Inventory.tbHospitalInfo WHERE PreNumberAssessment = 1"},
        {"DALVO", "only item 14004's price can be changed",
         "SELECT count(*) FROM Inventory.tbInvent WHERE ItemID = '14004' AND LocationID = '20' AND OnHand > 0"},
        {"OBRIX", "an out-patient of a class I company without out-patient prices pays the in-patient price",
         "SELECT count(*) FROM Patient_Data.tbOutPatient o JOIN Build_File.tbCoCompany c ON c.AccountNum = o.AccountNum "
         "WHERE c.Class = 'I' AND ifnull(c.OutPrice, 0) = 0"},
    };
    for (const Case& c : cases) {
        const HospitalDb h = HospitalDb::demo(QString::fromLatin1(c.site));
        EXPECT_GT(h.scalar(QString::fromLatin1(c.finds)).toInt(), 0) << c.site << ": " << c.rule;
    }
    // At every site the next pre-numbered slip is none a stored assessment has.
    for (const char* site : {"", "HUXA", "KVT"}) {
        const HospitalDb h = HospitalDb::demo(QString::fromLatin1(site));
        const QString next =
            QStringLiteral("PH%1").arg(h.scalar(QStringLiteral("SELECT PreNumberAssessment FROM Billing.tbAssessmentNum"))
                                           .toLongLong(),
                                       8, 10, QLatin1Char('0'));
        EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = ?"), {next}).toInt(),
                  0)
            << site << " " << next.toStdString();
        EXPECT_GT(h.scalar(QStringLiteral("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum < ?"), {next}).toInt(),
                  0);
    }
}

} // namespace

// The ordinary duplicates of the wards' orders are in the demo, where the
// site's pharmacy lists them: a STAT request beside a standing order of the
// item, and (where take-home orders and refills are listed) a take-home order
// cancelled and ordered again, and a take-home order and a refill of the same
// item. No site's demo holds a take-home order its pharmacy does not list,
// and no patient with a discharge notice holds an order no list shows.
TEST(HospitalDemoRules, TheWardsOrdinaryDuplicatesAreThereAndNoNoticeIsHeldByAnUnlistedOrder)
{
    for (const char* site : {"", "ZQ"}) {
        SCOPED_TRACE(site);
        const HospitalDb h = HospitalDb::demo(QString::fromLatin1(site));
        const bool listsTakeHome = hospital::listsTakeHomeOrders(QString::fromLatin1(site));
        EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseCommunicationFile s JOIN "
                                          "Station.tbNurseCommunicationFile o ON o.IDNum = s.IDNum AND o.ItemID = s.ItemID "
                                          "WHERE s.isStat = 1 AND ifnull(o.isStat, 0) = 0 AND ifnull(s.RecordStatus, '') = '' "
                                          "AND ifnull(o.RecordStatus, '') = ''"))
                      .toInt(),
                  1);
        EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseHomeMeds x JOIN Station.tbNurseHomeMeds n "
                                          "ON n.IdNum = x.IdNum AND n.ItemID = x.ItemID AND n.isHomeMed = 1 "
                                          "WHERE x.isHomeMed = 1 AND x.RecordStatus = 'X' AND ifnull(n.RecordStatus, '') = '' "
                                          "AND n.RequestDate > x.RequestDate"))
                      .toInt(),
                  listsTakeHome ? 1 : 0);
        EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseHomeMeds r JOIN Station.tbNurseHomeMeds t "
                                          "ON t.IdNum = r.IdNum AND t.ItemID = r.ItemID AND t.isHomeMed = 1 "
                                          "WHERE r.isHomeMed = 0"))
                      .toInt(),
                  listsTakeHome ? 1 : 0);
        // Only a site with the take-home and refill lists has such orders at all.
        EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseHomeMeds WHERE isHomeMed = 0")).toInt() > 0,
                  listsTakeHome);
        EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseHomeMeds WHERE isHomeMed = 1")).toInt() > 0,
                  listsTakeHome);
        const db::Recordset notices =
            h.sql(QStringLiteral("SELECT IDNum FROM Station.tbNurseDischargeNotice WHERE RevenueID = 'PH'"));
        ASSERT_GT(notices.recordCount(), 0);
        for (const QVariantList& notice : notices.rows()) {
            const QString patient = notice.value(0).toString();
            EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseHomeMeds WHERE IdNum = ? AND "
                                              "ifnull(trim(RecordStatus), '') = '' AND ?2 = 0"),
                               {patient, listsTakeHome ? 1 : 0})
                          .toInt(),
                      0)
                << patient.toStdString();
        }
    }
}

// The demo's money rows are what the program writes: every stock-card and
// assessment line adds up, unit price x quantity - discount = amount, its unit
// price kept to four decimals; the senior's credit advice of OR-0004502
// refunds 10 of the 60 metformin paid 315.00 less 20 % = 252.00, at the 4.20
// a tablet was paid: 42.00.
TEST(HospitalDemoRules, EverySeededMoneyRowIsWhatTheProgramWrites)
{
    const HospitalDb h = HospitalDb::demo();
    const QString notAddingUp = QStringLiteral(
        "SELECT count(*) FROM %1 WHERE UnitPrice IS NOT NULL AND abs(UnitPrice * Quantity - ifnull(Discount, 0) - "
        "Amount) > 0.005 + abs(Quantity) * 0.00005");
    EXPECT_EQ(h.scalar(notAddingUp.arg(QStringLiteral("Inventory.tbInvStockCard"))).toInt(), 0);
    EXPECT_EQ(h.scalar(notAddingUp.arg(QStringLiteral("Billing.tbCashAssessment"))).toInt(), 0);
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE SummaryCode = '*' "
                                      "AND isDiscounted = 1 AND Discount IS NULL"))
                  .toInt(),
              0)
        << "a discounted sale records its discount";
    const db::Recordset advice = h.sql(QStringLiteral(
        "SELECT UnitPrice, Quantity, Amount FROM Billing.tbCashCreditAdvise WHERE ORNumber = 'OR-0004502'"));
    ASSERT_EQ(advice.rows().size(), 1);
    EXPECT_EQ(advice.rows().first(), (QVariantList{4.2, 10.0, 42.0}));

    // Site OBRIX stores the same purchases as its program writes them: a
    // discounted line at its price times its quantity, the discount beside
    // it, each charging what the line above charges.
    const HospitalDb obrix = HospitalDb::demo(QStringLiteral("OBRIX"));
    const QString lines = QStringLiteral("SELECT RefNum, ItemID, UnitPrice, Quantity, ifnull(Discount, 0), Amount "
                                         "FROM Billing.tbCashAssessment ORDER BY AssessmentID");
    const db::Recordset stored = h.sql(lines);
    const db::Recordset atObrix = obrix.sql(lines);
    ASSERT_EQ(atObrix.rows().size(), stored.rows().size());
    int storedBeforeDiscount = 0;
    for (int r = 0; r < stored.rows().size(); ++r) {
        const QVariantList& line = stored.rows()[r];
        const QVariantList& obrixLine = atObrix.rows()[r];
        SCOPED_TRACE((line[0].toString() + u' ' + line[1].toString()).toStdString());
        const vb::Money discount = vb::Money::fromDouble(line[4].toDouble());
        const vb::Money obrixAmount = vb::Money::fromDouble(obrixLine[5].toDouble());
        EXPECT_EQ(obrixLine.mid(0, 5), line.mid(0, 5));
        EXPECT_EQ(obrixAmount - discount, vb::Money::fromDouble(line[5].toDouble()));
        if (!discount.isZero()) {
            EXPECT_EQ(obrixAmount, (vb::Money::fromDouble(line[2].toDouble()) * line[3].toDouble()).cents());
            ++storedBeforeDiscount;
        }
    }
    EXPECT_GT(storedBeforeDiscount, 0);
}
