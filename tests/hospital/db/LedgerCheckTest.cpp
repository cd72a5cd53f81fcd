// The audit of a session's books (support/LedgerCheck.h) over small
// hand-made hospitals: each kind of wrong figure a form has left in the
// database before is found, named with its rows, and what is right, or
// written by a test's own builders rather than by the program, is not.
#include "support/HospitalDb.h"
#include "support/LedgerCheck.h"
#include "support/LedgerIssuers.h"
#include "support/LedgerPrices.h"
#include "support/LedgerPrintedTotals.h"
#include "support/ValuesFitColumns.h"

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <functional>

// Builder rows name their leading fields and keep the defaults of the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using testsupport::HospitalDb;

// A hospital with two admissions and two items, and the watch of its books;
// program() writes as the program does, anything else as a test's builder.
class Books : public ::testing::Test {
protected:
    Books()
    {
        h.drug(QStringLiteral("PAR500"), 3.5, 100);
        h.drug(QStringLiteral("FES325"), 2.67, 100);
        h.admit(QStringLiteral("24000101"));
        h.admit(QStringLiteral("24000105"), QStringLiteral("DELA PAZ"), QStringLiteral("MIGUEL"));
    }

    void program(const std::function<void()>& writes)
    {
        writing = true;
        writes();
        writing = false;
    }

    // A stock-card line: patient, slip, item, quantity, amount, document kind
    // (null for an issue), location and, for a request's line, its number.
    void card(const QString& patient, const QString& slip, const QString& item, double quantity, double amount,
              const QVariant& kind = {}, const QString& location = QStringLiteral("20"),
              const QVariant& request = {}, const QVariant& customer = {})
    {
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, "
                             "DocumentKind, LocationID, RequestNum, SourceKind, CustomerName, TransDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2024-07-03 10:15:00')"),
              {patient, slip, item, quantity, amount, kind, location, request, request.isNull() ? QVariant() : 1,
               customer});
    }

    // A credit advice line: the unit price paid (by default what one unit of
    // the 3 FES325 paid 8.00 was), the quantity and the refund.
    void advice(const QString& number, const QString& receipt, const QString& item, double quantity, double amount,
                const QString& payee = QStringLiteral("DOE, JOHN"), double unitPrice = 2.6667)
    {
        h.sql(QStringLiteral("INSERT INTO Billing.tbCashCreditAdvise (RevenueID, ORNumber, AdviseNo, Payee, ItemID, "
                             "UnitPrice, Quantity, Amount, RecordStatus) VALUES ('PH', ?, ?, ?, ?, ?, ?, ?, '')"),
              {receipt, number, payee, item, unitPrice, quantity, amount});
    }

    // A line a replacement wrote under a receipt: a reversal (negative) or a new line.
    void exchanged(const QString& receipt, const QString& item, double quantity, double amount)
    {
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, RefNum, ItemID, Quantity, "
                             "QtyIssued, Amount, LocationID, RoomID, PatientType, TransDate) VALUES "
                             "('CASH', 'CASH', ?1, ?2, ?3, ?3, ?4, '20', 'OPD', 'O', '2024-07-03 11:00:00')"),
              {receipt, item, quantity, amount});
    }

    // The findings of one rule, known by the start of its text.
    QStringList found(const QString& rule) const
    {
        QStringList out;
        for (const QString& f : watch->findings())
            if (f.startsWith(rule))
                out << f;
        return out;
    }

    HospitalDb h;
    bool writing = false;
    std::unique_ptr<testsupport::LedgerWatch> watch =
        std::make_unique<testsupport::LedgerWatch>(h.shared(), [this] { return writing; });
};

const QString kReturned = QStringLiteral("returned beyond its charge");
const QString kRefunded = QStringLiteral("refunded beyond what was paid");
const QString kPayee = QStringLiteral("a credit advice pays another");
const QString kAdvicePrice = QStringLiteral("a credit advice line is not at the unit price paid");
const QString kOrderChanged = QStringLiteral("an order's quantity changed");
const QString kOverIssued = QStringLiteral("a take-home order issued beyond");
const QString kArithmetic = QStringLiteral("unit price x quantity - discount");
const QString kCart = QStringLiteral("posted from the emergency cart");
const QString kStock = QStringLiteral("stock on hand is not");
const QString kBelowZero = QStringLiteral("stock taken below zero");
const QString kWithdrawn = QStringLiteral("a request withdrawn");
const QString kMarked = QStringLiteral("a request marked issued");
const QString kReported = QStringLiteral("\"");
const QString kTwiceADay = QStringLiteral("a unit dose posted twice on one day");
const QString kClosedBill = QStringLiteral("a charge posted to a bill closed before it");

