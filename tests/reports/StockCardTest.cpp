// The stock card inquiry: the location rule, the item's figures, the
// movements in both orders, and the card printed in both layouts as it was
// listed.
#include "InquiryFixture.h"

#include "platform/report/Render.h"
#include "reports/frmItemLookup.h"
#include "reports/frmReportViewer.h"
#include "reports/frmStockCard.h"
#include "support/PostedHistory.h"
#include "support/UserInput.h"

#include <QTest>

namespace {

using reports::frmStockCard;
using namespace testsupport;

class StockCard : public InquiryFixture {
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
    // Chooses a location and a product as the user does, leaving each box.
    void choose(frmStockCard& f, const QString& location, const QString& code)
    {
        retype(f.cboLocation, location);
        pressTab();
        retype(f.txtProdCode, code);
        pressTab();
    }
    // LOS50 at the main pharmacy listed from 06/01: the in-patient's and the
    // out-patient's slips, the adjustment.
    frmStockCard& openListedFromJune()
    {
        auto& f = open();
        choose(f, "Main Pharmacy", "LOS50");
        f.txtStartDate->setValue(QDate(2024, 6, 1));
        clickOn(f.cmdOK);
        EXPECT_EQ(rows(f), 3);
        return f;
    }
    QString cell(frmStockCard& f, int row, int col) { return f.grdStock->textAt(row, col); }
    int rows(frmStockCard& f) { return f.grdStock->recordset()->rowCount(); }

    // The page the prepared-report window shows when the card is printed.
    QString printed(frmStockCard& f, const QString& picture)
    {
        QString text;
        auto viewer = ModalDriver::forForm<reports::frmReportViewer>([&](reports::frmReportViewer& v) {
            EXPECT_EQ(v.window()->windowTitle(), "Stock Card");
            text = v.viewer()->document().text();
            const QString folder = qEnvironmentVariable("TOLBRANE_SLIP_SHOTS");
            if (!folder.isEmpty())
                report::renderPageImage(v.viewer()->document(), 0, 2.0).save(QDir(folder).filePath(picture));
        });
        clickOn(f.cmdPrint);
        EXPECT_EQ(viewer.count(), 1);
        return text;
    }
};

TEST_F(StockCard, OpensOnTheStandardLocationAndTheServersDate)
{
    auto& f = open();
    EXPECT_EQ(f.window()->windowTitle(), "Stock Card");
    EXPECT_EQ(f.cboLocation->currentText(), "Pharmacy Warehouse");
    EXPECT_EQ(f.cboLocation->tag(), "21");
    EXPECT_GE(f.cboLocation->findText("Main Pharmacy"), 0);
    EXPECT_EQ(f.txtStartDate->value().date(), QDate(2024, 7, 3));
    EXPECT_EQ(f.txtEndDate->value().date(), QDate(2024, 7, 3));
    EXPECT_EQ(f.txtEndDate->maxDate(), QDate(2024, 7, 3));
    EXPECT_FALSE(f.cmdOK->isEnabled());
    EXPECT_FALSE(f.cmdPrint->isEnabled());
    EXPECT_TRUE(f.optDESC->isChecked());
    EXPECT_TRUE(f.chkTabular->isChecked());
}

TEST_F(StockCard, TheLocationRuleFollowsTheInventoryRights)
{
    hospital_.sql("UPDATE Inventory.tbInvLocation SET inventorytype = 'MS' WHERE LocationID = '186'");
    hospital_.sql("UPDATE Inventory.tbInvLocation SET inventorytype = NULL WHERE LocationID = '20'");
    struct Case {
        const char* rights;
        const char* location;
        const char* id; // "" refused
        bool message;
    } cases[] = {
        {"A", "Satellite Pharmacy", "186", false},
        {"M", "Satellite Pharmacy", "186", false}, // contained in the type
        {"X", "Satellite Pharmacy", "", true},
        {"X", "Main Pharmacy", "20", false},       // no type: accepted
        {"", "Main Pharmacy", "", true},           // no rights: every location refused
        {"A", "Nowhere", "", false},               // unknown: refused without a word
    };
    auto& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rights) + " " + c.location);
        boxes_.clear();
        gInventoryRights = QString::fromLatin1(c.rights);
        retype(f.cboLocation, QString::fromLatin1(c.location));
        pressTab();
        EXPECT_EQ(f.cboLocation->tag(), QString::fromLatin1(c.id));
        EXPECT_EQ(f.cmdOK->isEnabled(), !QString::fromLatin1(c.id).isEmpty());
        boxes_.expectPrompts(c.message ? QStringList{"Unauthorized Access..."} : QStringList());
    }
}

