// The cash sale as the pharmacist makes it: a transcription opened, products
// chosen for its generics, quantities set, and the sale saved with its
// receipt; and the sale's slips and stock-card lines.
#include "CashSaleFixture.h"

#include "cashsales/CashSalePosting.h"
#include "cashsales/CashSaleRules.h"
#include "entry/TypeABPanel.h"
#include "support/OverStockAnswers.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QHeaderView>

#include <sqlite3.h>

using namespace cashsales;

class CashSale : public CashSaleFixture {};

TEST_F(CashSale, OpensTheTranscriptionAndSellsItWithItsReceipt)
{
    product("OME20", "6", 12, 500);
    product("OME40", "6", 20, 500);
    product("GLOVE", "9", 7.5, 50, QStringLiteral("SUP"));
    transcribed("TR1", "6", 14);
    transcribed("TR2", "9", 3);

    auto& f = open();
    ASSERT_EQ(f.flexMSEntry->rows(), 3);
    EXPECT_EQ(cell(f, 1, col::kCode), "6");
    EXPECT_EQ(cell(f, 1, col::kDescription), "GENERIC 6");
    EXPECT_EQ(cell(f, 1, col::kAwaiting), "*");
    EXPECT_EQ(cell(f, 2, col::kQuantity), "3");
    EXPECT_EQ(f.txtEntry->text(), "6");
    EXPECT_EQ(f.lblCSSlip->text(), " PH00000001");
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());

    {
        // The picker lists the products of the line's generic only.
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) {
            testsupport::chooseByKeys(QStringLiteral("GLOVE"));
        });
        // The "..." button beside the generic.
        ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
        testsupport::clickOn(f.cmdEntry);
        EXPECT_EQ(picker.count(), 1);
        testsupport::activate(f.window());
        EXPECT_EQ(cell(f, 1, col::kAwaiting), "*") << "a product of another generic is not offered";
        EXPECT_EQ(boxes_.last().prompt, "Drug code not found.");
    }
    choose(f, 1, QStringLiteral("OME20"));
    EXPECT_EQ(cell(f, 1, col::kCode), "OME20");
    EXPECT_EQ(cell(f, 1, col::kAwaiting), "");
    EXPECT_EQ(cell(f, 1, col::kAmount), "168.00");
    choose(f, 2, QStringLiteral("GLOVE"));
    EXPECT_EQ(f.lblTotal->text(), "190.50");
    EXPECT_TRUE(f.canSave());

    testsupport::retype(f.txtCash, QStringLiteral("200"));
    testsupport::pressEnter();
    EXPECT_EQ(f.lblChange->text(), "9.50");

    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(f.EntrySaved);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(gExitRequested) << "the sale leaves the other forms' closing questions alone";
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains(QStringLiteral("OME20"))) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains(QStringLiteral("GLOVE")));

    // The medicine on the drug slip, the supply on a slip of its own.
    const db::Recordset rs = hospital_.sql(
        "SELECT ItemID, RefNum, InvoiceNum, HospNum, IdNum, RequestNum, Quantity, Amount, LocationID "
        "FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH' ORDER BY StockCardID");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field("RefNum").toString(), "PH00000001");
    EXPECT_TRUE(rs.field("InvoiceNum").toString().startsWith("PH"));
    EXPECT_EQ(rs.field("IdNum").toString(), "PH00000001") << "a named customer's lines carry their slip";
    EXPECT_EQ(rs.field("RequestNum").toString(), "TR1");
    EXPECT_DOUBLE_EQ(rs.field("Amount").toDouble(), 168);
    EXPECT_EQ(rs.field("LocationID").toString(), "20");
    db::Recordset second = rs;
    second.moveNext();
    EXPECT_EQ(second.field("RefNum").toString(), "PH00000002");
    EXPECT_TRUE(second.field("InvoiceNum").toString().startsWith("SC"));
    EXPECT_EQ(second.field("LocationID").toString(), "186");

    // A sold transcription is not offered again.
    auto& again = open();
    EXPECT_EQ(cell(again, 1, col::kCode), "");
    again.unload();
}