TEST_F(Books, RightBooksHaveNoFindings)
{
    program([&] {
        card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 6, 21);
        card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 6, 21, 2);
        card(QStringLiteral("CASH"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 3, 8.00, {},
             QStringLiteral("20"), {}, QStringLiteral("DOE, JOHN"));
        advice(QStringLiteral("PH3"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 1, 2.67);
        advice(QStringLiteral("PH4"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 2, 5.33,
               QStringLiteral("doe, john "));
    });
    EXPECT_EQ(watch->findings(), QStringList());
}

// Charge slips and receipts: nothing goes back beyond what was charged or
// paid for it, in quantity or by a cent.
TEST_F(Books, NothingIsReturnedRefundedOrReplacedBeyondItsCharge)
{
    card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 6, 21);
    card(QStringLiteral("CASH"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 3, 8.00, {},
         QStringLiteral("20"), {}, QStringLiteral("DOE, JOHN"));
    struct Case {
        const char* what;
        std::function<void()> writes;
        QString rule;
    };
    const Case cases[] = {
        {"a return and an adjustment above the quantity issued",
         [&] {
             card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 4, 14, 2);
             card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 3, 10.5, 3);
         },
         kReturned},
        {"a return a cent above the amount charged",
         [&] { card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 6, 21.01, 2); },
         kReturned},
        {"an advice refunding the whole line a cent above what was paid",
         [&] { advice(QStringLiteral("PH3"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 3, 8.01); },
         kRefunded},
        {"advices above the quantity paid",
         [&] {
             advice(QStringLiteral("PH3"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 2, 5.33);
             advice(QStringLiteral("PH4"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 2, 5.33);
         },
         kRefunded},
        {"a replacement reversing a line an advice already refunded",
         [&] {
             advice(QStringLiteral("PH3"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 1, 2.67);
             card(QStringLiteral("CASH"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 3, -8.00);
         },
         kRefunded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.sql(QStringLiteral("SAVEPOINT undo"));
        program(c.writes);
        EXPECT_EQ(found(c.rule).size(), 1) << watch->findings().join('\n').toStdString();
        EXPECT_EQ(watch->findings().size(), found(c.rule).size()) << watch->findings().join('\n').toStdString();
        h.sql(QStringLiteral("ROLLBACK TO undo"));
        h.sql(QStringLiteral("RELEASE undo"));
    }
    // Written by a test's own builder, the same return is no finding.
    card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 9, 31.5, 2);
    EXPECT_EQ(found(kReturned), QStringList());
}

TEST_F(Books, ACreditAdvicePaysTheReceiptsCustomer)
{
    card(QStringLiteral("CASH"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 3, 8.00, {},
         QStringLiteral("20"), {}, QStringLiteral("DOE, JOHN"));
    // A replacement's own line carries no name: a blank payee is still not the customer.
    card(QStringLiteral("CASH"), QStringLiteral("PH00000509"), QStringLiteral("MET500"), 1, 4.26, {},
         QStringLiteral("20"), {}, QString());
    program([&] {
        advice(QStringLiteral("PH3"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 1, 2.67, QString());
    });
    ASSERT_EQ(found(kPayee).size(), 1);
    EXPECT_TRUE(found(kPayee).first().contains(QLatin1String("advice PH3 of receipt PH00000509 pays '', the receipt "
                                                             "names DOE, JOHN")))
        << found(kPayee).first().toStdString();
}

// An advice line shows the unit price paid: never the refund over the
// quantity above it, nor a price the refund is not the share of.
TEST_F(Books, ACreditAdviceLineShowsTheUnitPricePaid)
{
    card(QStringLiteral("CASH"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 3, 8.00, {},
         QStringLiteral("20"), {}, QStringLiteral("DOE, JOHN"));
    program([&] {
        advice(QStringLiteral("PH3"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 1, 2.67,
               QStringLiteral("DOE, JOHN"), 2.67);
        advice(QStringLiteral("PH4"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 1, 2.66,
               QStringLiteral("DOE, JOHN"), 2.62);
    });
    const QStringList wrong = found(kAdvicePrice);
    ASSERT_EQ(wrong.size(), 2) << watch->findings().join('\n').toStdString();
    EXPECT_TRUE(wrong[0].endsWith(QLatin1String("refunds 2.67 x 1 = 2.67, one unit was paid 2.6667")))
        << wrong[0].toStdString();
    EXPECT_TRUE(wrong[1].endsWith(QLatin1String("refunds 2.62 x 1 = 2.66, one unit was paid 2.6667")))
        << wrong[1].toStdString();
}

// Two bags paid 104.50 each; a replacement gives one back at today's 110.00
// for both: all 209.00 paid pays for that bag. An advice taking it back at
// 110.00 leaves 99.00 paid on no line; one of 209.01 refunds a cent never
// paid; 209.00 is right.
TEST_F(Books, AfterAnExchangeWhatWasPaidIsWhatIsHeldAndWhatIsRefunded)
{
    h.drug(QStringLiteral("PNSS1L"), 110, 100);
    card(QStringLiteral("CASH"), QStringLiteral("PH00000511"), QStringLiteral("PNSS1L"), 2, 209, {},
         QStringLiteral("20"), {}, QStringLiteral("DOE, JOHN"));
    program([&] {
        exchanged(QStringLiteral("PH00000511"), QStringLiteral("PNSS1L"), 2, -209);
        exchanged(QStringLiteral("PH00000511"), QStringLiteral("PNSS1L"), 1, 110);
    });
    EXPECT_EQ(watch->findings(), QStringList()) << "the exchange itself moves no money";
    const struct {
        double refund;
        QStringList rules;
    } cases[] = {
        {110, {QStringLiteral("paid money on no line"), kAdvicePrice}},
        {209.01, {kRefunded, kAdvicePrice}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refund);
        h.sql(QStringLiteral("SAVEPOINT undo"));
        program([&] {
            advice(QStringLiteral("PH3"), QStringLiteral("PH00000511"), QStringLiteral("PNSS1L"), 1, c.refund,
                   QStringLiteral("DOE, JOHN"), c.refund);
        });
        for (const QString& rule : c.rules)
            EXPECT_EQ(found(rule).size(), 1) << rule.toStdString() << ": " << watch->findings().join('\n').toStdString();
        EXPECT_EQ(watch->findings().size(), c.rules.size()) << watch->findings().join('\n').toStdString();
        h.sql(QStringLiteral("ROLLBACK TO undo"));
        h.sql(QStringLiteral("RELEASE undo"));
    }
    program([&] {
        advice(QStringLiteral("PH3"), QStringLiteral("PH00000511"), QStringLiteral("PNSS1L"), 1, 209,
               QStringLiteral("DOE, JOHN"), 209);
    });
    EXPECT_EQ(watch->findings(), QStringList());
}

// A take-home order of 30: its quantity stays as written, and it is issued
// no more than that unless the pharmacist said to.
TEST_F(Books, ATakeHomeOrderKeepsItsQuantityAndIsNotIssuedBeyondIt)
{
    const qint64 order = h.data().homeMedicine({QStringLiteral("24000101"), QStringLiteral("PAR500"), 30});
    // The issued quantity written into the order, then issued again on it.
    program([&] {
        card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 25, 87.5, {},
             QStringLiteral("20"), QString::number(order));
        h.sql(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET Quantity = 25 WHERE RequestNum = ?"), {order});
        card(QStringLiteral("24000101"), QStringLiteral("0000002"), QStringLiteral("PAR500"), 25, 87.5, {},
             QStringLiteral("20"), QString::number(order));
    });
    ASSERT_EQ(found(kOrderChanged).size(), 1);
    EXPECT_TRUE(found(kOrderChanged).first().endsWith(QLatin1String("for PAR500, 30 -> 25")))
        << found(kOrderChanged).first().toStdString();
    ASSERT_EQ(found(kOverIssued).size(), 1);
    EXPECT_TRUE(found(kOverIssued).first().endsWith(QLatin1String("ordered 30, issued 50")))
        << found(kOverIssued).first().toStdString();

    // Issuing above what is left for refill is the pharmacist's to confirm.
    testsupport::noteAnswer(QStringLiteral("Quantity of item to be dispensed is more than the number of item left for "
                                           "refill. Patient  has 5 item/s left for refill. DO YOU WANT TO CONTINUE?"),
                            vb::vbYes);
    EXPECT_EQ(found(kOverIssued), QStringList());
}

// What the ward asked for stays as it asked, pending or posted: the
// pharmacy's issued quantity goes to the stock card.
TEST_F(Books, AWardRequestKeepsItsQuantity)
{
    const qint64 pending = h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 3);
    const qint64 posted = h.wardRequest(QStringLiteral("24000101"), QStringLiteral("FES325"), 3);
    h.sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = ?"),
          {posted});
    program([&] {
        h.sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET Quantity = 4"));
    });
    ASSERT_EQ(found(kOrderChanged).size(), 2);
    EXPECT_TRUE(found(kOrderChanged).join('|').contains(QStringLiteral("ward request %1 ").arg(pending)));
    EXPECT_TRUE(found(kOrderChanged).join('|').contains(QStringLiteral("ward request %1 ").arg(posted)));
}

// A location's stock of an item taken below zero (or further below it) by
// the program needs the over-stock question answered for that item there.
TEST_F(Books, StockGoesBelowZeroOnlyWhenTheOverStockQuestionWasAnsweredForThatItemThere)
{
    program([&] { card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 100, 350); });
    EXPECT_EQ(found(kBelowZero), QStringList()); // down to zero
    program([&] { card(QStringLiteral("24000101"), QStringLiteral("0000002"), QStringLiteral("PAR500"), 4, 14); });
    // A builder's own line is no program's.
    card(QStringLiteral("24000101"), QStringLiteral("0000003"), QStringLiteral("FES325"), 104, 278);
    const QStringList overdrawn{QStringLiteral("stock taken below zero without the over-stock question answered "
                                               "Proceed for it: PAR500 at 20 from 0 to -4")};
    EXPECT_EQ(found(kBelowZero), overdrawn);
    // An answer other than Proceed allows nothing, nor one about another
    // line's item, or the item at another location.
    testsupport::noteAnswer(QStringLiteral("Are you sure to cancel the request?"), vb::vbYes);
    testsupport::noteStockAllowed(QStringLiteral("FES325"), QStringLiteral("20"));
    testsupport::noteStockAllowed(QStringLiteral("PAR500"), QStringLiteral("109"));
    EXPECT_EQ(found(kBelowZero), overdrawn);
    testsupport::noteStockAllowed(QStringLiteral("PAR500"), QStringLiteral("20"));
    EXPECT_EQ(found(kBelowZero), QStringList());
}

// A ward request or take-home order leaves the queue only as the request of
// a line the pharmacist cancelled.
TEST_F(Books, ARequestIsWithdrawnOnlyWhenItsOwnLineWasCancelled)
{
    const qint64 cancelled = h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 3);
    const qint64 other = h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 2);
    const qint64 order = h.data().homeMedicine({QStringLiteral("24000101"), QStringLiteral("FES325"), 30});
    testsupport::noteCancelledLine(QString::number(cancelled));
    program([&] {
        // Every pending request of the item, as a cancel by item does.
        h.sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'X' WHERE ItemID = 'PAR500'"));
        h.sql(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'X' WHERE RequestNum = ?"), {order});
    });
    EXPECT_EQ(found(kWithdrawn),
              (QStringList{QStringLiteral("a request withdrawn whose line was not cancelled: ward request %1 of "
                                          "24000101 for PAR500")
                               .arg(other),
                           QStringLiteral("a request withdrawn whose line was not cancelled: take-home order %1 of "
                                          "24000101 for FES325")
                               .arg(order)}));
}

// A ward request or take-home order is marked issued (its status, or the
// slip it went on) only by a line posted for it on that slip.
TEST_F(Books, ARequestIsMarkedIssuedOnlyByALinePostedForIt)
{
    const qint64 own = h.data().homeMedicine({QStringLiteral("24000101"), QStringLiteral("PAR500"), 30});
    const qint64 other = h.data().homeMedicine({QStringLiteral("24000101"), QStringLiteral("PAR500"), 10});
    const qint64 ward = h.wardRequest(QStringLiteral("24000101"), QStringLiteral("FES325"), 3);
    program([&] {
        card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 30, 105, {},
             QStringLiteral("20"), QString::number(own));
        // Every order of the item, as a mark by patient and item does.
        h.sql(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'P', ReferenceNum = '0000001' "
                             "WHERE ItemID = 'PAR500'"));
        h.sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P', ChargeSlip = '0000002' "
                             "WHERE RequestNum = ?"),
              {ward});
    });
    EXPECT_EQ(found(kMarked),
              (QStringList{QStringLiteral("a request marked issued with no line posted for it: ward request %1 of "
                                          "24000101 for FES325, now 'P' on slip '0000002'")
                               .arg(ward),
                           QStringLiteral("a request marked issued with no line posted for it: take-home order %1 of "
                                          "24000101 for PAR500, now 'P' on slip '0000001'")
                               .arg(other)}));
}

