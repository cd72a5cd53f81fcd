// The Statement of Income of the demo's week (catalogue code 6) and the
// posted medicines of its patients, read before and after what the pharmacy
// and purchasing do after the week: an exchange of a patient's paid receipt
// is no income, and no charge on her posted list; a rise of the items'
// average cost leaves the week's cost of sales as it was.
#include "OtherWorkstation.h"

#include "cashsales/ReplacementPosting.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/CashComponents.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "posted/PostedQueries.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDialogQueries.h"
#include "reports/ReportDialogRules.h"
#include "reports/ReportLaunch.h"
#include "reports/frmView.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString kWeekFrom = QStringLiteral("06/27/2024");
const QString kWeekTo = QStringLiteral("07/03/2024");

class WeeksIncome : public ::testing::Test {
protected:
    void SetUp() override { openSite(QString()); }

    void openSite(const QString& site)
    {
        testsupport::endComponentSession();
        hospital_ = std::make_unique<testsupport::HospitalDb>(testsupport::HospitalDb::demo(site));
        core::setSharedConnection(hospital_->shared());
        gClientName = site;
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gLocationID = QStringLiteral("20");
        gEmployeeCode = QStringLiteral("PH001");
        gHostID = QStringLiteral("WS01");
        testsupport::attachComponent(gDrug, hospital_->shared());
        testsupport::attachComponent(gIssuedMedicines, hospital_->shared());
        testsupport::attachComponent(gCashNumbers, hospital_->shared());
    }
    void TearDown() override { testsupport::endComponentSession(); }

    // Code 6 over the week as its dialog prints it: the work table rebuilt,
    // then the paper, row by row.
    std::string statementOfIncome()
    {
        reports::RebuildIncomeSummary(reports::incomeSummaryChain(gClientName), kWeekFrom, kWeekTo);
        auto& view = ui::defaultForm<reports::frmView>();
        view.StartDate = kWeekFrom;
        view.EndDate = kWeekTo;
        const auto row = reports::ReportCatalogueRowFor(6);
        EXPECT_TRUE(row);
        auto paper = reports::OpenCatalogueReport(*row, view);
        QStringList rows;
        for (const report::ReportRow& r : reports::PrepareDocument(*paper).rows())
            rows << r.cells.join(QStringLiteral(" | "));
        return rows.join(u'\n').toStdString();
    }

    static std::string postedList(const QString& patient)
    {
        QStringList lines;
        for (const posted::PostedLine& line : posted::ListPostedDrugs(patient).lines)
            lines << QStringLiteral("%1 %2 %3 %4").arg(line.refNum, line.itemId, line.status, line.amount.text(2));
        return lines.join(u'\n').toStdString();
    }

    std::unique_ptr<testsupport::HospitalDb> hospital_;
};

// Linda Reyes (visit 1001A) gives back the 60 metformin of her paid receipt
// OR-0004512 (315.00) and takes items worth 294.00: no money is paid or
// refunded. The week's Statement of Income and her posted medicines read as
// before: the exchange is written under the receipt, as a walk-in's is,
// never under her visit.
TEST_F(WeeksIncome, APatientsReceiptReplacedIsNoIncomeAndNoChargeOnHerPostedList)
{
    const std::string income = statementOfIncome();
    const std::string posted = postedList(QStringLiteral("1001A"));
    const std::optional<cashsales::ReceiptToReplace> receipt =
        cashsales::ReceiptLinesToReplace(QStringLiteral("OR-0004512"));
    ASSERT_TRUE(receipt);
    ASSERT_EQ(cashsales::postReplacement(*receipt,
                                         {meanwhile::pricedReplacement(QStringLiteral("LOS50"), 6, 16.5),
                                          meanwhile::pricedReplacement(QStringLiteral("PAR500"), 50, 3.9)},
                                         {gEmployeeCode, gHostID, 1}),
              cashsales::ReplacementOutcome::Saved);

    EXPECT_EQ(statementOfIncome(), income);
    EXPECT_EQ(postedList(QStringLiteral("1001A")), posted);
    EXPECT_EQ(hospital_->scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'OR-0004512'").toInt(), 3);
    EXPECT_EQ(hospital_->scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'OR-0004512' "
                                "AND (IdNum = '1001A' OR HospNum = 'H0001006')")
                  .toInt(),
              0);
}

// KRB's Statement of Income of the week (its cost of sales and gross profit)
// reads the same after purchasing raised the average cost of every item by a
// tenth: each line kept the cost it left the shelf at. A unit taken back
// after the rise comes back at the cost it went out at; one sold after it
// goes out at the new average.
TEST_F(WeeksIncome, AClosedWeeksCostOfSalesStaysWhenTheAverageCostRises)
{
    openSite(QStringLiteral("KRB"));
    const std::string income = statementOfIncome();
    ASSERT_NE(income.find("Cost of sales"), std::string::npos) << income;
    hospital_->execute(QStringLiteral("Update Inventory..tbInvMaster Set AverageCost = AverageCost * 1.1"));
    EXPECT_EQ(statementOfIncome(), income);

    const auto costOf = [this](const QString& where) {
        return hospital_->scalar(QStringLiteral("SELECT UnitCost FROM Inventory.tbInvStockCard WHERE ItemID = 'PAR500' "
                                                "AND %1 ORDER BY StockCardID DESC LIMIT 1")
                                     .arg(where))
            .toDouble();
    };
    const double soldAt = costOf(QStringLiteral("RefNum = '0000001' AND DocumentKind IS NULL"));
    const double average =
        hospital_->scalar(QStringLiteral("SELECT AverageCost FROM Inventory.tbInvMaster WHERE ItemID = 'PAR500'"))
            .toDouble();
    ASSERT_GT(soldAt, 0);
    ASSERT_NE(soldAt, average);
    meanwhile::takesBack(meanwhile::paracetamolOfFirstSlip(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(costOf(QStringLiteral("DocumentKind = 2")), soldAt);
    meanwhile::appendStockCard(meanwhile::issueOnSlip9999(QStringLiteral("H0001001"), QStringLiteral("24000101"),
                                                          QStringLiteral("PAR500")));
    EXPECT_DOUBLE_EQ(costOf(QStringLiteral("RefNum = '0009999'")), average);
}

} // namespace