TEST_F(CashSale, QuantityAboveStockAsksAndDuplicatesAreRefused)
{
    product("OME20", "6", 12, 5);
    product("PAR500", "1", 3, 100);
    transcribed("TR1", "6", 2);
    transcribed("TR2", "1", 2);
    auto& f = open();
    choose(f, 1, QStringLiteral("OME20"));
    {
        auto stock = overStock("cancel");
        quantity(f, 1, QStringLiteral("6"));
        EXPECT_EQ(stock.count(), 1);
        EXPECT_EQ(cell(f, 1, col::kQuantity), "2") << "cancel keeps the quantity";
    }
    quantity(f, 1, QStringLiteral("5")); // equal to the stock: no question
    EXPECT_EQ(cell(f, 1, col::kAmount), "60.00");
    {
        auto stock = overStock("proceed");
        quantity(f, 1, QStringLiteral("7"));
        EXPECT_EQ(cell(f, 1, col::kAmount), "84.00");
    }
    {
        // Another line's product is refused for this line.
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) {
            testsupport::chooseByKeys(QStringLiteral("OME20"));
        });
        // The code typed over the line's generic, then its "..." button.
        testsupport::clickCell(f.flexMSEntry, 2, col::kCode);
        testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
        testsupport::typeKeys(QStringLiteral("OME20"));
        testsupport::clickOn(f.cmdEntry);
        EXPECT_EQ(picker.count(), 1);
        EXPECT_EQ(boxes_.last().prompt, "The same medicine was already requested");
        EXPECT_EQ(cell(f, 2, col::kAwaiting), "*");
    }
    // Line 2 still awaits its product: Print stands disabled and a click saves nothing.
    EXPECT_FALSE(f.canSave());
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH'").toInt(), 0);
    boxes_.answer(vb::vbYes); // leave line 1's product unsold
    f.unload();
}

TEST_F(CashSale, TheTypeADiscountGoesOnTheLinesAndTheStockCard)
{
    product("OME20", "6", 100, 50);
    transcribed("TR1", "6", 1);
    hospital_.sql("INSERT INTO Inventory.tbPharmaDiscounts (Discount, TypeA, TypeB) VALUES (10, 1, 0), (5, 0, 1)");
    auto& f = open();
    choose(f, 1, QStringLiteral("OME20"));
    testsupport::clickOn(f.discountPanel()->chkTypeA);
    testsupport::pickItem(f.discountPanel()->cmbA, QStringLiteral("10%"));
    testsupport::clickOn(f.discountPanel()->cmdApplyA);
    EXPECT_EQ(cell(f, 1, col::kAmount), "90.00");
    EXPECT_EQ(cell(f, 1, col::kDiscount), "10.00");
    EXPECT_EQ(f.lblDiscount->text(), "10.00");
    EXPECT_EQ(f.lblTotal->text(), "90.00");

    RecordingPrintSink printer;
    boxes_.answer(vb::vbYes); // the discount was applied
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(f.EntrySaved);
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH'").toDouble(), 90);
    EXPECT_EQ(scalar("SELECT isDiscounted FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH'").toInt(), 1);
    // The receipt states the discount given and no senior citizen's, which
    // a cash sale never gives.
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString receipt = printer.jobs[0].text();
    EXPECT_TRUE(receipt.contains(QStringLiteral("10.00"))) << receipt.toStdString();
    EXPECT_FALSE(receipt.contains(QStringLiteral("Senior"), Qt::CaseInsensitive)) << receipt.toStdString();
}

