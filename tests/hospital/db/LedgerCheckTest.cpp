// The audit of a session's books (support/LedgerCheck.h) over small
// hand-made hospitals: each kind of wrong figure a form has left in the
// database before is found, named with its rows, and what is right, or
// written by a test's own builders rather than by the program, is not.
#include "support/HospitalDb.h"
#include "support/LedgerCheck.h"
#include "support/ValuesFitColumns.h"

#include "platform/vb/MsgBox.h"

#include <gtest/gtest.h>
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

    void advice(const QString& number, const QString& receipt, const QString& item, double quantity, double amount,
                const QString& payee = QStringLiteral("DOE, JOHN"))
    {
        h.sql(QStringLiteral("INSERT INTO Billing.tbCashCreditAdvise (RevenueID, ORNumber, AdviseNo, Payee, ItemID, "
                             "UnitPrice, Quantity, Amount, RecordStatus) VALUES ('PH', ?, ?, ?, ?, ?, ?, ?, '')"),
              {receipt, number, payee, item, quantity != 0 ? amount / quantity : 0, quantity, amount});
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
const QString kOrderChanged = QStringLiteral("an order's quantity changed");
const QString kOverIssued = QStringLiteral("a take-home order issued beyond");
const QString kArithmetic = QStringLiteral("unit price x quantity - discount");
const QString kCart = QStringLiteral("posted from the emergency cart");
const QString kStock = QStringLiteral("stock on hand is not");
const QString kBelowZero = QStringLiteral("stock taken below zero");
const QString kWithdrawn = QStringLiteral("a request withdrawn");
const QString kReported = QStringLiteral("\"");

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
             advice(QStringLiteral("PH4"), QStringLiteral("PH00000509"), QStringLiteral("FES325"), 2, 2.67);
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

// A location's stock taken below zero (or further below it) by the program
// needs the over-stock question answered Proceed.
TEST_F(Books, StockGoesBelowZeroOnlyWhenTheOverStockQuestionWasAnsweredProceed)
{
    program([&] { card(QStringLiteral("24000101"), QStringLiteral("0000001"), QStringLiteral("PAR500"), 100, 350); });
    EXPECT_EQ(found(kBelowZero), QStringList()); // down to zero
    program([&] { card(QStringLiteral("24000101"), QStringLiteral("0000002"), QStringLiteral("PAR500"), 4, 14); });
    // A builder's own line is no program's.
    card(QStringLiteral("24000101"), QStringLiteral("0000003"), QStringLiteral("FES325"), 104, 278);
    EXPECT_EQ(found(kBelowZero), QStringList{QStringLiteral("stock taken below zero without the over-stock question "
                                                            "answered Proceed: PAR500 at 20 from 0 to -4")});
    // An answer other than Proceed allows nothing.
    testsupport::noteAnswer(QStringLiteral("Are you sure to cancel the request?"), vb::vbYes);
    EXPECT_EQ(found(kBelowZero).size(), 1);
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

TEST_F(Books, EveryPricedLineMakesItsAmount)
{
    struct Case {
        const char* what;
        double price, quantity, discount, amount;
        bool right;
    };
    const Case cases[] = {
        {"the senior citizen's VAT-free price left after the discount was taken off", 803.57, 1, 0, 900, false},
        {"a discount off the line", 900, 1, 180, 720, true},
        {"a unit price rounded to the money column's four places", 3.3333, 3, 0, 10, true},
        {"a cent off", 3.5, 6, 0, 21.01, false},
        // The VAT taken off the amount but left in the unit price beside
        // the discount: a line that does not add up.
        {"a senior's discount off the amount without its VAT", 3, 4, 2.14, 8.57, false},
        {"a manufacturer's discount with the VAT added back", 3, 10, 2.68, 27, false},
        {"the senior's VAT-free unit price beside the discount", 2.68, 4, 2.14, 8.58, true},
        {"the discount taken twice", 3, 4, 2.14, 6.43, false},
        {"the discounted unit price beside the discount", 4.255, 2, 0.99, 8.51, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.sql(QStringLiteral("SAVEPOINT undo"));
        program([&] {
            h.sql(QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum, ItemID, UnitPrice, Quantity, Discount, "
                                 "Amount) VALUES ('PH21', 'EPO4K', ?, ?, ?, ?)"),
                  {c.price, c.quantity, c.discount, c.amount});
            h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaChargePrint (UserID, RefNum, ItemID, UnitPrice, "
                                 "Quantity, Discount, Amount) VALUES ('WS01', 'PH21', 'EPO4K', ?, ?, ?, ?)"),
                  {c.price, c.quantity, c.discount, c.amount});
            // A receipt line: its discount in the label column.
            h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCashPrint (UserID, ORNumber, ItemID, UnitPrice, "
                                 "Quantity, DiscountLabel, Amount) VALUES ('WS01', 'PH00000509', 'EPO4K', ?, ?, ?, ?)"),
                  {c.price, c.quantity, c.discount, c.amount});
        });
        EXPECT_EQ(found(kArithmetic).size(), c.right ? 0 : 3) << watch->findings().join('\n').toStdString();
        h.sql(QStringLiteral("ROLLBACK TO undo"));
        h.sql(QStringLiteral("RELEASE undo"));
    }
    // A surcharge is a line as any other: one unit at the surcharge, not at
    // the items' price it was figured on.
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
    card(QStringLiteral("24000101"), QStringLiteral("C000002M"), QStringLiteral("PAR500"), 1e20, 9.5e21);
    const QStringList beyond = testsupport::valuesThatDoNotFitTheirColumns(h.connection());
    ASSERT_EQ(beyond.size(), 1) << beyond.join('\n').toStdString();
    EXPECT_TRUE(beyond.first().startsWith(QLatin1String("Inventory.tbInvStockCard.Amount MONEY: 9.5e+21")))
        << beyond.first().toStdString();
}

} // namespace
