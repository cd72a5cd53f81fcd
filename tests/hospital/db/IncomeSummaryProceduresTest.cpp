// The income-summary work table: each site's chain of clearing and loading
// calls leaves one row per day and source with that day's charges, returns,
// adjustments and discounts; a load replaces its own sources, the last day
// counts whole, and a load that cannot read its dates changes nothing.
#include "platform/vb/AppError.h"
#include "support/HospitalDb.h"

#include <gtest/gtest.h>

namespace {

class IncomeSummary : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.drug(QStringLiteral("PAR500"), 3.5);
        h.admit(QStringLiteral("24000101"));
        h.outPatient(QStringLiteral("1001A"));
        // Issued, returned by credit memo, adjusted on the last day just before
        // midnight, and issued again after the period.
        line("24000101", "2024-07-01 08:00:00", 10, 35, QVariant(), QString());
        line("24000101", "2024-07-01 09:00:00", 2, 7, 2, QString());
        line("24000101", "2024-07-02 23:30:00", 1, 3.5, 3, QString());
        line("24000101", "2024-07-03 00:00:00", 4, 14, QVariant(), QString());
        line("1001A", "2024-07-02 10:00:00", 9, 27, QVariant(), QString());
        // Sold for cash at 3.15 less 1.50, the discount recorded beside the amount.
        line("CASH", "2024-07-02 11:00:00", 10, 30, 1, QStringLiteral("*"), 1.5);
        // A paid assessment with its discount, an unpaid and a revoked one.
        h.sql(QStringLiteral(
            "INSERT INTO Billing.tbCashAssessment (RefNum, ItemID, RevenueID, Quantity, Amount, Discount, ORNumber, "
            "ORDate, RecordStatus, TransDate) VALUES "
            "('PH00000001', 'PAR500', 'PH', 15, 45, 5, 'OR-1', '2024-07-02 14:00:00', NULL, '2024-07-02 13:50:00'), "
            "('PH00000002', 'PAR500', 'PH', 15, 45, 0, NULL, NULL, NULL, '2024-07-02 13:55:00'), "
            "('PH00000003', 'PAR500', 'PH', 15, 45, 0, 'OR-2', '2024-07-02 15:00:00', 'R', '2024-07-02 14:55:00')"));
    }

    void line(const char* patient, const char* when, double quantity, double amount, const QVariant& kind,
              const QString& summary, const QVariant& discount = {})
    {
        h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, TransDate, RefNum, Quantity, "
                             "Amount, DocumentKind, SummaryCode, LocationID, Discount) VALUES (?, 'PAR500', ?, "
                             "'0000001', ?, ?, ?, ?, '20', ?)"),
              {QString::fromLatin1(patient), QString::fromLatin1(when), quantity, amount, kind,
               summary.isEmpty() ? QVariant() : QVariant(summary), discount});
    }

    void run(std::initializer_list<const char*> chain)
    {
        for (const char* statement : chain)
            h.execute(QString::fromLatin1(statement));
    }

    // "source day: charges/returns/adjustments/discounts" per row, in order
    // (a cash sale's discount is the one its line records).
    QString rows()
    {
        QStringList out;
        db::Recordset rs = h.sql(QStringLiteral(
            "SELECT Source, date(SummaryDate), Charges, Returns, Adjustments, Discounts "
            "FROM Inventory.tbPharmaIncomeSummary ORDER BY SortOrder, SummaryDate"));
        for (const auto& r : rs.rows())
            out << QStringLiteral("%1 %2: %3/%4/%5/%6")
                       .arg(r[0].toString(), r[1].toString())
                       .arg(r[2].toDouble())
                       .arg(r[3].toDouble())
                       .arg(r[4].toDouble())
                       .arg(r[5].toDouble());
        return out.join(QStringLiteral(" | "));
    }

    testsupport::HospitalDb h;
    const QString patients = QStringLiteral("IPD 2024-07-01: 35/7/0/0 | IPD 2024-07-02: 0/0/3.5/0 | OPD 2024-07-02: 27/0/0/0");
    const QString cash = QStringLiteral("CASH 2024-07-02: 30/0/0/1.5 | ASSESS 2024-07-02: 45/0/0/5");
};

} // namespace