TEST_F(CashSale, ASlipAnotherProgramUsedMeanwhileIsSkippedAtTheSave)
{
    product("OME20", "6", 12, 500);
    transcribed("TR1", "6", 2);
    auto& f = open();
    EXPECT_EQ(f.lblCSSlip->text(), " PH00000001");
    choose(f, 1, QStringLiteral("OME20"));
    // Another program of the hospital writes a cash sale under the slip shown.
    hospital_.sql("INSERT INTO Inventory.tbPharmaCashStockCard (CISlip, ItemID) VALUES ('PH00000001', 'GLOVE')");
    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(f.EntrySaved);
    EXPECT_EQ(scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH'").toString(), "PH00000002");
}

namespace {

int noteCommit(void* commits)
{
    ++*static_cast<int*>(commits);
    return 0;
}

} // namespace

// Opening the sale reads its free numbers and writes nothing: no write
// transaction, so no file is locked or synced to the disk. Only a shown
// number that a sale elsewhere already carries is moved past, and that
// opening writes.
TEST_F(CashSale, OpeningWritesNothingUnlessItsNumberWasTakenElsewhere)
{
    product("OME20", "6", 12, 500);
    transcribed("TR1", "6", 2);
    sqlite3* session = hospital_.shared()->handle();
    const auto commitsOfOpening = [&](const char* slip) {
        int commits = 0;
        sqlite3_commit_hook(session, noteCommit, &commits);
        auto& f = open();
        sqlite3_commit_hook(session, nullptr, nullptr);
        EXPECT_EQ(f.lblCSSlip->text(), QString::fromLatin1(slip));
        EXPECT_EQ(f.lines().size(), 1u);
        f.unload();
        return commits;
    };
    EXPECT_EQ(commitsOfOpening(" PH00000001"), 0);
    EXPECT_EQ(commitsOfOpening(" PH00000001"), 0);
    // Another program of the hospital writes a cash sale under the slip shown.
    hospital_.sql("INSERT INTO Inventory.tbPharmaCashStockCard (CISlip, ItemID) VALUES ('PH00000001', 'GLOVE')");
    EXPECT_EQ(commitsOfOpening(" PH00000002"), 1);
    EXPECT_EQ(commitsOfOpening(" PH00000002"), 0);
}

class CashSalePostingTest : public CashSaleFixture {
protected:
    CashSaleLines lines(int drugs, int others)
    {
        CashSaleLines result;
        for (int i = 0; i < drugs + others; ++i) {
            const bool drug = i < drugs;
            const QString item = QStringLiteral("IT%1").arg(i);
            product(item, QString::number(i + 1), 2, 100, drug ? QStringLiteral("MED") : QStringLiteral("SUP"));
            CashSaleLine line;
            line.code = item;
            line.classification = drug ? QStringLiteral("A") : QStringLiteral("SUP");
            line.requestNumber = QStringLiteral("TR%1").arg(i);
            line.priceOut = vb::Money::fromCents(200);
            line.quantityText = QStringLiteral("1");
            priceLine(line, 1);
            result.push_back(line);
        }
        return result;
    }
    CashSaleHeader header()
    {
        CashSaleHeader h;
        h.customerName = QStringLiteral("CASH");
        h.userId = QStringLiteral("PH001");
        h.locationId = QStringLiteral("186");
        h.hostId = QStringLiteral("WS01");
        h.saleDate = QStringLiteral("07/03/2024");
        h.cashReportDate = QStringLiteral("07/03/2024");
        h.shift = 1;
        return h;
    }
    QList<int> linesPerSlip()
    {
        QList<int> counts;
        const db::Recordset rs = hospital_.sql("SELECT count(*) FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH' "
                                               "GROUP BY RefNum ORDER BY min(StockCardID)");
        db::Recordset r = rs;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            counts << r.field(0).toInt();
        return counts;
    }
};

TEST_F(CashSalePostingTest, SlipsTakeSixLinesThenSevenPerGroup)
{
    struct Case {
        int drugs, others;
        QList<int> slips;
    };
    const Case cases[] = {
        {6, 0, {6}}, {7, 0, {6, 1}}, {13, 0, {6, 7}}, {14, 0, {6, 7, 1}}, {2, 7, {2, 6, 1}}, {0, 3, {3}},
    };
    for (const Case& c : cases) {
        hospital_.sql("DELETE FROM Inventory.tbInvStockCard");
        CashSaleLines l = lines(c.drugs, c.others);
        const CashSaleOutcome outcome = postCashSale(l, header());
        EXPECT_EQ(linesPerSlip(), c.slips) << c.drugs << " drug and " << c.others << " other lines";
        EXPECT_EQ(outcome.slips.size(), c.slips.size());
        EXPECT_EQ(scalar("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard").toInt(), c.slips.size());
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum <> 'CASH'").toInt(), 0)
        << "a customer named CASH gives CASH as the patient id";
}

TEST_F(CashSalePostingTest, ALineSoldElsewhereRollsTheWholeSaleBack)
{
    CashSaleLines l = lines(8, 1);
    hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, RefNum, RequestNum, Quantity, Amount) "
                  "VALUES ('CASH', 'CASH', 'IT8', 'PH00000099', 'TR8', 1, 2)");
    const CashSaleOutcome outcome = postCashSale(l, header());
    EXPECT_FALSE(outcome.saved());
    ASSERT_EQ(outcome.gone.size(), 1);
    EXPECT_EQ(outcome.gone[0].line, 9);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(), 1) << "nothing of the sale stays";
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaCashPrint").toInt(), 0);
    for (const CashSaleLine& line : l)
        EXPECT_FALSE(line.posted);
}

