// From the main window as a pharmacist works: the transcription command opens
// a demo patient's transcribed prescription for a cash sale; choosing the
// products and printing saves the sale and prints the receipt; a credit
// advice then takes a line of that receipt back.
#include "cashsales/CashSaleGrid.h"
#include "cashsales/frmEntryCash.h"
#include "cashsales/frmPostedOR.h"
#include "cashsales/frmReturnCash.h"
#include "core/Components.h"
#include "core/SharedConnection.h"
#include "hospital/components/PickerDialog.h"
#include "shell/MainWindowFixture.h"
#include "support/PostedReceiptLines.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>
#include <QLabel>

namespace {

using CashSaleFromMainWindow = MainWindowFixture;

TEST_F(CashSaleFromMainWindow, ADemoTranscriptionIsSoldAndALineOfItsReceiptCreditedBack)
{
    using namespace testsupport;
    load();
    showWindowForInput();
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    gHostID = QStringLiteral("WS01");
    gLocationID = QStringLiteral("20");
    // The "All" node of the Cash branch lists the patients with transcriptions.
    QTreeWidgetItem* cash = window->treCategory->node(QStringLiteral("_4"));
    ASSERT_NE(cash, nullptr);
    QString all;
    for (int i = 0; i < cash->childCount(); ++i)
        if (cash->child(i)->text(0) == QLatin1String("All"))
            all = window->treCategory->keyOf(cash->child(i));
    ASSERT_FALSE(all.isEmpty());
    click(all);
    const int row = rowWith(1, QStringLiteral("24000103"));
    ASSERT_GT(row, 0);

    RecordingPrintSink printer;
    QStringList generics;
    QString slip;
    const QStringList products{QStringLiteral("OME20"), QStringLiteral("PNSS1L"), QStringLiteral("PAR500")};
    // Each line's generic clicked, and Enter lists its products.
    auto form = ModalDriver::forForm<cashsales::frmEntryCash>([&](cashsales::frmEntryCash& f) {
        slip = f.lblCSSlip->text().trimmed();
        for (int r = 1; r < f.flexMSEntry->rows(); ++r) {
            generics << f.flexMSEntry->textMatrix(r, cashsales::col::kDescription);
            const QString item = products.value(r - 1);
            auto picker = ModalDriver::forDialog<hospital::PickerDialog>([item](hospital::PickerDialog&) {
                testsupport::chooseByKeys(item);
            });
            clickCell(f.flexMSEntry, r, cashsales::col::kCode);
            ASSERT_EQ(focusedWidget(), f.txtEntry.data());
            pressEnter();
            activate(f.window());
        }
        clickOn(f.cmdPrintSave);
    });
    doubleClickCell(&grid(), row, 1);
    ASSERT_EQ(form.count(), 1) << boxes.prompts().join('|').toStdString();

    EXPECT_EQ(generics, (QStringList{"Omeprazole", "Sodium Chloride", "Paracetamol"}));
    EXPECT_TRUE(ui::defaultForm<cashsales::frmEntryCash>().EntrySaved);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH' AND RefNum = ? "
                     "AND RequestNum LIKE 'TR%'",
                     {slip})
                  .toInt(),
              3);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains(slip)) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();

    // The customer brings back 4 of the omeprazole: a credit advice of that receipt.
    // The receipt's number typed where the form opens, Enter on the code
    // lists its lines: the omeprazole's is clicked and selected, 4 typed.
    auto advice = ModalDriver::forForm<cashsales::frmReturnCash>([&](cashsales::frmReturnCash& f) {
        activate(f.window());
        ASSERT_EQ(focusedWidget(), f.txtORNumber.data());
        typeKeys(slip);
        pressEnter();
        auto picker = ModalDriver::forForm<cashsales::frmPostedOR>([](cashsales::frmPostedOR& p) {
            clickReceiptLine(p, QStringLiteral("OME20"));
            clickOn(p.cmdSelect);
        });
        ASSERT_EQ(focusedWidget(), f.txtEntry.data());
        pressEnter();
        ASSERT_EQ(picker.count(), 1);
        activate(f.window());
        typeKeys(QStringLiteral("4"));
        pressEnter();
        clickOn(f.cmdPrintSave);
    });
    clickMenuCommand(window->action(QStringLiteral("mnuCash")));
    ASSERT_EQ(advice.count(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT Quantity FROM Billing.tbCashCreditAdvise WHERE ORNumber = ? AND ItemID = 'OME20'",
                            {slip})
                         .toDouble(),
                     4);
    EXPECT_EQ(printer.jobs.size(), 2);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
}

TEST_F(CashSaleFromMainWindow, NoMenuOpensTheMedicineReplacement)
{
    load();
    QAction* replace = window->action(QStringLiteral("mnuCashAdjustment"));
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->text(), "&Cash Adjustment");
    EXPECT_FALSE(replace->isVisible());
    EXPECT_FALSE(replace->isEnabled());
}

} // namespace
