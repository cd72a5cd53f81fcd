// The employee form's account look-up: which kind is asked for, when the
// picker opens, and which account's credit figures come back.
#include "CompanyFixture.h"
#include "company/EmployeeAccountLookup.h"
#include "hospital/components/PickerDialog.h"
#include "support/UserInput.h"

#include <QTableWidget>

using namespace company;

namespace {

class EmployeeAccountLookup : public CompanyFixture {
protected:
    // The picker chooses `account` among what it lists (cancels when it is
    // not listed) and records what it listed.
    ModalDriver picker(const QString& account, QStringList* listed = nullptr)
    {
        return ModalDriver::forName(QStringLiteral("clsCompanyList"), [account, listed](QDialog& d) {
            auto& p = static_cast<hospital::PickerDialog&>(d);
            for (int r = 0; r < p.resultCount(); ++r) {
                const QString code = p.resultValue(r, QStringLiteral("Account")).toString().trimmed();
                if (listed)
                    listed->append(code);
                if (code == account) {
                    testsupport::chooseByKeys(QString(), r); // Down from the first row, then Enter
                    return;
                }
            }
            testsupport::pressEscape();
        });
    }

    void chargeThisYear(const QString& account, double amount) const
    {
        hospital_.execute(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (ItemID, TransDate, Amount, AccountNum) "
                                         "VALUES ('MET500', '2024-07-02 09:00:00', ?, ?)"),
                          {amount, account});
    }
};

TEST_F(EmployeeAccountLookup, AnOrdinaryAccountTypedIsTakenWithoutThePicker)
{
    chargeThisYear(QStringLiteral("E1001"), 1250.5);
    auto unexpectedPicker = picker(QString()).optional(); // counted: none should open
    const EmployeeAccount shown = lookUpEmployeeAccount(QStringLiteral(" E1001 "), false, true);
    EXPECT_EQ(unexpectedPicker.count(), 0);
    ASSERT_TRUE(shown.found());
    EXPECT_EQ(shown.code, "E1001");
    EXPECT_EQ(shown.company, "DELA ROSA, CARLO (Employee)");
    EXPECT_EQ(shown.dateEmployed, "07/03/2018");
    ASSERT_TRUE(shown.credit);
    EXPECT_DOUBLE_EQ(shown.credit->limit, 5000);
    EXPECT_DOUBLE_EQ(shown.credit->charges, 1250.5);

    // Where the form hides the credit figures an ordinary account brings none.
    EXPECT_FALSE(lookUpEmployeeAccount(QStringLiteral("E1001"), false, false).credit);
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(EmployeeAccountLookup, AFringeBenefitIsAlwaysChosenFromTheFringeBenefitAccounts)
{
    {
        auto choose = picker(QStringLiteral("FB1001"));
        // Even a valid typed account goes through the picker.
        const EmployeeAccount shown = lookUpEmployeeAccount(QStringLiteral("FB1001"), true, false);
        EXPECT_EQ(choose.count(), 1);
        ASSERT_TRUE(shown.found());
        EXPECT_EQ(shown.code, "FB1001");
        // Its credit figures come back even where the form hides them.
        ASSERT_TRUE(shown.credit);
        EXPECT_DOUBLE_EQ(shown.credit->limit, 3000);
        EXPECT_DOUBLE_EQ(shown.credit->charges, 0);
    }
    // Seeded with nothing, the picker lists only fringe-benefit accounts.
    QStringList listed;
    auto cancel = picker(QString(), &listed);
    EXPECT_FALSE(lookUpEmployeeAccount(QString(), true, false).found());
    EXPECT_EQ(listed, QStringList{"FB1001"});
}

TEST_F(EmployeeAccountLookup, AnAccountOfTheOtherKindOrACancelledPickerChoosesNothing)
{
    QStringList listed;
    auto cancel = picker(QString(), &listed);
    const EmployeeAccount shown = lookUpEmployeeAccount(QStringLiteral("FB1001"), false, true);
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_EQ(shown.outcome, EmployeeAccount::Outcome::NothingChosen);
    EXPECT_FALSE(shown.credit);
    EXPECT_FALSE(listed.contains("FB1001"));
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(EmployeeAccountLookup, AnAccountGoneBeforeItIsReadIsReported)
{
    // Another workstation removes the account while the picker is open.
    auto choose = ModalDriver::forName(QStringLiteral("clsCompanyList"), [this](QDialog&) {
        hospital_.execute(QStringLiteral("DELETE FROM Build_File..tbCoCompany WHERE AccountNum = 'FB1001'"));
        testsupport::chooseByKeys(QString()); // Enter on the first row
    });
    const EmployeeAccount shown = lookUpEmployeeAccount(QString(), true, true);
    EXPECT_EQ(shown.outcome, EmployeeAccount::Outcome::NotFound);
    EXPECT_FALSE(shown.credit);
    boxes_.expectPrompts({"Account code does not exist."});
}

TEST(EmployeeCreditText, ShowsTheAmountToTheCentAsEveryMoneyLabel)
{
    const struct {
        double amount;
        const char* shown;
    } cases[] = {{5, "5.00"}, {12345.5, "12345.50"}, {0, "0.00"}, {1250.005, "1250.01"}};
    for (const auto& c : cases)
        EXPECT_EQ(creditText(c.amount), c.shown) << c.amount;
}

} // namespace