TEST_F(CashSale, ClosingAsksOnlyForCompleteLinesAndTenderedCashIsChecked)
{
    product("OME20", "6", 50, 500);
    transcribed("TR1", "6", 2);
    auto& f = open();
    testsupport::clickOn(f.cmdClose);
    EXPECT_FALSE(f.isLoaded()) << "a line still awaiting its product closes without a question";
    EXPECT_TRUE(boxes_.boxes().isEmpty());

    auto& g = open();
    choose(g, 1, QStringLiteral("OME20"));
    testsupport::retype(g.txtCash, QStringLiteral("50"));
    testsupport::pressEnter();
    EXPECT_EQ(boxes_.last().prompt, "Amount is greater than tendered cash.");
    EXPECT_EQ(g.lblChange->text(), "");
    testsupport::retype(g.txtCash, QStringLiteral("100.00"));
    testsupport::pressEnter();
    EXPECT_EQ(g.lblChange->text(), "0.00");

    boxes_.answer(vb::vbNo);
    testsupport::clickOn(g.cmdClose);
    EXPECT_TRUE(g.isLoaded());
    EXPECT_EQ(boxes_.last().prompt, "You have unsaved entry.  Do you wish to exit?");
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(g.cmdClose);
    EXPECT_FALSE(g.isLoaded());
}

TEST_F(CashSale, EscWithAProductPickedAsksEvenWhileOtherLinesAwaitTheirs)
{
    product("OME20", "6", 50, 500);
    product("PAR500", "7", 3, 500);
    transcribed("TR1", "6", 2);
    transcribed("TR2", "7", 4);
    auto& f = open();
    choose(f, 1, QStringLiteral("OME20"));
    ASSERT_EQ(cell(f, 1, cashsales::col::kCode), "OME20");
    ASSERT_FALSE(f.cmdPrintSave->isEnabled()) << "line 2 still waits for its product";

    boxes_.answer(vb::vbNo);
    testsupport::pressEscape();
    EXPECT_EQ(boxes_.last().prompt, "You have unsaved entry.  Do you wish to exit?");
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(cell(f, 1, cashsales::col::kCode), "OME20") << "the picked line is kept";
    boxes_.answer(vb::vbYes);
    testsupport::pressEscape();
    EXPECT_FALSE(f.isLoaded());
}

