// The cash sale and the credit advice as a pharmacist drives them, with keys
// and clicks only: from the box the form opens on to the printed receipt or
// advice.
#include "platform/vb/Clock.h"
#include "CashSaleFixture.h"

#include "cashsales/frmPostedOR.h"
#include "cashsales/frmReturnCash.h"
#include "entry/TypeABPanel.h"
#include "platform/report/Document.h"
#include "platform/ui/Controls.h"
#include "support/OverStockAnswers.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

#include <cmath>

using namespace cashsales;
using namespace testsupport;

namespace {

class CashSaleByHand : public CashSaleFixture {
protected:
    // Enter on a generic lists its products; the only one is clicked and taken with Enter.
    static void pickTheOnlyProduct()
    {
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog& d) {
            QTableWidget* list = d.resultGrid();
            ASSERT_EQ(list->rowCount(), 1);
            clickAt(list->viewport(), list->visualItemRect(list->item(0, 0)).center());
            pressEnter();
        });
        pressEnter();
        EXPECT_EQ(picker.count(), 1);
    }

    // The transcription opened as the main window opens it, each line's only
    // product picked and its transcribed quantity kept.
    frmEntryCash& openWithEveryLinePicked(int lines)
    {
        auto& f = ui::defaultForm<frmEntryCash>();
        f.IDNum = QString::fromLatin1(kAdm);
        f.RoomID = room();
        showForInput(f);
        for (int row = 1; row <= lines; ++row) {
            pickTheOnlyProduct();
            pressEnter(); // the transcription's quantity stands
        }
        return f;
    }

    // Type A ticked, its rate picked from the list and applied, with the mouse.
    static void applyTypeA(frmEntryCash& f, const QString& rate)
    {
        clickOn(f.discountPanel()->chkTypeA);
        pickItem(f.discountPanel()->cmbA, rate);
        clickOn(f.discountPanel()->cmdApplyA);
    }
};

TEST_F(CashSaleByHand, ATranscriptionIsSoldWithAScannedAndAPickedProductAndItsReceiptPrinted)
{
    product("OME20", "6", 12, 500, QStringLiteral("MED"), QStringLiteral("4800016000015"));
    product("OME40", "6", 20, 500);
    product("GLOVE", "9", 7.5, 50, QStringLiteral("SUP"));
    transcribed("TR1", "6", 14);
    transcribed("TR2", "9", 3);
    hospital_.sql("INSERT INTO Inventory.tbPharmaDiscounts (Discount, TypeA, TypeB) VALUES (5, 1, 0), (10, 1, 0)");

    // As the main window opens it: the transcription's patient and room set.
    auto& f = ui::defaultForm<frmEntryCash>();
    f.IDNum = QString::fromLatin1(kAdm);
    f.RoomID = room();
    showForInput(f);
    EXPECT_EQ(focusedWidget(), f.txtEntry.data()) << "the pharmacist starts on the first generic";
    EXPECT_EQ(f.txtEntry->text(), "6");
    EXPECT_EQ(f.lblChange->text(), "") << "no change before any cash is tendered";

    {
        // Enter on the generic lists its products, each at the price the
        // sale charges (OME20 12.00, not its in-patient 13.00); the box's
        // barcode is scanned.
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog& d) {
            EXPECT_EQ(listedText(d.resultGrid(), QStringLiteral("OME20"), QStringLiteral("Price")), "12.00");
            scanCode(QStringLiteral("4800016000015"));
        });
        pressEnter();
        EXPECT_EQ(picker.count(), 1);
    }
    EXPECT_EQ(cell(f, 1, col::kCode), "OME20");
    EXPECT_EQ(focusedWidget(), f.txtEntry.data());
    EXPECT_EQ(f.editor()->editCol(), col::kQuantity) << "the quantity is next";
    typeKeys(QStringLiteral("10"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, col::kQuantity), "10");
    EXPECT_EQ(cell(f, 1, col::kAmount), "120.00");

    EXPECT_EQ(f.editor()->editRow(), 2);
    pickTheOnlyProduct(); // the supply, with the mouse
    EXPECT_EQ(cell(f, 2, col::kCode), "GLOVE");
    // A supply is sold from the workstation's location, which holds none of
    // it: the transcription's quantity is above that stock, and stands.
    EXPECT_EQ(cell(f, 2, col::kStock), "0");
    {
        const ModalDriver stock = overStock("proceed");
        pressEnter();
    }
    EXPECT_EQ(cell(f, 2, col::kAmount), "22.50");
    EXPECT_EQ(f.lblTotal->text(), "142.50");

    // Type A at 10%, picked from its list.
    clickOn(f.discountPanel()->chkTypeA);
    pickItem(f.discountPanel()->cmbA, QStringLiteral("10%"));
    clickOn(f.discountPanel()->cmdApplyA);
    EXPECT_EQ(f.lblTotal->text(), "128.25");
    EXPECT_EQ(f.lblDiscount->text(), "14.25");

    clickOn(f.txtCash);
    typeKeys(QStringLiteral("200"));
    pressEnter();
    EXPECT_EQ(f.lblChange->text(), "71.75");
    EXPECT_EQ(focusedWidget(), f.cmdPrintSave.data());

    RecordingPrintSink printer;
    boxes_.answer(vb::vbYes); // the discount was applied
    pressEnter();
    EXPECT_TRUE(boxes_.last().prompt.startsWith(QStringLiteral("Please make sure than the discount rate was applied")));
    EXPECT_TRUE(f.EntrySaved);
    EXPECT_FALSE(f.isLoaded());

    // The medicine on the drug slip, the supply on a slip of its own; each
    // slip marked used in the cash stock card.
    const db::Recordset rs = hospital_.sql("SELECT ItemID, RefNum, InvoiceNum, Quantity, Amount FROM "
                                           "Inventory.tbInvStockCard WHERE HospNum = 'CASH' ORDER BY StockCardID");
    ASSERT_EQ(rs.recordCount(), 2);
    db::Recordset r = rs;
    r.moveFirst();
    EXPECT_EQ(r.field("RefNum").toString(), "PH00000001");
    EXPECT_EQ(r.field("InvoiceNum").toString(), "PH1");
    EXPECT_DOUBLE_EQ(r.field("Quantity").toDouble(), 10);
    EXPECT_DOUBLE_EQ(r.field("Amount").toDouble(), 108);
    r.moveNext();
    EXPECT_EQ(r.field("RefNum").toString(), "PH00000002");
    EXPECT_EQ(r.field("InvoiceNum").toString(), "SC1");
    EXPECT_DOUBLE_EQ(r.field("Amount").toDouble(), 20.25);
    EXPECT_EQ(scalar("SELECT group_concat(CISlip, ' ') FROM (SELECT CISlip FROM Inventory.tbPharmaCashStockCard "
                     "ORDER BY CISlip)")
                  .toString(),
              "PH00000001 PH00000002");

    // The receipt names both slips with their invoices, and each line's own discount.
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString receipt = printer.jobs[0].text();
    for (const char* text : {"PH00000001", "PH1", "PH00000002", "SC1", "12.00", "2.25", "128.25"})
        EXPECT_TRUE(receipt.contains(QString::fromLatin1(text))) << text << "\n" << receipt.toStdString();
    EXPECT_FALSE(receipt.contains(QStringLiteral("14.25"))) << "the sale's whole discount is on no line";
}

