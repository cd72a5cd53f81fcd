// The billing-state checks against the embedded hospital database (server
// date 07/03/2024).
#include "core/BillingChecks.h"
#include "CoreDatabase.h"
#include "platform/vb/AppError.h"

namespace {

class BillingChecks : public CoreDatabase {
protected:
    void admission(const QString& id, const QVariant& billed, const QVariant& discharged, const QVariant& late,
                   const QVariant& cashBasis = QVariant())
    {
        sql("INSERT INTO Patient_Data.tbPatient (IdNum, HospNum, BillingDate, DcrDate, LateCharges, isCashBasis) "
            "VALUES (?, 'H1', ?, ?, ?, ?)",
            {id, billed, discharged, late, cashBasis});
    }
    void visit(const QString& id, const QVariant& admitted, const QVariant& late, const QVariant& chargeable)
    {
        sql("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, LateCharges, isChargeable) "
            "VALUES (?, 'H1', ?, ?, ?)",
            {id, admitted, late, chargeable});
    }
};

TEST_F(BillingChecks, CashBasisOnlyIsTheOneRefusal)
{
    admission("1001", {}, {}, {}, 1);
    admission("1002", {}, {}, {}, 0);
    EXPECT_FALSE(core::OkeyCharge("1001"));
    EXPECT_TRUE(core::OkeyCharge("1002"));
    EXPECT_TRUE(core::OkeyCharge("9999")); // unknown admission
}

TEST_F(BillingChecks, OutPatientChargeNeedsARow)
{
    visit("501A", "2024-07-01", {}, 1);
    visit("502A", "2024-07-01", {}, 0);
    EXPECT_TRUE(core::OkeyChargeOPD("501A"));
    EXPECT_FALSE(core::OkeyChargeOPD("502A"));
}

TEST_F(BillingChecks, TrappedErrorsNameTheirRoutine)
{
    core::setSharedConnection(nullptr);
    for (auto [check, source] : {std::pair{&core::OkeyCharge, "mdlMain.OkeyCharge"},
                                 std::pair{&core::OkeyChargeOPD, "mdlMain.OkeyChargeOPD"}}) {
        try {
            check("1001");
            ADD_FAILURE() << source;
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.source(), source);
        }
    }
}

TEST_F(BillingChecks, BillClosedTodayFollowsTheServersDate)
{
    admission("1001", "2024-07-03 08:30:00", {}, {});
    admission("1002", "2024-07-02 23:59:00", {}, {});
    admission("1003", {}, {}, {});
    EXPECT_TRUE(core::IsBillClosedToday("1001"));
    EXPECT_FALSE(core::IsBillClosedToday("1002"));
    EXPECT_FALSE(core::IsBillClosedToday("1003")); // NULL billing date
    EXPECT_FALSE(core::IsBillClosedToday("9999")); // no row
}

TEST_F(BillingChecks, DischargeAndLateCharges)
{
    admission("1001", {}, {}, 0);                       // not discharged, late charges off
    admission("1002", {}, "2024-07-01", 0);            // discharged, closed
    admission("1003", {}, "2024-07-01", 1);            // discharged, open for late charges
    admission("1004", {}, "1900-01-01", 0);            // the date that stands for none
    struct Case {
        const char* id;
        bool discharged;
        bool openForLateCharges;
    };
    const Case cases[] = {
        {"1001", false, true},
        {"1002", true, false},
        {"1003", true, true},
        {"1004", false, false},
        {"9999", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::IsDischarged(c.id), c.discharged) << c.id;
        EXPECT_EQ(core::IsOpenForLateCharges(c.id), c.openForLateCharges) << c.id;
    }
}

TEST_F(BillingChecks, OutPatientRegistrationAndLateCharges)
{
    visit("501A", "2024-07-03 07:00:00", 1, 1);
    visit("502A", "2024-07-02 07:00:00", {}, 1);
    EXPECT_TRUE(core::IsOPDRegisteredToday("501A"));
    EXPECT_FALSE(core::IsOPDRegisteredToday("502A"));
    EXPECT_FALSE(core::IsOPDRegisteredToday("999A"));
    EXPECT_TRUE(core::HasOPDLateCharges("501A"));
    EXPECT_FALSE(core::HasOPDLateCharges("502A")); // NULL
    EXPECT_FALSE(core::HasOPDLateCharges("999A"));
}

TEST_F(BillingChecks, ClearedPatient)
{
    sql("INSERT INTO Inventory.tbPharmaDischargeClearance (IDNum, RevenueID, ClearDate) VALUES ('1001', 'PH', "
        "'2024-07-02')");
    EXPECT_TRUE(core::IsPatientCleared("1001"));
    EXPECT_FALSE(core::IsPatientCleared("1002"));
}

TEST_F(BillingChecks, EmployeeAccountIsExactlyClassS)
{
    sql("INSERT INTO Build_File.tbCoCompany (AccountNum, Class) VALUES ('E1', 'S'), ('E2', 's'), ('E3', 'C'), "
        "('E4', NULL)");
    EXPECT_TRUE(core::IsEmployeeAccount("E1"));
    EXPECT_FALSE(core::IsEmployeeAccount("E2"));
    EXPECT_FALSE(core::IsEmployeeAccount("E3"));
    EXPECT_FALSE(core::IsEmployeeAccount("E4"));
    EXPECT_FALSE(core::IsEmployeeAccount("E9"));
}

TEST_F(BillingChecks, AnApostropheInANumberIsOnlyData)
{
    admission("10'1", "2024-07-03", {}, {}, 1);
    EXPECT_FALSE(core::OkeyCharge("10'1"));
    EXPECT_TRUE(core::IsBillClosedToday("10'1"));
    EXPECT_FALSE(core::IsBillClosedToday("' or '1'='1"));
}

} // namespace
