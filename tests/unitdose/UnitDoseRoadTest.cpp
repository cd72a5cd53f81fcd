// The unit-dose form as a pharmacist drives it, with keys and clicks only:
// opened on the admission as the main window opens it, all drug types
// picked, a line by-passed and one discontinued with the mouse, a quantity
// and a remark typed with Enter, a line's item scanned, then Print posts,
// prints and closes. Also: the status words of set-aside lines show whole.
#include "UnitDoseFixture.h"

#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>

using namespace unitdose;
using namespace testsupport;

namespace {

// The cell shows its text whole: what the grid's delegate needs for it fits
// the cell (its grid line left out).
bool textWhole(const ui::FlexGrid& grid, int row, int col)
{
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.widget = &grid;
    option.font = grid.font();
    const QModelIndex index = grid.model()->index(row - grid.fixedRows(), col - grid.fixedCols());
    const int needed = grid.itemDelegate()->sizeHint(option, index).width();
    return needed <= grid.cellRect(row, col).width();
}

} // namespace

class UnitDoseRoad : public UnitDoseFixture {
protected:
    void SetUp() override
    {
        UnitDoseFixture::SetUp();
        for (const char* code : {"QID", "BID"})
            hospital_.data().dosage(QString::fromLatin1(code), QString::fromLatin1(code), 2);
        drug("30001", 12, "O", 100);
        drug("30002", 3.5, "O", 100);
        drug("30003", 6, "O", 100);
        drug("30004", 7, "O", 100); // the item scanned in place of 30002
        drug("30005", 80, "I", 100); // an injectable, listed under "All" only
        order("30001", "BID", 3, 36, "7 days");
        order("30002", "QID", 4, 14, "after meals");
        order("30003", "BID", 2, 12);
        order("30005", "BID", 1, 80);
    }
};

TEST_F(UnitDoseRoad, ByPassDiscontinueTypeScanAndPrint)
{
    // As the main window opens it: the admission as listed, then shown.
    auto& f = ui::defaultForm<frmUDEntry>();
    f.PatientID = QString::fromLatin1(kAdm);
    showForInput(f);
    const QString slip = f.lblPatInfo[5]->text().trimmed();
    ASSERT_EQ(rows(f), 4);
    // The pharmacist starts on the orders: the editor is open on the first code.
    EXPECT_EQ(focusedWidget(), f.txtEntry.data());
    EXPECT_EQ(f.editor()->editRow(), 1);
    EXPECT_EQ(f.editor()->editCol(), col::kCode);

    clickAt(f.Option1, QPoint(8, f.Option1->height() / 2)); // "&All": the injectable too
    ASSERT_EQ(rows(f), 5);
    ASSERT_EQ(cell(f, 4, col::kCode), "30005");

    clickCell(f.flexMSEntry, 4, col::kCode);
    boxes_.answer(vb::vbYes);
    clickOn(f.cmdCancel);
    EXPECT_EQ(boxes_.last().prompt, "Are you sure to by pass the request?");
    EXPECT_EQ(cell(f, 4, col::kDosage), "BYPASSED");

    clickCell(f.flexMSEntry, 3, col::kCode);
    boxes_.answer(vb::vbYes);
    clickOn(f.cmdDiscontinue);
    EXPECT_EQ(boxes_.last().prompt, "Are you sure to discontinue the drug?");
    EXPECT_EQ(cell(f, 3, col::kDosage), "DISCONTINUED");
    // The set-aside lines say so whole.
    for (int row : {3, 4})
        EXPECT_TRUE(textWhole(*f.flexMSEntry, row, col::kDosage)) << cell(f, row, col::kDosage).toStdString();

    // The quantity takes digits only (another key is refused with a word);
    // Enter goes on to the remarks, whose Enter goes on to the next line's code.
    clickCell(f.flexMSEntry, 1, col::kQuantity);
    typeKeys(QStringLiteral("5x"));
    boxes_.expect(vb::notAFigureMessage());
    pressEnter();
    EXPECT_EQ(cell(f, 1, col::kQuantity), "5");
    EXPECT_EQ(cell(f, 1, col::kAmount), "60.00");
    EXPECT_EQ(f.editor()->editCol(), col::kRemarks);
    typeKeys(QStringLiteral("with food"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, col::kRemarks), "WITH FOOD");
    ASSERT_EQ(f.editor()->editRow(), 2);
    ASSERT_EQ(f.editor()->editCol(), col::kCode);

    // A scanned code replaces the line's item, priced for its quantity, and
    // the editor goes on to the dosage.
    scanCode(QStringLiteral("30004"));
    EXPECT_EQ(cell(f, 2, col::kCode), "30004");
    EXPECT_EQ(cell(f, 2, col::kAmount), "28.00");
    EXPECT_EQ(f.editor()->editCol(), col::kDosage);
    EXPECT_EQ(focusedWidget(), f.txtEntry.data());
    EXPECT_EQ(f.lblPatInfo[6]->text().trimmed(), "88.00");

    RecordingPrintSink printer;
    clickOn(f.cmdPrintSave);

    EXPECT_FALSE(f.isLoaded());
    const db::Recordset rs = hospital_.sql("SELECT ItemID || '|' || RefNum || '|' || printf('%g|%.2f|', Quantity, Amount) "
                                           "|| Remarks FROM Inventory.tbInvStockCard WHERE IdNum = ? ORDER BY ItemID",
                                           {kAdm});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(0, 0).toString().toStdString(), ("30001|" + slip + "|5|60.00|WITH FOOD").toStdString());
    EXPECT_EQ(rs.value(1, 0).toString().toStdString(), ("30004|" + slip + "|4|28.00|after meals").toStdString());
    // The discontinued order is closed on both sides; the by-passed one on neither.
    EXPECT_EQ(orderStatus("Station.tbNurseUnitDose", "30003"), "R");
    EXPECT_EQ(orderStatus("Inventory.tbPharmaUnitDose", "30003"), "R");
    EXPECT_EQ(orderStatus("Station.tbNurseUnitDose", "30005"), "");
    EXPECT_EQ(orderStatus("Inventory.tbPharmaUnitDose", "30005"), "");
    ASSERT_EQ(printer.jobs.size(), 1);
    for (const QString& shown : {slip, QStringLiteral("CRUZ, JUAN SANTOS"), QStringLiteral("30004")})
        EXPECT_TRUE(printer.jobs[0].text().contains(shown)) << shown.toStdString();
}
