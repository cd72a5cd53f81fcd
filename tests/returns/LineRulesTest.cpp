// The return lines' rules without a grid or a database: blank and complete
// lines, the total, the slip-and-item duplicate, the quantity bound and its
// credit, the save checks in each form's order, and the ward lines' rules.
#include "returns/ReturnCredit.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnSaveChecks.h"
#include "returns/WardReturnLine.h"

#include <gtest/gtest.h>

using namespace returns;

namespace {

ReturnLine picked(const QString& slip, const QString& code, const QString& issued, const QString& unit)
{
    ReturnLine line;
    line.chargeSlip = slip;
    line.code = code;
    line.description = QStringLiteral("ITEM ") + code;
    line.issuedText = issued;
    line.unitAmountText = unit;
    line.stockText = QStringLiteral("100");
    line.priceInText = unit;
    line.amountLeft = (vb::Money::fromDouble(unit.toDouble()) * issued.toDouble()).cents();
    return line;
}

TEST(ReturnLineRules, BlankCompleteAndSaveable)
{
    ReturnLine slipOnly;
    slipOnly.chargeSlip = QStringLiteral("0000001");
    EXPECT_TRUE(isBlank(slipOnly));
    EXPECT_FALSE(canSaveLine(slipOnly));

    ReturnLine line = picked("0000001", "PAR500", "5", "3.5");
    EXPECT_FALSE(isBlank(line));
    EXPECT_FALSE(canSaveLine(line)) << "no quantity yet";
    confirmQuantity(line, QStringLiteral("2"));
    EXPECT_TRUE(canSaveLine(line));
    line.chargeSlip = QStringLiteral("  ");
    EXPECT_FALSE(canSaveLine(line)) << "an item without its slip";

    ReturnLines lines(30);
    EXPECT_FALSE(canSave(lines));
    lines[3] = picked("0000001", "PAR500", "5", "3.5");
    lines[3].quantityText = QStringLiteral("0");
    lines[7] = picked("0000002", "OME20", "4", "14");
    confirmQuantity(lines[7], QStringLiteral("1"));
    EXPECT_TRUE(canSave(lines)) << "one complete line among incomplete ones";
}

// A line's credits add up to its charge, to the cent, however each rounds.
TEST(ReturnLineRules, ACreditIsTheQuantitysShareOfWhatIsLeftOfTheCharge)
{
    const struct {
        const char* what;
        double quantity;
        double unitAmount;
        double held;
        double left;
        double credit;
    } cases[] = {
        // 3 units charged 8.78 (2.9267 a unit), taken back one at a time.
        {"the first of three", 1, 2.9267, 3, 8.78, 2.93},
        {"the second", 1, 2.9267, 2, 5.85, 2.93},
        {"the last takes what is left", 1, 2.9267, 1, 2.92, 2.92},
        {"two at once, then the last", 2, 2.9267, 3, 8.78, 5.85},
        {"the whole line at once", 3, 2.9267, 3, 8.78, 8.78},
        {"never above what is left", 1, 3.5, 4, 2.00, 2.00},
        {"a half unit", 0.5, 3.5, 12, 42, 1.75},
        {"nothing taken back", 0, 3.5, 12, 42, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(creditFor(c.quantity, c.unitAmount, {c.held, vb::Money::fromDouble(c.left)}),
                  vb::Money::fromDouble(c.credit))
            << c.what;

    // The Amount cell shows the credit to the cent, as every money cell.
    ReturnLine line = picked("0000001", "PAR500", "1", "0.25");
    confirmQuantity(line, QStringLiteral("1"));
    EXPECT_EQ(line.amountText, "0.25");
    line.amountLeft = vb::Money();
    confirmQuantity(line, QStringLiteral("1"));
    EXPECT_EQ(line.amountText, "0.00");

    ReturnLines lines(3);
    EXPECT_EQ(totalCharges(lines), "0.00");
    lines[0].amountText = QStringLiteral("10.50");
    lines[2].amountText = QStringLiteral("2");
    EXPECT_EQ(totalCharges(lines), "12.50");
}

TEST(ReturnLineRules, QuantityBoundIsWhatTheSlipHolds)
{
    const ReturnLine line = picked("0000001", "PAR500", "5", "3.5");
    const struct {
        const char* typed;
        QuantityRefusal refusal;
    } cases[] = {
        {"5", QuantityRefusal::None},         {"6", QuantityRefusal::AboveIssued}, {"0", QuantityRefusal::Zero},
        {"", QuantityRefusal::Zero},          {"2.5", QuantityRefusal::None},      {"5.01", QuantityRefusal::AboveIssued},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkQuantity(line, QString::fromLatin1(c.typed)), c.refusal) << c.typed;

    // A line without a picked item holds nothing: any quantity is too much.
    EXPECT_EQ(checkQuantity(ReturnLine{}, QStringLiteral("1")), QuantityRefusal::AboveIssued);

    ReturnLine taken = line;
    confirmQuantity(taken, QStringLiteral("2.5"));
    EXPECT_EQ(taken.quantityText, "2.5");
    EXPECT_EQ(taken.amountText, "8.75");
}

TEST(ReturnLineRules, DrugPositionMatchesSlipAndItem)
{
    ReturnLines lines(4);
    lines[0] = picked("0000001", "PAR500", "5", "3.5");
    lines[2] = picked("0000002", "PAR500", "5", "3.5");
    EXPECT_EQ(drugPosition(lines, QStringLiteral(" PAR500 "), QStringLiteral("0000002 ")), 3);
    EXPECT_EQ(drugPosition(lines, QStringLiteral("PAR500"), QStringLiteral("0000001")), 1);
    EXPECT_EQ(drugPosition(lines, QStringLiteral("PAR500"), QStringLiteral("0000003")), 0);
    EXPECT_EQ(drugPosition(lines, QStringLiteral("par500"), QStringLiteral("0000001")), 0);
}

TEST(ReturnSaveChecks, EachPlanRefusesInItsOrder)
{
    ReturnLines lines(3);
    lines[0] = picked("0000001", "PAR500", "5", "3.5");
    lines[0].quantityText = QStringLiteral("0");
    lines[0].amountText = QStringLiteral(".00");
    ReturnCheckInput input{&lines, QString(), QString()};

    auto first = [&](const QList<ReturnCheck>& plan) {
        const auto refusal = firstRefusal(input, plan);
        return refusal ? refusal->prompt : QString();
    };
    const QString remarks = QStringLiteral("Please enter reason/remarks for returning the Medicine(s).");
    const QString doctor = QStringLiteral("pls add requesting doctor..");
    const QString invalid = QStringLiteral("Pls. correct the invalid row.");
    const QString zero =
        QStringLiteral("Please check the quantity or amount of the entered items. Some entries have zero value!");

    EXPECT_EQ(first(inPatientSaveChecks(QString())), remarks);
    EXPECT_EQ(first(inPatientSaveChecks(QStringLiteral("KRB"))), doctor) << "the site needs no remarks";
    EXPECT_EQ(first(outPatientSaveChecks()), doctor);
    EXPECT_EQ(first(printSaveChecks()), doctor);

    input.remarks = QStringLiteral("   "); // blanks are a reason
    input.doctorCode = QStringLiteral(" ");
    EXPECT_EQ(first(inPatientSaveChecks(QString())), doctor) << "a blank doctor box names no doctor";
    input.doctorCode = QStringLiteral("D001");
    EXPECT_EQ(first(inPatientSaveChecks(QString())), invalid);
    EXPECT_EQ(first(outPatientSaveChecks()), zero);
    EXPECT_EQ(first(printSaveChecks()), zero);

    // A quantity of 0 beside an amount is no invalid line, but a zero value.
    lines[0].amountText = QStringLiteral("7.00");
    EXPECT_EQ(first(inPatientSaveChecks(QString())), zero);
    // A line without an item is not looked at; an empty amount counts as 0.
    lines[0] = ReturnLine{};
    lines[1] = picked("0000002", "OME20", "4", "14");
    lines[1].quantityText = QStringLiteral("1");
    EXPECT_EQ(first(inPatientSaveChecks(QString())), zero);
    confirmQuantity(lines[1], QStringLiteral("1"));
    EXPECT_EQ(first(inPatientSaveChecks(QString())), QString());

    const auto refusal = firstRefusal({&lines, QString(), QStringLiteral("D001")}, outPatientSaveChecks());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, "MESSAGE");
}

TEST(WardReturnLineRules, PostableTotalAndQuantity)
{
    WardReturnLine line{QStringLiteral("0000001"), QStringLiteral("PAR500"), QStringLiteral("PARACETAMOL"), 12, 4,
                        QStringLiteral("90"), 14, false};
    EXPECT_TRUE(isPostableLine(line));
    EXPECT_TRUE(acceptsQuantity(line, 12));
    EXPECT_FALSE(acceptsQuantity(line, 13));
    EXPECT_FALSE(acceptsQuantity(line, 0));

    WardReturnLine unpriced = line;
    unpriced.amount = 0;
    EXPECT_FALSE(isPostableLine(unpriced));
    WardReturnLine noSlip = line;
    noSlip.chargeSlip = QStringLiteral(" ");
    EXPECT_FALSE(isPostableLine(noSlip));

    EXPECT_EQ(wardReturnTotal({line, unpriced, line}), "28.00");
    line.amount = 10.5;
    EXPECT_EQ(wardReturnTotal({line}), "10.50");
    EXPECT_EQ(line.status(), "");
    line.alreadyReturned = true;
    EXPECT_EQ(line.status(), "RETURNED");
}

// A ward line is credited from what its slip line holds; it is returned only
// when the slip charged the item and nothing of it is left.
TEST(WardReturnLineRules, CreditedFromWhatItsSlipLineHolds)
{
    const struct {
        const char* what;
        double unitAmount;
        double held;
        double left;
        double amount;
        bool returned;
    } cases[] = {
        {"an earlier memo took 2 of 12", 3.5, 10, 35, 14, false},
        {"the last 4 take what is left", 3.5, 4, 13.99, 13.99, false},
        {"all went back before", 3.5, 0, 0, 0, true},
        {"the slip charged no such item", 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        WardReturnLine line{QStringLiteral("0000001"), QStringLiteral("PAR500"), QStringLiteral("PARACETAMOL"), 12, 4,
                            QStringLiteral("90"), 0, false};
        line.unitAmount = c.unitAmount;
        creditWardLine(line, {c.held, vb::Money::fromDouble(c.left)});
        EXPECT_DOUBLE_EQ(line.amount, c.amount) << c.what;
        EXPECT_EQ(line.alreadyReturned, c.returned) << c.what;
    }
}

} // namespace