TEST_F(StockCard, ListsTheMovementsInBothOrdersWithTheBalanceAfterEach)
{
    auto& f = open();
    choose(f, "Main Pharmacy", "4800016000060"); // omeprazole's barcode
    EXPECT_EQ(f.txtProdCode->text(), "OME20");
    EXPECT_EQ(f.txtProdName->text(), "Omeprazole 20 mg capsule");
    EXPECT_EQ(f.txtOnHand->text(), "500");
    EXPECT_EQ(f.txtAveCost->text(), "4.5");
    EXPECT_TRUE(f.cmdOK->isEnabled());

    // Today alone: nothing moved.
    clickOn(f.cmdOK);
    EXPECT_EQ(rows(f), 0);
    EXPECT_FALSE(f.cmdPrint->isEnabled());

    f.txtStartDate->setValue(QDate(2024, 6, 1));
    clickOn(f.cmdOK);
    ASSERT_EQ(rows(f), 2);
    EXPECT_TRUE(f.cmdPrint->isEnabled());
    EXPECT_EQ(f.grdStock->recordset()->fieldName(0), "Date          ");
    EXPECT_EQ(f.grdStock->recordset()->fieldName(6), "Transaction Description     ");
    // Newest first: the credit memo that brought one capsule back.
    EXPECT_EQ(cell(f, 0, 0), "07/02/2024");
    EXPECT_EQ(cell(f, 0, 5), "CM0000901");
    EXPECT_EQ(cell(f, 0, 6), "Returned");
    EXPECT_EQ(cell(f, 0, 11), "500");
    EXPECT_EQ(cell(f, 1, 5), "0000001");
    EXPECT_EQ(cell(f, 1, 7), "-4");
    EXPECT_EQ(cell(f, 1, 11), "499");
    EXPECT_EQ(f.grdStock->colWidth(17), 0); // the printed heading's names

    clickOn(f.optASC); // lists again at once
    ASSERT_EQ(rows(f), 2);
    EXPECT_EQ(cell(f, 0, 5), "0000001");

    f.txtEndDate->setValue(QDate(2024, 7, 3));
    f.txtStartDate->setValue(QDate(2024, 7, 4));
    clickOn(f.cmdOK);
    boxes_.expectPrompts({"Invalid report period..."});
    EXPECT_EQ(rows(f), 2);
}

TEST_F(StockCard, ACodeNotStockedThereOpensTheLocationsLookUp)
{
    hospital_.sql("DELETE FROM Inventory.tbInvent WHERE ItemID = 'TRA50' AND LocationID = '20'");
    auto& f = open();
    QString location, search;
    auto pick = ModalDriver::forForm<reports::frmItemLookup>([&](reports::frmItemLookup& l) {
        location = l.LocationCode;
        search = l.txtSearch->text();
        EXPECT_FALSE(l.cmdOptions[1]->isEnabled()); // not stocked here
    });
    choose(f, "Main Pharmacy", "TRA50");
    EXPECT_EQ(location, "20");
    EXPECT_EQ(search, "TRA50");
    EXPECT_EQ(f.txtProdCode->text(), ""); // closed without a choice

    auto choice = ModalDriver::forForm<reports::frmItemLookup>([](reports::frmItemLookup& l) {
        retype(l.txtSearch, "CEF");
        pressEnter(); // searches: the rows take the focus
        pressEnter(); // selects the first
    });
    retype(f.txtProdCode, "TRA50");
    pressTab();
    EXPECT_EQ(choice.count(), 1);
    EXPECT_EQ(f.txtProdCode->text(), "CEF750");
    EXPECT_EQ(f.txtProdName->text(), "Cefuroxime 750 mg vial");
}

TEST_F(StockCard, PrintsTheCardAsListedInBothLayouts)
{
    auto& f = openListedFromJune();
    ASSERT_EQ(rows(f), 3);

    const QString table = printed(f, "StockCardReport.png");
    EXPECT_TRUE(table.contains("LOS50 Losartan 50 mg tablet")) << table.toStdString();
    EXPECT_TRUE(table.contains("Main Pharmacy (20), 06/01/2024 to 07/03/2024"));
    EXPECT_TRUE(table.contains("0000903"));
    EXPECT_TRUE(table.contains("CRUZ, JUAN PEREZ"));

    clickOn(f.chkTabular);
    ASSERT_FALSE(f.chkTabular->isChecked());
    const QString card = printed(f, "rptStockCard.png");
    EXPECT_TRUE(card.contains("Period: 06/01/2024 to 07/03/2024")) << card.toStdString();
    EXPECT_TRUE(card.contains("Location: Main Pharmacy (20)"));
    EXPECT_TRUE(card.contains("0000903"));
    EXPECT_TRUE(printer_.jobs.isEmpty()); // shown, not printed without the user
}

