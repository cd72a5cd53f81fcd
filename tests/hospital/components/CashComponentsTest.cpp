// The cash sale's report date and number counters.
#include "SiblingComponentDb.h"

#include "hospital/components/CashComponents.h"
#include "hospital/components/ComponentFactory.h"

using namespace hospital;

namespace {

// Fixture that opens one CashNumbers component per test and seeds the stock card and cash stock
// card with slips and invoices already used.
class CashComponentsTest : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        numbers_ = make<CashNumbers>();
    }

    std::tuple<double, double, double> numbers()
    {
        // GetNumbers is called before reading, so each tuple shows the counters as stored, in the
        // order cash, drug, non-drug.
        numbers_->GetNumbers();
        return {numbers_->CashNumber(), numbers_->DrugNumber(), numbers_->NonDrugNumber()};
    }

    // A line of a saved sale: on the stock card, its slip marked used in the cash stock card.
    void saleLine(const QString& slip, const QString& invoice)
    {
        sql("INSERT INTO Inventory.tbInvStockCard (RefNum, ItemID, InvoiceNum) VALUES (?, 'PAR500', ?)", {slip, invoice});
        // A saved sale line also marks its slip in the cash stock card, so both tables hold it.
        usedSlip(slip);
    }
    // A cash slip another program of the hospital used.
    void usedSlip(const QString& slip)
    {
        sql("INSERT INTO Inventory.tbPharmaCashStockCard (CISlip, ItemID) VALUES (?, 'PAR500')", {slip});
    }

    std::unique_ptr<CashNumbers> numbers_;
};

TEST_F(CashComponentsTest, ReportDateIsTheServersDate)
{
    auto date = make<CashDate>();
    date->GetReportStatus();
    EXPECT_EQ(date->ReportDate(), QDate(2024, 7, 3));
}

TEST_F(CashComponentsTest, EachKindMovesItsCounters)
{
    EXPECT_EQ(numbers(), std::make_tuple(1.0, 1.0, 1.0));
    EXPECT_EQ(CashNumbers::slipText(1), "PH00000001");
    // Kind 1 moves cash and drug (1,1,1 to 2,2,1), kind 2 moves cash and non-drug (to 3,2,2), kind
    // 4 moves only cash (to 4,2,2) and kind 3 moves none.
    numbers_->UpdateCashNumbers(1);
    EXPECT_EQ(numbers(), std::make_tuple(2.0, 2.0, 1.0));
    numbers_->UpdateCashNumbers(2);
    EXPECT_EQ(numbers(), std::make_tuple(3.0, 2.0, 2.0));
    numbers_->UpdateCashNumbers(4);
    EXPECT_EQ(numbers(), std::make_tuple(4.0, 2.0, 2.0));
    numbers_->UpdateCashNumbers(3);
    EXPECT_EQ(numbers(), std::make_tuple(4.0, 2.0, 2.0));
}

TEST_F(CashComponentsTest, ClearingMovesPastNumbersASaleUsed)
{
    saleLine(QStringLiteral("PH00000001"), QStringLiteral("PH1"));
    saleLine(QStringLiteral("PH00000002"), QStringLiteral("PH2"));
    // Slips 1 and 2 are both used, so cash and drug move past them to 3 while non-drug stays at 1.
    numbers_->UpdateNumberGroup(QStringLiteral("PH00000001"), QStringLiteral("PH1"), QStringLiteral("SC1"),
                                QStringLiteral("07/03/2024"));
    EXPECT_EQ(numbers(), std::make_tuple(3.0, 3.0, 1.0));
    // Numbers not yet used stay where they are.
    numbers_->UpdateNumberGroup(QStringLiteral("PH00000003"), QStringLiteral("PH3"), QStringLiteral("SC1"),
                                QStringLiteral("07/03/2024"));
    EXPECT_EQ(numbers(), std::make_tuple(3.0, 3.0, 1.0));
}

TEST_F(CashComponentsTest, TakingHandsOutEachNumberOnce)
{
    saleLine(QStringLiteral("PH00000001"), QStringLiteral("SC1"));
    usedSlip(QStringLiteral("PH00000003"));
    // Slip 1 is on a sale line, so 2 comes first; 3 sits in the cash stock card, so the next is 4.
    EXPECT_EQ(numbers_->TakeCashSlip(), "PH00000002");
    EXPECT_EQ(numbers_->TakeCashSlip(), "PH00000004") << "a slip the cash stock card holds is never handed out";
    // Only SC1 is used as an invoice, so the drug invoice starts at PH1 and the non-drug one skips
    // to SC2.
    EXPECT_EQ(numbers_->TakeDrugInvoice(), "PH1");
    EXPECT_EQ(numbers_->TakeNonDrugInvoice(), "SC2");
    // Each take leaves its counter one past what it handed out.
    EXPECT_EQ(numbers(), std::make_tuple(5.0, 2.0, 3.0));
}

TEST(DrugComponentClasses, FactoryCreatesEachByName)
{
    for (const char* name : {"clsDrug", "Doctor", "clsDoctorList", "clsDosage", "clsDosageList", "clsCompany",
                             "clsCompanyList", "clsChargeSlip", "clsIssuedMedicines", "CashDate", "clsCashInvoice",
                             "CashNumbers"})
        EXPECT_NE(ComponentFactory::instance().create(QString::fromLatin1(name)), nullptr) << name;
}

} // namespace