// A message that reports a change stands on rows the action changed since
// the box before it.
TEST_F(Books, AMessageThatReportsAChangeIsMatchedByTheRowsChanged)
{
    h.sql(QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum, ItemID, Quantity, Amount, ORNumber) "
                         "VALUES ('PH00000001', 'PAR500', 2, 7, NULL), ('PH00000002', 'PAR500', 2, 7, 'OR-1')"));
    const auto revoke = [&](const char* refNum) {
        testsupport::noteAnswer(QStringLiteral("Are you sure to revoke this request?"), vb::vbYes);
        program([&] {
            h.sql(QStringLiteral("UPDATE Billing.tbCashAssessment SET RecordStatus = 'R' WHERE RefNum = ? "
                                 "AND ORNumber IS NULL"),
                  {QString::fromLatin1(refNum)});
        });
        testsupport::noteAnswer(QStringLiteral("Request has been revoked."), vb::vbOK);
    };
    revoke("PH00000001");
    EXPECT_EQ(found(kReported), QStringList());
    revoke("PH00000002"); // paid: the statement changed nothing
    EXPECT_EQ(found(kReported), QStringList{QStringLiteral("\"Request has been revoked.\" said with no assessment "
                                                           "status changed by the action")});
}

// The stock card, line by line as its posting lays it out: the price before
// the line's discount, the discount beside the amount charged; the unit
// price to four decimals, carried over the quantity.
TEST_F(Books, EveryStockCardLineAddsUpAsItsPostingLaysItOut)
{
    const QString kCardRule = QStringLiteral("a stock-card line does not add up");
    struct Case {
        const char* what;
        const char* hospNum;
        const char* summary;
        const char* room;
        QVariant kind;
        double price, quantity;
        QVariant discount;
        double amount;
        bool right;
    };
    const Case cases[] = {
        {"an employee's line at its price before the discount", "H6002", nullptr, "OPD", {}, 9, 20, 18, 162, true},
        {"an employee's line at the price after the discount beside it", "H6002", nullptr, "OPD", {}, 8.1, 20, 18, 162,
         false},
        {"a cash sale at the item's price and the discount that makes it", "CASH", "*", "OP", {}, 10.5, 3, 1.57,
         29.93, true},
        {"a cash sale at the item's price beside the separately rounded discount", "CASH", "*", "OP", {}, 10.5, 3,
         1.58, 29.93, false},
        {"a unit price to four decimals over a thousand units", "H6002", nullptr, "OPD", {}, 0.3333, 1000, {}, 333.33,
         true},
        {"a cent off on one unit", "H6002", nullptr, "OPD", {}, 3.5, 1, {}, 3.51, false},
        {"a replacement's reversal, price and amount negated", "CASH", "PH", "OPD", {}, -104.5, 2, {}, -209, true},
        {"a return at the price charged", "H6002", "PC", "OPD", 2, 3.5, 2, {}, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.sql(QStringLiteral("SAVEPOINT undo"));
        program([&] {
            h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, RefNum, ItemID, Quantity, "
                                 "Amount, UnitPrice, Discount, SummaryCode, RoomID, PatientType, DocumentKind, "
                                 "LocationID, TransDate) VALUES (?, 'X', 'PH21', 'EPO4K', ?, ?, ?, ?, ?, ?, 'O', ?, "
                                 "'99', '2024-07-03 10:00:00')"),
                  {QString::fromLatin1(c.hospNum), c.quantity, c.amount, c.price, c.discount,
                   c.summary ? QVariant(QString::fromLatin1(c.summary)) : QVariant(), QString::fromLatin1(c.room),
                   c.kind});
        });
        EXPECT_EQ(found(kCardRule).size(), c.right ? 0 : 1) << watch->findings().join('\n').toStdString();
        h.sql(QStringLiteral("ROLLBACK TO undo"));
        h.sql(QStringLiteral("RELEASE undo"));
    }
}

