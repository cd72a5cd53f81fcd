// The stock card as a pharmacist works it, with keys and clicks only: the
// location picked with the mouse, a scanned barcode, the period typed, the
// movements listed, the card shown and printed from its window.
#include "InquiryFixture.h"

#include "platform/report/ReportViewer.h"
#include "reports/ReportLaunch.h"
#include "reports/frmReportViewer.h"
#include "reports/frmStockCard.h"
#include "support/PostedHistory.h"
#include "support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace testsupport;
using reports::frmStockCard;

class StockCardRoad : public InquiryFixture {
protected:
    void SetUp() override
    {
        InquiryFixture::SetUp();
        testsupport::setUpPostedHistory(hospital_);
    }

    frmStockCard& open()
    {
        auto& f = ui::defaultForm<frmStockCard>();
        showForInput(f);
        return f;
    }
};

// Whichever way the focus leaves the location box, the location shown is
// the location used: a mouse pick followed by a click elsewhere validates it
// as typing and Tab do.
TEST_F(StockCardRoad, ALocationPickedWithTheMouseIsTheLocationUsed)
{
    auto& f = open();
    ASSERT_EQ(f.cboLocation->tag(), "21");
    pickItem(f.cboLocation, "Main Pharmacy");
    clickOn(f.txtProdCode);
    EXPECT_EQ(focusedWidget(), f.txtProdCode.data());
    EXPECT_EQ(f.cboLocation->currentText(), "Main Pharmacy");
    EXPECT_EQ(f.cboLocation->tag(), "20");

    // Picked again and left by a button's accelerator.
    pickItem(f.cboLocation, "Satellite Pharmacy");
    pressAccelerator('t'); // "&Tabular Form"
    EXPECT_EQ(f.cboLocation->tag(), "186");

    // Picked while the card is beside another window, then a click on the
    // code: on a desktop without a window manager the click reaches the card
    // before the card is made active again, so the focus arrives from
    // outside the window. The location is still validated.
    pickItem(f.cboLocation, "Main Pharmacy");
    QWidget other;
    other.show();
    activate(&other);
    ASSERT_FALSE(f.window()->isActiveWindow());
    QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      f.txtProdCode->mapTo(f.window(), f.txtProdCode->rect().center()));
    activate(f.window());
    EXPECT_EQ(focusedWidget(), f.txtProdCode.data());
    EXPECT_EQ(f.cboLocation->tag(), "20");

    // A name no location has keeps the focus in the box, OK disabled.
    f.cboLocation->setFocus();
    f.cboLocation->lineEdit()->selectAll();
    typeKeys("NOWHERE");
    clickOn(f.txtProdCode);
    EXPECT_EQ(focusedWidget(), f.cboLocation.data());
    EXPECT_EQ(f.cboLocation->tag(), "");
    EXPECT_FALSE(f.cmdOK->isEnabled());
}

// A location picked and left for "Print Stock Card", which does not check
// the box as the focus reaches it, is checked before any command acts: Print
// itself prints the card of the location shown, and the figures and rows are
// that location's whichever command comes next.
TEST_F(StockCardRoad, ALocationLeftForPrintIsCheckedBeforeAnyCommandActs)
{
    // The satellite pharmacy issued omeprazole too.
    hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, "
                                 "Quantity, QtyIssued, Amount, UserID, LocationID, TargetLocationID, RoomID, Shift, "
                                 "RevenueID, SummaryCode, SourceKind, HostID) VALUES ('H0001001', '24000101', "
                                 "'OME20', '2024-07-02 13:10:00', '0000777', 3, 0, 42, 'PH001', '186', '186', '201', "
                                 "1, 'PH', 'PH', 1, 'PHARMA-02')"));
    auto& f = open();
    pickItem(f.cboLocation, "Main Pharmacy");
    clickOn(f.txtProdCode);
    typeKeys("OME20");
    pressEnter();
    clickOn(f.txtStartDate);
    f.txtStartDate->setSelectedSection(QDateTimeEdit::MonthSection);
    typeKeys("06012024");
    clickOn(f.cmdOK);
    ASSERT_EQ(f.txtOnHand->text(), "500");
    ASSERT_TRUE(f.cmdPrint->isEnabled());

    QStringList cards;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>([&](reports::frmReportViewer& v) {
        cards << v.viewer()->document().text();
        pressEscape();
    });
    pickItem(f.cboLocation, "Satellite Pharmacy");
    clickOn(f.cmdPrint);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_TRUE(cards[0].contains("Satellite Pharmacy (186)")) << cards[0].toStdString();
    EXPECT_FALSE(cards[0].contains("Main Pharmacy"));
    // The satellite's own stock (its issue above moved it).
    const db::Recordset satellite =
        hospital_.sql("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = 'OME20' AND LocationID = '186'");
    ASSERT_EQ(satellite.recordCount(), 1);
    EXPECT_NE(satellite.value(0, 0).toString(), "500");
    EXPECT_EQ(f.txtOnHand->text(), satellite.value(0, 0).toString());
    activate(f.window());

    // Picked again, and left for Print with the mouse let go beside it (no
    // print): the next command, the order, acts on the location shown.
    pickItem(f.cboLocation, "Main Pharmacy");
    QTest::mousePress(f.cmdPrint, Qt::LeftButton);
    QTest::mouseRelease(f.cmdPrint, Qt::LeftButton, {}, QPoint(-20, -20));
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(f.cboLocation->tag(), "186");
    clickOn(f.optASC);
    EXPECT_EQ(f.cboLocation->currentText(), "Main Pharmacy");
    EXPECT_EQ(f.cboLocation->tag(), "20");
    EXPECT_EQ(f.txtOnHand->text(), "500");
    ASSERT_EQ(f.grdStock->recordset()->rowCount(), 2);
    EXPECT_EQ(f.grdStock->textAt(0, 5), "0000001");
}