TEST_F(CashSaleByHand, TheReceiptPricesEachLineBeforeItsDiscountAndTheCardTakesTheWorkstationsDate)
{
    // The workstation's clock says another day than the server's (07/03/2024).
    vb::setFixedNow(QDateTime(QDate(2024, 7, 5), QTime(9, 30)));
    const auto clockBack = qScopeGuard([] { vb::setFixedNow({}); });
    gHospitalName = QStringLiteral("ST. BRIGID HOSPITAL");
    // 2 x 5.32 = 10.64 less 2.13 is 8.51; 3 x 2.6667 is 8.00, less 1.60 is 6.40.
    product("MET500", "7", 5.32, 500);
    product("FES325", "8", 2.6667, 500);
    transcribed("TR1", "7", 2);
    transcribed("TR2", "8", 3);
    hospital_.sql("INSERT INTO Inventory.tbPharmaDiscounts (Discount, TypeA, TypeB) VALUES (20, 1, 0)");

    auto& f = openWithEveryLinePicked(2);
    EXPECT_EQ(cell(f, 1, col::kAmount), "10.64");
    EXPECT_EQ(cell(f, 2, col::kAmount), "8.00");
    applyTypeA(f, QStringLiteral("20%"));
    EXPECT_EQ(f.lblTotal->text(), "14.91");

    RecordingPrintSink printer;
    boxes_.answer(vb::vbYes); // the discount was applied
    clickOn(f.cmdPrintSave);
    ASSERT_FALSE(f.isLoaded());

    // On paper, every line: price x quantity - discount = amount, to the cent.
    ASSERT_EQ(printer.jobs.size(), 1);
    const report::Document& receipt = printer.jobs[0].document;
    ASSERT_EQ(receipt.headings, (QStringList{"Code", "Description", "Qty", "Price", "Discount", "Amount"}));
    QStringList prices;
    for (const report::ReportRow& row : receipt.rows()) {
        if (row.kind != report::ReportRow::Detail)
            continue;
        const auto number = [&row](int c) { return QString(row.cells[c]).remove(QLatin1Char(',')).toDouble(); };
        prices << row.cells[3];
        EXPECT_EQ(std::llround((number(3) * number(2) - number(4)) * 100), std::llround(number(5) * 100))
            << row.cells.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(prices, (QStringList{"5.32", "2.6667"}));
    EXPECT_TRUE(printer.jobs[0].text().contains(gHospitalName)) << "the receipt is headed by the hospital";

    // The stock card is dated by the workstation, not by the server.
    const db::Recordset card = hospital_.sql("SELECT TransDate FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH'");
    ASSERT_EQ(card.recordCount(), 2);
    for (const QVariant& date : {card.rows().at(0).at(0), card.rows().at(1).at(0)})
        EXPECT_EQ(date.toDateTime().date(), QDate(2024, 7, 5)) << date.toString().toStdString();
}

// Type A at 5 %: amoxicillin 3 x 10.50 = 31.50 less 1.575 is 29.925, paid
// 29.93 (the net rounded once), while the discount would round on its own to
// 1.58: the screen, the receipt and the stored line keep the item's price and
// what was paid, and the discount that makes the line, 31.50 - 29.93 = 1.57.
// Fenofibrate 3 x 2.6667 is 8.0001, priced 8.00, less 0.40 is 7.60. The
// screen's "Discount:" is what the customer got, 1.97.
TEST_F(CashSaleByHand, TheReceiptShowsTheItemsPriceAndTheDiscountThatMakesTheLine)
{
    product("AMX500", "11", 10.50, 500);
    product("FES325", "8", 2.6667, 500);
    transcribed("TR1", "11", 3);
    transcribed("TR2", "8", 3);
    hospital_.sql("INSERT INTO Inventory.tbPharmaDiscounts (Discount, TypeA, TypeB) VALUES (5, 1, 0)");

    auto& f = openWithEveryLinePicked(2);
    applyTypeA(f, QStringLiteral("5%"));
    EXPECT_EQ(cell(f, 1, col::kAmount), "29.93");
    EXPECT_EQ(cell(f, 2, col::kAmount), "7.60");
    EXPECT_EQ(cell(f, 1, col::kDiscount), "1.57");
    EXPECT_EQ(f.lblDiscount->text(), "1.97");
    EXPECT_EQ(f.lblTotal->text(), "37.53");

    RecordingPrintSink printer;
    boxes_.answer(vb::vbYes); // the discount was applied
    clickOn(f.cmdPrintSave);
    ASSERT_FALSE(f.isLoaded());

    ASSERT_EQ(printer.jobs.size(), 1);
    QStringList printed;
    for (const report::ReportRow& row : printer.jobs[0].document.rows())
        if (row.kind == report::ReportRow::Detail)
            printed << QStringList{row.cells[0], row.cells[2], row.cells[3], row.cells[4], row.cells[5]}.join(" | ");
    EXPECT_EQ(printed, (QStringList{"AMX500 | 3 | 10.50 | 1.57 | 29.93", "FES325 | 3 | 2.6667 | 0.40 | 7.60"}));

    // The stock card keeps the same line: the item's price, the discount that
    // makes it, the amount paid, and the discount the screen showed on it.
    const db::Recordset card = hospital_.sql("SELECT ItemID, UnitPrice, Discount, Amount, CashReference FROM "
                                             "Inventory.tbInvStockCard WHERE HospNum = 'CASH' ORDER BY StockCardID");
    QStringList stored;
    for (const auto& r : card.rows())
        stored << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()}
                      .join(" | ");
    EXPECT_EQ(stored, (QStringList{"AMX500 | 10.5 | 1.57 | 29.93 | 1.57", "FES325 | 2.6667 | 0.4 | 7.6 | 0.40"}));
}

} // namespace