// Site KVT's employee discount adds the VAT on what it leaves, a figure of
// its own beside the price and the discount: 125.00 - 10.00 + 13.80 =
// 128.80. Elsewhere such a line is 13.80 off its layout.
TEST_F(Books, AnEmployeesLineAtKvtAddsTheVatOnWhatTheDiscountLeaves)
{
    const QString kCardRule = QStringLiteral("a stock-card line does not add up");
    for (const char* site : {"KVT", "HUXA"}) {
        SCOPED_TRACE(site);
        testsupport::PricedSite priced;
        priced.site = QString::fromLatin1(site);
        priced.vatRate = 12;
        testsupport::setPricedSiteSource([priced] { return priced; });
        h.sql(QStringLiteral("SAVEPOINT undo"));
        program([&] {
            h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, RefNum, ItemID, Quantity, "
                                 "Amount, UnitPrice, Discount, AccountNum, RoomID, PatientType, LocationID, TransDate) "
                                 "VALUES ('H6002', '6002B', 'C000001M', 'EPO4K', 1, 128.8, 125, 10, 'E2001', 'OPD', "
                                 "'O', '99', '2024-07-03 10:00:00')"));
        });
        EXPECT_EQ(found(kCardRule).size(), priced.site == QLatin1String("KVT") ? 0 : 1)
            << watch->findings().join('\n').toStdString();
        h.sql(QStringLiteral("ROLLBACK TO undo"));
        h.sql(QStringLiteral("RELEASE undo"));
    }
    testsupport::setPricedSiteSource({});
}