TEST_F(StockCardRoad, ListsTheScannedItemsMovementsAndPrintsTheCardFromItsWindow)
{
    auto& f = open();
    pickItem(f.cboLocation, "Main Pharmacy");
    clickOn(f.txtProdCode);
    scanCode("4800016000060"); // omeprazole's barcode; Enter moves on
    EXPECT_EQ(f.txtProdCode->text(), "OME20");
    EXPECT_EQ(f.txtProdName->text(), "Omeprazole 20 mg capsule");
    EXPECT_EQ(f.txtOnHand->text(), "500");

    clickOn(f.txtStartDate);
    f.txtStartDate->setSelectedSection(QDateTimeEdit::MonthSection);
    typeKeys("06012024");
    pressAccelerator('o'); // the date typed is taken as the command runs
    EXPECT_EQ(f.txtStartDate->value().date(), QDate(2024, 6, 1));
    ASSERT_EQ(f.grdStock->recordset()->rowCount(), 2);
    EXPECT_EQ(f.grdStock->textAt(0, 5), "CM0000901");
    EXPECT_TRUE(f.cmdPrint->isEnabled());

    clickOn(f.optASC); // lists again at once
    EXPECT_EQ(f.grdStock->textAt(0, 5), "0000001");

    QString title;
    bool groupTree = true;
    bool closedByEsc = false;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>([&](reports::frmReportViewer& v) {
        title = v.window()->windowTitle();
        groupTree = v.viewer()->isGroupTreeVisible();
        pressKey(Qt::Key_P, Qt::ControlModifier);
        clickOn(v.viewer()->findChild<QToolButton*>(QStringLiteral("export")));
        pressEscape();
        closedByEsc = !v.isLoaded();
    });
    QTemporaryDir out;
    const QString rtf = QDir(out.path()).filePath(QStringLiteral("card.rtf"));
    ModalDriver saveDialog = ModalDriver::forDialog<QFileDialog>([&](QFileDialog& d) {
        d.selectNameFilter(QStringLiteral("Rich Text Format (*.rtf)"));
        d.selectFile(rtf);
        static_cast<QDialog&>(d).accept();
    });
    pressAccelerator('p'); // "&Print Stock Card"
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_EQ(title, "Stock Card");
    EXPECT_FALSE(groupTree);
    EXPECT_TRUE(closedByEsc);
    ASSERT_EQ(printer_.jobs.size(), 1);
    EXPECT_TRUE(printer_.jobs[0].job.withDialog);
    EXPECT_TRUE(printer_.jobs[0].text().contains("OME20 Omeprazole 20 mg capsule")) << printer_.jobs[0].text().toStdString();
    EXPECT_TRUE(printer_.jobs[0].text().contains("CM0000901"));
    EXPECT_EQ(gReport, nullptr); // released with the window
    EXPECT_EQ(saveDialog.count(), 1);
    QFile exported(rtf);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray written = exported.readAll();
    EXPECT_TRUE(written.startsWith("{\\rtf1"));
    EXPECT_TRUE(written.contains("CM0000901"));

    activate(f.window()); // the desktop gives the card the focus back
    pressAccelerator('c');
    EXPECT_FALSE(f.isLoaded());
}

} // namespace