TEST(CashSaleStockCardLine, CarriesTheSaleAndTheLineAsTheirGroupWantsThem)
{
    CashSaleHeader h;
    h.customerName = QStringLiteral(" GARCIA, PEDRO ");
    h.doctor = QStringLiteral("SANTOS, MARIA");
    h.discountLabel = QStringLiteral("10.00");
    h.userId = QStringLiteral("PH001");
    h.locationId = QStringLiteral("186");
    h.saleDate = QStringLiteral("07/03/2024");
    h.cashReportDate = QStringLiteral("07/03/2024");
    h.shift = 2;
    CashSaleLine line;
    line.code = QStringLiteral(" OME20 ");
    line.remarks = QStringLiteral("before breakfast");
    line.requestNumber = QStringLiteral("TR1");
    line.priceOut = vb::Money::fromCents(1250);
    priceLine(line, 3);
    line.discounted = true;
    line.discount = vb::Money::fromCents(375);
    line.amount = vb::Money::fromCents(3375);

    struct Case {
        const char* classification;
        const char* location;
        const char* label;
    };
    for (const Case& c : {Case{"A", "20", "10.00"}, Case{"SUP", "186", ""}}) {
        line.classification = QString::fromLatin1(c.classification);
        const core::CashStockCardLine s = stockCardLine(line, h, QStringLiteral("PH00000007"), QStringLiteral("PH3"));
        EXPECT_EQ(s.hospitalNumber, "CASH");
        EXPECT_EQ(s.idNum, "PH00000007") << "a named customer's line carries its slip";
        EXPECT_EQ(s.itemId, "OME20");
        EXPECT_EQ(s.refNum, "PH00000007");
        EXPECT_DOUBLE_EQ(s.quantity, 3);
        EXPECT_EQ(s.amount, vb::Money::fromCents(3375));
        EXPECT_EQ(s.locationId, c.location);
        EXPECT_EQ(s.discountLabel, c.label) << "the discount label goes on drug lines only";
        EXPECT_EQ(s.isDiscounted, 1);
        EXPECT_EQ(s.lineDiscount, "3.75");
        EXPECT_EQ(s.requestNumber, "TR1");
        EXPECT_EQ(s.customerName, "GARCIA, PEDRO");
        EXPECT_EQ(s.invoiceNumber, "PH3");
        EXPECT_EQ(s.shift, 2);
        EXPECT_EQ(s.customerLabel3, "SANTOS, MARIA");
        EXPECT_EQ(s.mark, "*");
        EXPECT_EQ(s.kind, "D");
        EXPECT_EQ(s.patientType, "O");
        EXPECT_EQ(s.value23, 1);
    }
}

// A product chosen widens its line's figures: the line's dosage and remarks
// still show whole inside the grid, and nothing of the line's bookkeeping
// shows beside them.
TEST_F(CashSale, APickedProductLeavesTheLinesDosageAndRemarksInSight)
{
    product("OME20", "6", 12, 500);
    transcribed("TR1", "6", 14);
    auto& f = open();
    choose(f, 1, QStringLiteral("OME20"));
    ASSERT_EQ(cell(f, 1, col::kAmount), "168.00");
    testsupport::settle();
    // The grid's fixed column is its row heading: the header's sections
    // start at its first line column.
    const QHeaderView* header = f.flexMSEntry->horizontalHeader();
    const int first = f.flexMSEntry->fixedCols();
    const int edge = f.flexMSEntry->viewport()->width();
    for (int c : {col::kDosage, col::kRemarks}) {
        SCOPED_TRACE(c);
        EXPECT_GE(header->sectionViewportPosition(c - first), 0);
        EXPECT_LE(header->sectionViewportPosition(c - first) + header->sectionSize(c - first), edge);
    }
    for (int c = col::kRemarks + 1; c < col::kCount; ++c)
        EXPECT_TRUE(header->sectionSize(c - first) == 0 || header->isSectionHidden(c - first)) << c;
    boxes_.answerIfAsked(vb::vbYes);
    f.unload();
}