// A transcription's quantity no column holds, never committed in the
// quantity editor (the product picked, the line left, Print): the save
// checks every figure again before it writes, names the line and writes
// nothing; the receipt does not print.
// The main window opened the transcription while its bill was open; billing
// closed it before the sale was printed: nothing is sold.
TEST_F(CashSaleByHand, ABillClosedMeanwhileSellsNothing)
{
    product("OME20", "6", 3, 500);
    transcribed("TR1", "6", 2);
    auto& f = openWithEveryLinePicked(1);
    ASSERT_EQ(cell(f, 1, col::kCode), "OME20");
    hospital_.sql(QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = '2024-07-01' WHERE IdNum = ?"),
                  {QString::fromLatin1(kAdm)});

    RecordingPrintSink printer;
    clickOn(f.cmdPrintSave);
    EXPECT_EQ(boxes_.last().prompt,
              "Nothing was saved:\r\nPatient bill is closed.  You are not allowed to enter charges.\r\nPlease close "
              "the form (Exit): the transcription stays in the list.");
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(), 0);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.EntrySaved);
}

TEST_F(CashSaleByHand, AQuantityNoColumnHoldsIsRefusedAtTheSaveHoweverItReachedTheLine)
{
    product("OME20", "6", 3, 500);
    transcribed("TR1", "6", 1e15);
    auto& f = ui::defaultForm<frmEntryCash>();
    f.IDNum = QString::fromLatin1(kAdm);
    f.RoomID = room();
    showForInput(f);
    pickTheOnlyProduct();
    ASSERT_EQ(cell(f, 1, col::kCode), "OME20");
    ASSERT_EQ(f.editor()->editCol(), col::kQuantity);

    RecordingPrintSink printer;
    boxes_.expect("Nothing was saved. Line 1 (OME20): Please enter a valid quantity. A line takes at most "
                  "2,147,483,647.");
    clickOn(f.cmdPrintSave);
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaCashPrint").toInt(), 0);
    EXPECT_EQ(scalar("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = 'OME20' AND LocationID = '20'").toDouble(),
              500);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.EntrySaved);
}