TEST_F(IncomeSummary, EachSitesChainLoadsItsSourcesForThePeriod)
{
    const struct {
        const char* site;
        std::initializer_list<const char*> chain;
    } sites[] = {
        {"most sites",
         {"Inventory..Pharma_IncomeSummaryDeleteCash", "Inventory..PharmaIncomeSummary_Delete",
          "Inventory..PharmaIncomeSummary_Load '07/01/2024','07/02/2024'"}},
        {"KRB",
         {"Inventory.dbo.PharmaIncomeSummary_Delete", "Inventory.dbo.PharmaIncomeSummary_Load '07/01/2024','07/02/2024'",
          "Inventory.dbo.PharmaIncomeSummary_Load_Two '07/01/2024','07/02/2024'"}},
        {"HUXA",
         {"Inventory.dbo.PharmaIncomeSummary_Delete_Ver1",
          "Inventory.dbo.PharmaIncomeSummary_Load_Ver1 '07/01/2024','07/02/2024'",
          "Inventory.dbo.PharmaIncomeSummary_Load_Two_Ver1 '07/01/2024','07/02/2024'"}},
        {"DALVO",
         {"Inventory.dbo.PharmaIncomeSummary_Clear",
          "Inventory.dbo.PharmaIncomeSummary_Load_InAndOut '07/01/2024','07/02/2024'",
          "Inventory.dbo.PharmaIncomeSummary_Load_Cash '07/01/2024','07/02/2024'"}},
    };
    for (const auto& s : sites) {
        SCOPED_TRACE(s.site);
        run(s.chain);
        EXPECT_EQ(rows(), patients + " | " + cash);
    }
}

TEST_F(IncomeSummary, ALoadReplacesItsOwnSourcesAndTheCashClearingLeavesThePatients)
{
    run({"Inventory.dbo.PharmaIncomeSummary_Load_InAndOut '07/01/2024','07/02/2024'",
         "Inventory.dbo.PharmaIncomeSummary_Load_Cash '07/01/2024','07/02/2024'",
         "Inventory.dbo.PharmaIncomeSummary_Load_InAndOut '07/01/2024','07/02/2024'", // again, without clearing
         "Inventory.dbo.PharmaIncomeSummary_Load '07/01/2024','07/02/2024'"});
    EXPECT_EQ(rows(), patients + " | " + cash);

    run({"Inventory..Pharma_IncomeSummaryDeleteCash"});
    EXPECT_EQ(rows(), patients);

    // A shorter period replaces the longer one.
    run({"Inventory..PharmaIncomeSummary_Load_Ver1 '07/02/2024','07/02/2024'"});
    EXPECT_EQ(rows(), "IPD 2024-07-02: 0/0/3.5/0 | OPD 2024-07-02: 27/0/0/0");
}

TEST_F(IncomeSummary, ALoadWithoutReadableDatesChangesNothing)
{
    run({"Inventory..PharmaIncomeSummary_Load '07/01/2024','07/02/2024'"});
    for (const char* bad : {"Inventory..PharmaIncomeSummary_Load '13/45/2024','07/02/2024'",
                            "Inventory..PharmaIncomeSummary_Load '07/01/2024',''"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(run({bad}), vb::AppError);
        EXPECT_EQ(rows(), patients + " | " + cash);
    }
}

// A credit advice is taken off the day it was given, whatever billing did
// with it since, and from the sale it refunds: the paid assessment's OR-1
// (settled by billing, 6.00) or the cash sale's receipt 0000001 (3.00). An
// advice given after the period leaves the period alone.
TEST_F(IncomeSummary, ARefundCountsOnTheDayItWasGivenUnderTheSaleItRefunds)
{
    h.sql(QStringLiteral(
        "INSERT INTO Billing.tbCashCreditAdvise (RevenueID, TransDate, ORNumber, AdviseNo, ItemID, UnitPrice, "
        "Quantity, Amount, UserID, RecordStatus) VALUES "
        "('PH', '2024-07-02 16:00:00', 'OR-1', 'PH1', 'PAR500', 3, 2, 6, 'PH001', 'P'), "
        "('PH', '2024-07-02 17:00:00', '0000001', 'PH2', 'PAR500', 3, 1, 3, 'PH001', ''), "
        "('PH', '2024-07-03 09:00:00', 'OR-1', 'PH3', 'PAR500', 3, 1, 3, 'PH001', NULL)"));
    run({"Inventory..PharmaIncomeSummary_Load '07/01/2024','07/02/2024'"});
    EXPECT_EQ(rows(), patients + " | CASH 2024-07-02: 30/3/0/1.5 | ASSESS 2024-07-02: 45/6/0/5");
}