// A paper prints the price its stored line was charged at: a line charged
// 2.925 x 7 = 20.48 printed at 20.48 / 7 = 2.9257 multiplies out as printed,
// and is still a price nobody charged.
TEST_F(Books, APaperPrintsThePriceItsStoredLineWasChargedAt)
{
    program([&] {
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, UnitPrice, "
                             "Discount, LocationID, TransDate) VALUES ('24000101', '0000001', 'FES325', 7, 20.48, "
                             "2.925, 0, '20', '2024-07-03 10:15:00')"));
    });
    const auto printed = [&](const char* price) {
        report::Report r(report::Template::parse(
            QStringLiteral("[query]\nSELECT 'FES325' AS ItemID, 7 AS Quantity, %1 AS UnitPrice, 0 AS Discount, "
                           "20.48 AS Amount\n[columns]\nCode | ItemID\nQty | Quantity\n"
                           "Unit Price | UnitPrice | 10 | right | price\nDiscount | Discount | 10 | right | #,##0.00\n"
                           "Amount | Amount | 10 | right | #,##0.00\n")
                .arg(QLatin1String(price)),
            QStringLiteral("Slip.rpt")));
        r.run(h.connection());
        report::layout(r); // read as every paper laid out is (support/PaperAudit.h)
    };
    const QString kPrintedPrice = QStringLiteral("a paper prints a price its stored line was not charged at");
    printed("2.925");
    EXPECT_EQ(found(kPrintedPrice), QStringList());
    printed("2.9257"); // it multiplies out as printed
    ASSERT_EQ(found(kPrintedPrice).size(), 1) << watch->findings().join('\n').toStdString();
    EXPECT_TRUE(found(kPrintedPrice).first().contains(QLatin1String("prints 7 x 2.9257 = 20.48")))
        << found(kPrintedPrice).first().toStdString();
    EXPECT_TRUE(found(kPrintedPrice).first().contains(QLatin1String("holds the price 2.925")))
        << found(kPrintedPrice).first().toStdString();
}

// Each line is read in the layout its site stores it in, its unit price
// and discount known to the four decimals of their columns (the site's
// settings: VAT 12 %, senior 20 %, cash 10 %). The right figures are worked
// by hand from each layout's rule.
TEST_F(Books, EveryPricedLineMakesItsAmountInItsLayout)
{
    struct Case {
        const char* what;
        const char* site;
        bool optionPanel, vatExempt;
        const char* discountName;
        double price, quantity, discount, amount;
        bool right;
        const char* idNum = "ASSESS";
        double cardValue = 0;
    };
    const char* const senior = "CF-SENIOR CITIZENS DISCOUNT";
    const char* const manufacturer = "MA-MANUFACTURER`S DISCOUNT";
    const Case cases[] = {
        // Price x quantity less the discount, rounded once to the cent.
        {"a discount off the line", "", false, false, "", 900, 1, 180, 720, true},
        {"a unit price kept to four decimals", "", false, false, "", 3.3333, 3, 0, 10, true},
        {"a cent off", "", false, false, "", 3.5, 6, 0, 21.01, false},
        {"the discount taken twice", "", false, false, "", 3, 4, 2.14, 6.43, false},
        {"a VAT-free price beside the whole price", "", false, false, "", 803.57, 1, 0, 900, false},
        {"part of a cent charged", "", false, false, "", 3.3333, 3, 0, 9.9999, false},
        // The class that takes the VAT off: 3.00 / 1.12 is 2.6786 to four
        // decimals, 300.00 / 1.12 = 267.86 less 20 % (53.57) is 214.29, and
        // 12.00 / 1.12 = 10.71 less 2.14 is 8.57.
        {"the price without VAT kept to four decimals", "ZEK", false, false, senior, 2.6786, 100, 53.57, 214.29,
         true},
        {"the same for four units", "ZEK", false, false, senior, 2.6786, 4, 2.14, 8.57, true},
        {"the price without VAT cut to the cent, the amount made of it", "ZEK", false, false, senior, 2.68, 100, 53.6,
         214.4, false},
        {"the price with its VAT beside the amount without", "ZEK", false, false, senior, 3, 4, 2.14, 8.57, false},
        // An in-patient senior at site KVT is recorded at the in-patient
        // price, the amount without VAT: 12.00 / 1.12 = 10.71 less 2.14.
        {"an in-patient senior at the in-patient price", "KVT", true, true, senior, 3, 4, 2.14, 8.57, true,
         "24000101"},
        {"an in-patient senior a cent off", "KVT", true, true, senior, 3, 4, 2.14, 8.58, false, "24000101"},
        // Site OBRIX: price x quantity to the cent, the discount beside it;
        // the price without VAT to four decimals (45.50 / 13 / 1.12 = 3.125:
        // 40.625 to the cent 40.63, 8.13 off).
        {"price x quantity with the discount beside", "OBRIX", false, false, senior, 2.68, 10, 5.36, 26.8, true},
        {"the amount after the discount", "OBRIX", false, false, senior, 2.68, 10, 5.36, 21.44, false},
        {"a four-decimal price times the quantity to the cent", "OBRIX", false, false, senior, 3.125, 13, 8.13, 40.63,
         true},
        {"part of a cent in the amount", "OBRIX", false, false, senior, 3.125, 13, 8.13, 40.625, false},
        {"a discount below nothing", "OBRIX", false, false, senior, 98.2143, 3, -0.01, 294.64, false},
        // A manufacturer's 10 % of 112.00 / 1.12 = 100.00 is 10.00; the VAT on
        // the 90.00 left is 10.80. The line sells at its price without VAT.
        {"the manufacturer's discount without VAT, the VAT on top", "HUXA", true, false, manufacturer, 100, 1, 10,
         100.8, true, "ASSESS", 10},
        {"the manufacturer's discount with its VAT share", "HUXA", true, false, manufacturer, 100, 1, 11.2, 100.8,
         false, "ASSESS", 10},
        // Site KVT's own engine: 21.00 less 10 % (2.10), the VAT on the 18.90
        // left (2.27) on top.
        {"the VAT on top of what is left", "KVT", false, false, "CZ-CASH DISCOUNT", 3, 7, 2.1, 21.17, true},
        {"the VAT charged in a unit price to the cent", "KVT", false, false, "CZ-CASH DISCOUNT", 3.36, 7, 2.35, 21.17,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::PricedSite site;
        site.site = QString::fromLatin1(c.site);
        site.optionPanel = c.optionPanel;
        site.vatExempt = c.vatExempt;
        site.vatRate = 12;
        site.seniorRate = 20;
        site.cashRate = 10;
        testsupport::setPricedSiteSource([site] { return site; });
        const bool receipt = site.site.isEmpty(); // a cash receipt's line is read as a plain line
        h.sql(QStringLiteral("SAVEPOINT undo"));
        program([&] {
            h.sql(QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum, ItemID, UnitPrice, Quantity, Discount, "
                                 "Amount, DiscountName, Rate, CardValue, IdNum) VALUES ('PH21', 'PAR500', ?, ?, ?, ?, "
                                 "?, 20, ?, ?)"),
                  {c.price, c.quantity, c.discount, c.amount, QString::fromLatin1(c.discountName), c.cardValue,
                   QString::fromLatin1(c.idNum)});
            h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaChargePrint (UserID, RefNum, ItemID, UnitPrice, "
                                 "Quantity, Discount, Amount) VALUES ('WS01', 'PH21', 'PAR500', ?, ?, ?, ?)"),
                  {c.price, c.quantity, c.discount, c.amount});
            if (receipt)
                h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCashPrint (UserID, ORNumber, ItemID, UnitPrice, "
                                     "Quantity, DiscountLabel, Amount) VALUES ('WS01', 'PH00000509', 'PAR500', ?, ?, ?, "
                                     "?)"),
                      {c.price, c.quantity, c.discount, c.amount});
        });
        EXPECT_EQ(found(kArithmetic).size(), c.right ? 0 : receipt ? 3 : 2)
            << watch->findings().join('\n').toStdString();
        h.sql(QStringLiteral("ROLLBACK TO undo"));
        h.sql(QStringLiteral("RELEASE undo"));
    }
    testsupport::setPricedSiteSource({});
    // A surcharge is one unit at the surcharge, not at the items' price it
    // was figured on.
    program([&] {
        h.sql(QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum, ItemID, UnitPrice, Quantity, Rate, Amount) "
                             "VALUES ('SU1', 'SURCHARGE', 25, 1, 10, 25), ('SU2', 'SURCHARGE', 250, 1, 10, 25)"));
    });
    ASSERT_EQ(found(kArithmetic).size(), 1) << watch->findings().join('\n').toStdString();
    EXPECT_TRUE(found(kArithmetic).first().contains(QLatin1String("(SURCHARGE) 250 x 1 - 0")))
        << found(kArithmetic).first().toStdString();
    EXPECT_EQ(watch->findings().size(), 1);
}

