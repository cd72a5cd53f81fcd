// From the main window as a pharmacist works: a demo patient's posted list
// reprints a charge slip and a credit memo, and the stock card of a demo
// item lists its movements and prints them.
#include "posted/frmListPosted.h"
#include "reports/frmReportViewer.h"
#include "reports/frmStockCard.h"
#include "shell/MainWindowFixture.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>

namespace {

class PostedFromMainWindow : public MainWindowFixture {
protected:
    void loadAt(const QString& site)
    {
        load(site);
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gInventoryRights = QStringLiteral("A");
        gStockCardLocationID = QStringLiteral("21");
        gHostID = QStringLiteral("WS01");
    }
};

TEST_F(PostedFromMainWindow, ThePostedListReprintsAChargeSlipAndACreditMemo)
{
    loadAt({});
    RecordingPrintSink printer;
    QString memo;
    auto list = ModalDriver::forForm<posted::frmListPosted>([&](posted::frmListPosted& f) {
        EXPECT_TRUE(f.txtFind->isEnabled());
        testsupport::retype(f.txtFind, QStringLiteral("24000104")); // LIM, ROSA, who sent medicines back
        testsupport::clickOn(f.cmdFind);
        for (const char* status : {"Issued", "Returned"})
            for (int r = 1; r < f.flexMSHList->rows(); ++r)
                if (f.flexMSHList->textMatrix(r, 5) == QLatin1String(status)) {
                    testsupport::clickCell(f.flexMSHList, r, 1);
                    if (QLatin1String(status) == QLatin1String("Returned"))
                        memo = f.flexMSHList->textMatrix(r, 1);
                    testsupport::clickOn(f.cmdPrint);
                    break;
                }
    });
    showWindowForInput();
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuListInPatient")));
    EXPECT_EQ(list.count(), 1);
    ASSERT_EQ(printer.jobs.size(), 2) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(printer.jobs[0].name(), "ChargeSlip1");
    EXPECT_TRUE(printer.jobs[0].text().contains("LIM, ROSA"));
    EXPECT_EQ(printer.jobs[1].name(), "CMSlip_2");
    EXPECT_FALSE(memo.isEmpty());
    EXPECT_TRUE(printer.jobs[1].text().contains("Credit Memo No.: " + memo)) << printer.jobs[1].text().toStdString();
}

TEST_F(PostedFromMainWindow, TheStockCardListsAnItemsMovementsAndPrintsThem)
{
    loadAt(QStringLiteral("QUOLB"));
    showWindowForInput();
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuStockCard")));
    auto& card = ui::defaultForm<reports::frmStockCard>();
    ASSERT_TRUE(card.isVisible()); // beside the main window
    card.cboLocation->setEditText(QStringLiteral("Main Pharmacy"));
    card.cboLocation_Validate();
    card.txtProdCode->setText(QStringLiteral("MET500"));
    card.txtProdCode_Validate();
    card.txtStartDate->setValue(card.txtEndDate->value().date().addDays(-7));
    testsupport::clickOn(card.cmdOK);
    ASSERT_GE(card.grdStock->recordset()->rowCount(), 2);

    QString printed;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>([&](reports::frmReportViewer& v) {
        printed = v.viewer()->document().text();
    });
    testsupport::clickOn(card.cmdPrint);
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_TRUE(printed.contains("MET500 Metformin 500 mg tablet")) << printed.toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
}

} // namespace
