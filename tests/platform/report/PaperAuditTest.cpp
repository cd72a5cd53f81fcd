// The audit every test program runs over the papers it lays out
// (support/PaperAudit.h), on small papers of its own: a line that does not
// multiply out as printed and a total that is not its printed lines are
// found and named; what adds up, and a paper with nothing to multiply or add,
// is not.
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "support/HospitalDb.h"
#include "support/PaperAudit.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// The papers here are laid out on purpose with faults: the audit every
// test runs is off while they are, and read by hand instead.
class Papers : public ::testing::Test {
protected:

    QStringList faultsOf(const QString& templateText)
    {
        Report r(Template::parse(templateText, QStringLiteral("Paper.rpt")));
        r.run(h.connection());
        return testsupport::paperFaults(r.definition(), layout(r));
    }

    testsupport::HospitalDb h{true};

private:
    testsupport::PapersNotAudited off_;
};

// A credit advice's refund of a unit paid 9.9767 (the share of a discounted
// receipt) and a stock card line that receives nothing and issues 23 at 3.1274.
const QString kLines = QStringLiteral(
    "[query]\nSELECT 'AMX500' AS ItemID, 9.9767 AS UnitPrice, 0 AS Received, 3 AS Issued, 29.93 AS Amount "
    "UNION ALL SELECT 'PAR500', 3.1274, 0, 23, 71.93\n"
    "[columns]\nCode | ItemID\nReceived | Received\nIssued | Issued\n"
    "Unit Price | UnitPrice | 10 | right | %1\nAmount | Amount | 10 | right | #,##0.00\n"
    "[summary]\nright: Total Refund: {sum:Amount}\n");

} // namespace

TEST_F(Papers, ALineMultipliesOutAsItsUnitPricePrints)
{
    // Printed to the cent, 9.98 x 3 is 29.94 and 3.13 x 23 is 71.99.
    const QStringList toTheCent = faultsOf(kLines.arg(QStringLiteral("#,##0.00")));
    ASSERT_EQ(toTheCent.size(), 2) << toTheCent.join(u'\n').toStdString();
    EXPECT_EQ(toTheCent[0], "Paper, line 1 (AMX500): 9.98 x 3 = 29.94, but the paper prints 29.93");
    EXPECT_TRUE(toTheCent[1].startsWith("Paper, line 2 (PAR500): 3.13 x 23 = 71.99")) << toTheCent[1].toStdString();
    // Printed as every paper prints a unit price, both lines multiply out.
    EXPECT_EQ(faultsOf(kLines.arg(QStringLiteral("price"))), QStringList());
}

TEST_F(Papers, ATotalIsTheSumOfItsPrintedLines)
{
    // Each amount holds a half cent the paper rounds up: two printed 1.01
    // under a total of 2.01.
    const QString halves = QStringLiteral(
        "[query]\nSELECT 'A' AS Ward, 'PAR500' AS ItemID, %1 AS Amount UNION ALL SELECT 'A', 'FES325', %1 "
        "UNION ALL SELECT 'B', 'AMX500', 4\n"
        "[columns]\nCode | ItemID\nAmount | Amount | 10 | right | #,##0.00\n"
        "[group]\nby = Ward\nfooter = columns: Ward total || {sum:Amount}\n"
        "[summary]\nright: Total: {sum:Amount}\n");
    EXPECT_EQ(faultsOf(halves.arg(QStringLiteral("1.01"))), QStringList());
    const QStringList faults = faultsOf(halves.arg(QStringLiteral("1.005")));
    EXPECT_EQ(faults, (QStringList{
                          "Paper: \"Ward total 2.01\" prints 2.01, but its Amount lines printed add up to 2.02",
                          "Paper: \"Total: 6.01\" prints 6.01, but its Amount lines printed add up to 6.02",
                      }));
}

TEST_F(Papers, TheOneTotalHandedInIsWhatTheLinesChargeLessTheirDiscounts)
{
    // A slip whose amount is net of the discount beside it, and one whose
    // amount is the price times the quantity, the discount only beside it:
    // its reader adds up the amounts printed, and never sees that discount
    // taken off (a total due of 24.60 under 24.50 and 5.00).
    const QString slip = QStringLiteral(
        "[parameters]\nTOTALDUE : number\n"
        "[query]\nSELECT 'PAR500' AS ItemID, 7 AS Quantity, 3.5 AS UnitPrice, 4.9 AS Discount, %1 AS Amount "
        "UNION ALL SELECT 'FES325', 2, 2.5, 0, 5\n"
        "[columns]\nCode | ItemID\nQty | Quantity\nUnit Price | UnitPrice | 10 | right | price\n"
        "Discount | Discount | 10 | right | #,##0.00\nAmount | Amount | 10 | right | #,##0.00\n"
        "[summary]\nright bold: Total Amount Due: {?TOTALDUE|#,##0.00}\n");
    const auto faultsWithTotal = [&](const QString& amount, double due) {
        Report r(Template::parse(slip.arg(amount), QStringLiteral("Slip.rpt")));
        r.setParameterValue(0, due);
        r.run(h.connection());
        return testsupport::paperFaults(r.definition(), layout(r));
    };
    EXPECT_EQ(faultsWithTotal(QStringLiteral("19.6"), 24.6), QStringList());
    EXPECT_EQ(faultsWithTotal(QStringLiteral("24.5"), 29.5), QStringList());
    EXPECT_EQ(faultsWithTotal(QStringLiteral("24.5"), 24.6),
              QStringList{"Slip: \"Total Amount Due: 24.60\" prints 24.60, but its printed lines charge 29.50"});
}

TEST_F(Papers, APaperWithoutPricesOrTotalsHasNothingToRead)
{
    // Quantities and amounts that do not multiply (a census of what was
    // issued, priced elsewhere), with no total: nothing to check.
    EXPECT_EQ(faultsOf(QStringLiteral("[query]\nSELECT 'PAR500' AS ItemID, 3 AS Quantity, 10 AS Amount\n"
                                      "[columns]\nCode | ItemID\nQty | Quantity\nAmount | Amount | 10 | right | #,##0.00\n")),
              QStringList());
}

TEST_F(Papers, AVatPrintedBesideALineIsAddedToWhatTheDiscountLeaves)
{
    // 125.00 less 10.00 and the 13.80 VAT on what is left is 128.80; a VAT
    // the paper does not print leaves the line 13.80 short.
    const QString slip = QStringLiteral(
        "[query]\nSELECT 'CEF750' AS ItemID, 1 AS Quantity, 125 AS UnitPrice, 10 AS Discount, %1 AS Vat, "
        "128.8 AS Amount\n"
        "[columns]\nCode | ItemID\nQty | Quantity\nUnit Price | UnitPrice | 10 | right | price\n"
        "Discount | Discount | 10 | right | #,##0.00\nVAT | Vat | 10 | right | #,##0.00\n"
        "Amount | Amount | 10 | right | #,##0.00\n");
    EXPECT_EQ(faultsOf(slip.arg(QStringLiteral("13.8"))), QStringList());
    EXPECT_EQ(faultsOf(slip.arg(QStringLiteral("NULL"))),
              QStringList{"Paper, line 1 (CEF750): 125.00 x 1 = 125.00 (115.00 less the discount 10.00), but the paper "
                          "prints 128.80"});
}