TEST_F(Books, TheEmergencyCartServesOnlyItsOwnPatients)
{
    h.data().location(QStringLiteral("117"), QStringLiteral("Emergency Cart"));
    h.data().setHospitalInfo(QStringLiteral("PHECartLocID"), QStringLiteral("117"));
    h.sql(QStringLiteral("UPDATE Patient_Data.tbPatient SET isCashBasis = 1 WHERE IdNum = '24000105'"));
    program([&] {
        card(QStringLiteral("24000105"), QStringLiteral("0000042"), QStringLiteral("PAR500"), 2, 7, {},
             QStringLiteral("117"));
        card(QStringLiteral("24000101"), QStringLiteral("0000043"), QStringLiteral("PAR500"), 2, 7, {},
             QStringLiteral("117"));
        card(QStringLiteral("24000101"), QStringLiteral("0000044"), QStringLiteral("PAR500"), 2, 7);
    });
    EXPECT_EQ(found(kCart), QStringList{QStringLiteral("posted from the emergency cart (117) for a patient it does "
                                                       "not serve: PAR500 on slip 0000043 for 24000101")});
    // A closed bill is the cart's too.
    h.sql(QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = '2024-07-02' WHERE IdNum = '24000101'"));
    EXPECT_EQ(found(kCart), QStringList());
}

TEST_F(Books, StockOnHandIsTheOpeningCountPlusTheCardsMovements)
{
    program([&] { card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 6, 21); });
    EXPECT_EQ(found(kStock), QStringList());
    // A stock that did not move with the line.
    h.sql(QStringLiteral("UPDATE Inventory.tbInvent SET OnHand = 100 WHERE ItemID = 'PAR500' AND LocationID = '20'"));
    EXPECT_EQ(found(kStock), QStringList{QStringLiteral("stock on hand is not the opening count plus the card's "
                                                        "movements: PAR500 at 20 has 100 on hand, opening 100, "
                                                        "movements -6")});
}

// The quantity and amount nobody could have meant are refused by the
// columns they went to.
TEST_F(Books, ANumberBeyondItsColumnIsFound)
{
    // As another program may have left it in the file: this connection
    // refuses such a value itself (8115).
    EXPECT_THROW(card(QStringLiteral("24000101"), QStringLiteral("C000002M"), QStringLiteral("PAR500"), 1e20, 9.5e21),
                 vb::AppError);
    ASSERT_EQ(sqlite3_exec(h.connection().handle(),
                           "INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, TransDate) "
                           "VALUES ('24000101', 'C000002M', 'PAR500', 1e20, 9.5e21, '2024-07-03 10:15:00')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QStringList beyond = testsupport::valuesThatDoNotFitTheirColumns(h.connection());
    ASSERT_EQ(beyond.size(), 1) << beyond.join('\n').toStdString();
    EXPECT_TRUE(beyond.first().startsWith(QLatin1String("Inventory.tbInvStockCard.Amount MONEY: 9.5e+21")))
        << beyond.first().toStdString();
}

} // namespace

namespace {

// A unit dose as the unit-dose save posts it: its slip, time and remark.
void unitDose(HospitalDb& h, const QString& slip, const QString& when, const QString& remarks)
{
    h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, LocationID, "
                         "UnitDoseCode, Remarks, SourceKind, TransDate) VALUES ('24000101', ?, 'PAR500', 4, 14, '20', "
                         "'UD', ?, 2, ?)"),
          {slip, remarks, when});
}

} // namespace