// Listed from 06/01, then another start typed into From and Alt+P pressed
// without leaving the box: the date typed is taken and the card listed again
// for it, so the paper shows the period typed and the rows on the screen. A
// date no box takes, typed the same way, is refused with a word and nothing
// is printed.
TEST_F(StockCard, PrintUsesThePeriodTypedEvenInTheBoxNotYetLeft)
{
    auto& f = openListedFromJune();
    ASSERT_EQ(rows(f), 3);

    clickOn(f.txtStartDate);
    pressKey(Qt::Key_Home);
    typeKeys(QStringLiteral("07032024"));
    QString paper;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>(
        [&](reports::frmReportViewer& v) { paper = v.viewer()->document().text(); });
    pressAccelerator(QLatin1Char('P'));
    ASSERT_EQ(viewer.count(), 1);
    EXPECT_TRUE(paper.contains("Main Pharmacy (20), 07/03/2024 to 07/03/2024")) << paper.toStdString();
    EXPECT_EQ(f.txtStartDate->value().date(), QDate(2024, 7, 3));
    EXPECT_EQ(rows(f), 1) << "the screen shows what was printed";

    clickOn(f.txtStartDate);
    pressKey(Qt::Key_Home);
    typeKeys(QStringLiteral("00102024"));
    boxes_.expect(QStringLiteral("00/10/2024 is not a date: a month is 01 to 12. The date stays 07/03/2024."));
    pressAccelerator(QLatin1Char('P'));
    EXPECT_EQ(viewer.count(), 1) << "printed on a date refused";
    EXPECT_EQ(focusedWidget(), f.txtStartDate.data());
}

// LOS50 at the main pharmacy holds 500 after three movements since 06/01: 15
// issued and then 10 on 07/02, 5 adjusted back on 07/03. Both printed cards
// open with the 520 it held before them (500 + 15 + 10 - 5), and each
// balance is the one above it with what came in, less what went out: 505,
// 495, 500.
TEST_F(StockCard, ThePrintedCardOpensWithTheBalanceItsMovementsStartFrom)
{
    auto& f = openListedFromJune();
    ASSERT_EQ(rows(f), 3);
    const struct {
        const char* layout;
        int in, out, balance; // the printed columns
    } layouts[] = {{"StockCardReport", 6, 7, 8}, {"rptStockCard", 3, 4, 5}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.layout);
        QVector<report::ReportRow> card;
        auto viewer = ModalDriver::forForm<reports::frmReportViewer>(
            [&](reports::frmReportViewer& v) { card = v.viewer()->document().rows(); });
        clickOn(f.cmdPrint);
        ASSERT_EQ(viewer.count(), 1);
        double opening = -1, balance = -1;
        QList<double> balances;
        for (const report::ReportRow& row : card) {
            if (row.kind == report::ReportRow::GroupHeading) {
                EXPECT_TRUE(row.cells.contains(QStringLiteral("Opening balance"))) << row.cells.join('|').toStdString();
                balance = opening = row.values.value(l.balance).toDouble();
            } else if (row.kind == report::ReportRow::Detail) {
                const double after = row.values.value(l.balance).toDouble();
                EXPECT_EQ(after, balance + row.values.value(l.in).toDouble() - row.values.value(l.out).toDouble());
                balances << after;
                balance = after;
            }
        }
        EXPECT_EQ(opening, 520);
        EXPECT_EQ(balances, (QList<double>{505, 495, 500}));
        clickOn(f.chkTabular);
    }
}

TEST_F(StockCard, TypedLettersBecomeCapitalsAndAnApostropheIsDropped)
{
    auto& f = open();
    f.txtProdCode->setFocus();
    QTest::keyClicks(f.txtProdCode, "ome'20");
    EXPECT_EQ(f.txtProdCode->text(), "OME20");
}

} // namespace

namespace {

// Tab passes over the figures the card only shows; the card's window prints
// with Alt+P and closes with Alt+C.
TEST_F(StockCard, TabPassesTheShownFiguresAndTheCardsWindowTakesAltPAndAltC)
{
    auto& f = openListedFromJune();
    ASSERT_EQ(rows(f), 3);
    const QList<QWidget*> figures{f.txtProdName, f.txtOnHand, f.txtAveCons, f.txtAveCost, f.txtListCost,
                                  f.txtLastInvCount};
    f.cmdClose->setFocus();
    for (int i = 0; i < 16; ++i) {
        pressTab();
        EXPECT_FALSE(figures.contains(focusedWidget())) << focusedWidget()->objectName().toStdString()
                                                        << " is a Tab stop";
    }

    qsizetype printed = -1;
    bool closed = false;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>([&](reports::frmReportViewer& v) {
        pressAccelerator(QLatin1Char('P'));
        printed = printer_.jobs.size();
        pressAccelerator(QLatin1Char('C'));
        closed = !v.isLoaded();
    });
    clickOn(f.cmdPrint);
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(closed);
}

} // namespace