// A unit dose of an order goes out once a day, unless the pharmacist saw
// its "--Issued--" mark and posted it all the same.
TEST_F(Books, AUnitDoseOfAnOrderIsPostedOnceADayUnlessItsIssuedMarkWasSeen)
{
    unitDose(h, QStringLiteral("0000001"), QStringLiteral("2024-07-03 08:00:00"), QString());
    program([&] {
        unitDose(h, QStringLiteral("0000002"), QStringLiteral("2024-07-04 08:00:00"), QString()); // the next day
        unitDose(h, QStringLiteral("0000003"), QStringLiteral("2024-07-04 14:00:00"), QStringLiteral("--Issued--"));
    });
    EXPECT_EQ(watch->findings(), QStringList());
    program([&] { unitDose(h, QStringLiteral("0000004"), QStringLiteral("2024-07-04 16:00:00"), QString()); });
    EXPECT_EQ(found(kTwiceADay),
              QStringList{QStringLiteral("a unit dose posted twice on one day without its issued mark: PAR500 of "
                                         "24000101 on slip 0000004, 2024-07-04")});
}

// A charge on a bill closed before it: never the same day; after a bill
// closed on an earlier day only with a supervisor's sign-in.
TEST_F(Books, NoChargeIsPostedToABillClosedBeforeIt)
{
    h.sql(QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = '2024-07-03 09:00:00' WHERE IdNum = "
                         "'24000101'"));
    program([&] {
        card(QStringLiteral("24000105"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 1, 3.5);
        // The bill's own day, before it closed; and a return after it.
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, "
                             "LocationID, TransDate) VALUES ('24000101', '0000002', 'PAR500', 1, 3.5, '20', "
                             "'2024-07-03 08:59:00')"));
        card(QStringLiteral("24000101"), QStringLiteral("0000002"), QStringLiteral("PAR500"), 1, 3.5, 2);
        // The next day, signed by a supervisor.
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, "
                             "LocationID, VerifyID, TransDate) VALUES ('24000101', '0000003', 'PAR500', 1, 3.5, '20', "
                             "'SUP01', '2024-07-04 10:00:00')"));
    });
    EXPECT_EQ(watch->findings(), QStringList());
    program([&] {
        // After the closing the same day, even signed; the next day unsigned.
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, "
                             "LocationID, VerifyID, TransDate) VALUES ('24000101', '0000004', 'PAR500', 1, 3.5, '20', "
                             "'SUP01', '2024-07-03 10:00:00')"));
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, "
                             "LocationID, TransDate) VALUES ('24000101', '0000005', 'FES325', 1, 2.67, '20', "
                             "'2024-07-04 10:00:00')"));
    });
    const QStringList closed = found(kClosedBill);
    ASSERT_EQ(closed.size(), 2) << watch->findings().join('\n').toStdString();
    EXPECT_TRUE(closed[0].startsWith(QLatin1String("a charge posted to a bill closed before it: PAR500 on slip "
                                                   "0000004 for 24000101")))
        << closed[0].toStdString();
    EXPECT_TRUE(closed[1].contains(QLatin1String("FES325 on slip 0000005"))) << closed[1].toStdString();
}

namespace {

// A paper laid out from rows given as a query's, as the print sink notes
// what it printed.
void printedPaper(const HospitalDb& h, const QString& name, const QString& text)
{
    report::Report r(report::Template::parse(text, name + QStringLiteral(".rpt")));
    r.run(h.connection());
    testsupport::notePrinted(report::layout(r));
}

} // namespace

// The record around the figures on the papers: a slip's "Issued by" is a
// user who posted the lines it prints (by code or name), never the ward's
// nurse nor an empty line; a slip number kept over two sittings (PH001's 6,
// PH003's 4) prints each sitting under its own pharmacist, and a reprint of
// both names both; it lists the 6 its line issued, never another quantity; a
// memo prints as issued what its slip held of the item when the memo took its
// units back (6 issued, 2 returned before: 4); a replacement's line giving 10
// units back for 35.00 never prints as issued stock.
TEST_F(Books, APaperNamesWhoIssuedHowManyAndOfWhatKindAsItsLinesRecord)
{
    h.user(QStringLiteral("PH001"), QStringLiteral("secret1"));
    program([&] {
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, UserID, "
                             "LocationID, TransDate) VALUES ('24000101', '0000036', 'PAR500', 6, 21, 'PH001', '20', "
                             "'2024-07-03 10:15:00')"));
        card(QStringLiteral("24000101"), QStringLiteral("0000036"), QStringLiteral("PAR500"), 2, 7, 2);
        h.sql(QStringLiteral("UPDATE Inventory.tbInvStockCard SET CreditMemoNum = 'CM0000007' WHERE DocumentKind = 2"));
        card(QStringLiteral("24000101"), QStringLiteral("0000036"), QStringLiteral("PAR500"), 1, 3.5, 2);
        h.sql(QStringLiteral("UPDATE Inventory.tbInvStockCard SET CreditMemoNum = 'CM0000008' WHERE DocumentKind = 2 "
                             "AND CreditMemoNum IS NULL"));
        // A cash sale of 10 PAR500 for 35.00, exchanged for 13 FES325.
        card(QStringLiteral("CASH"), QStringLiteral("PH00000509"), QStringLiteral("PAR500"), 10, 35, {},
             QStringLiteral("20"), {}, QStringLiteral("DOE, JOHN"));
        exchanged(QStringLiteral("PH00000509"), QStringLiteral("PAR500"), 10, -35);
        exchanged(QStringLiteral("PH00000509"), QStringLiteral("FES325"), 13, 35);
        // The second sitting of slip 0000036, another pharmacist's.
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, RefNum, ItemID, Quantity, Amount, UserID, "
                             "LocationID, TransDate) VALUES ('24000101', '0000036', 'PAR500', 4, 14, 'PH003', '20', "
                             "'2024-07-03 14:30:00')"));
    });
    // A slip printing lines of the quantities given, each 3.50 a unit.
    const auto slipOf = [&](const char* issuedBy, const QList<int>& quantities) {
        QStringList rows;
        for (int quantity : quantities)
            rows << QStringLiteral("SELECT 'Paracetamol' AS Description, %1 AS Quantity, %2 AS Amount")
                        .arg(quantity)
                        .arg(quantity * 3.5);
        printedPaper(h, QStringLiteral("ChargeSlip"),
                     QStringLiteral("[query]\n%2\n"
                                    "[pageheader]\nleft: Charge Slip No.: 0000036\nleft: Patient: CRUZ, JUAN || right: "
                                    "Adm. No.: 24000101\n[columns]\nDescription | Description\nQty | Quantity\n"
                                    "Amount | Amount | 10 | right | #,##0.00\n[summary]\nleft: Issued by: %1 || right: "
                                    "Encoded by: DELA CRUZ, MARIA\n")
                         .arg(QLatin1String(issuedBy), rows.join(QStringLiteral(" UNION ALL "))));
    };
    const auto slip = [&](const char* issuedBy, int quantity = 6) { slipOf(issuedBy, {quantity}); };
    const auto memo = [&](int issued) {
        printedPaper(h, QStringLiteral("CMSlip"),
                     QStringLiteral("[query]\nSELECT '0000036' AS ChargeSlip, 'Paracetamol' AS Description, %1 AS "
                                    "QtyIssued, 1 AS Quantity, 3.5 AS Amount\n[pageheader]\nleft: CREDIT MEMO No.: "
                                    "CM0000008\nleft: Patient: CRUZ, JUAN || right: Adm. No.: 24000101\n[columns]\n"
                                    "Charge Slip | ChargeSlip\nDescription | Description\nQty Issued | QtyIssued\n"
                                    "Qty Returned | Quantity\nAmount | Amount | 10 | right | #,##0.00\n")
                         .arg(issued));
    };
    const auto distribution = [&](const char* kind, int quantity) {
        printedPaper(h, QStringLiteral("DrugConsumptionReportDWV"),
                     QStringLiteral("[query]\nSELECT 'PH00000509' AS RefNum, 'CASH' AS Patient, '%1' AS Kind, %2 AS "
                                    "Quantity, -35 AS Amount\n[columns]\nRef. No. | RefNum\nPatient | Patient\n"
                                    "Transaction | Kind\nQty | Quantity | 7 | right\nAmount | Amount | 10 | right | "
                                    "#,##0.00\n")
                         .arg(QLatin1String(kind))
                         .arg(quantity));
    };
    const QString kIssuer = QString::fromLatin1(testsupport::kIssuerOffItsLines);
    const QString kHeld = QStringLiteral("a printed memo's issued quantity is not what its slip held");
    const QString kGivenBack = QStringLiteral("a replacement's line giving units back is printed as issued stock");
    const QString kListed = QStringLiteral("a printed slip lists a quantity none of its lines issued");

    slip("PH001");
    slip("DELA CRUZ, MARIA SANTOS");
    slip("PH003", 4);
    slipOf("PH001 / PH003", {6, 4});
    memo(4);
    distribution("Given back", -10);
    EXPECT_EQ(watch->findings().join('\n').toStdString(), "");

    slip("NS001");
    slip("");
    slip("PH001", 5);
    slip("PH001", 4);             // the second sitting's paper under the first one's pharmacist
    slipOf("PH001", {6, 4});      // a reprint of both sittings naming one

    memo(6);
    distribution("Issued", 10);
    const QStringList issuers = found(kIssuer);
    ASSERT_EQ(issuers.size(), 4) << watch->findings().join('\n').toStdString();
    EXPECT_TRUE(issuers[0].contains(QLatin1String("prints \"Issued by: NS001\", its printed lines were posted by PH001")))
        << issuers[0].toStdString();
    EXPECT_TRUE(issuers[2].contains(QLatin1String("prints \"Issued by: PH001\", its printed lines were posted by PH003")))
        << issuers[2].toStdString();
    EXPECT_TRUE(issuers[3].contains(QLatin1String("posted by PH001 and PH003"))) << issuers[3].toStdString();
    ASSERT_EQ(found(kHeld).size(), 1) << watch->findings().join('\n').toStdString();
    EXPECT_TRUE(found(kHeld).first().contains(QLatin1String("prints 6 issued, the slip held 4 when 1 went back")))
        << found(kHeld).first().toStdString();
    ASSERT_EQ(found(kListed).size(), 1) << watch->findings().join('\n').toStdString();
    EXPECT_TRUE(found(kListed).first().contains(QLatin1String("line 1 (Paracetamol) prints 5, its lines issued 6")))
        << found(kListed).first().toStdString();
    const QStringList givenBack = found(kGivenBack);
    ASSERT_EQ(givenBack.size(), 2) << watch->findings().join('\n').toStdString();
    EXPECT_TRUE(givenBack.first().contains(QLatin1String("prints \"Issued\" under \"Transaction\"")))
        << givenBack.first().toStdString();
    EXPECT_TRUE(givenBack.last().contains(QLatin1String("prints \"10\" under \"Qty\""))) << givenBack.last().toStdString();
}
