// Medicine replacement: the quarter rounding and the save's checks, and the
// form as the pharmacist uses it: a paid receipt looked up, new items
// entered, the receipt reversed and the new lines written under its number
// with the slip printed; whole or nothing, and never over another
// workstation's replacement of the same receipt.
#include "CashSaleFixture.h"

#include "cashsales/ReplacementPosting.h"
#include "cashsales/ReplacementRules.h"
#include "cashsales/frmCashReplace.h"
#include "cashsales/frmPostedOR.h"
#include "cashsales/frmReturnCash.h"
#include "dialogs/frmOverStock.h"
#include "dialogs/frmPriceInOut.h"
#include "hospital/components/clsDrug.h"
#include "support/FailingConnection.h"
#include "support/OverStockAnswers.h"
#include "platform/report/Render.h"
#include "support/PrintSink.h"
#include "support/RoundTripNames.h"
#include "support/UserInput.h"

#include <QDir>

#include <QTemporaryDir>

using namespace cashsales;

namespace {

const QString kReceipt = QStringLiteral("PH00000042");

struct AmountCase {
    double quantity;
    double price;
    double amount;
    const char* shown;
};

TEST(ReplacementRules, AmountsAreRoundedUpToTheNextQuarter)
{
    const AmountCase cases[] = {
        {3, 12.30, 37, "37.00"},     {1, 5.01, 5.25, "5.25"},  {2, 10.125, 20.25, "20.25"}, {1, 12.76, 13, "13.00"},
        {2, 6.25, 12.5, "12.50"},    {4, 2.5, 10, "10.00"},    {1, 0.01, 0.25, "0.25"},     {3, 0, 0, "0.00"},
        {0.5, 9.99, 5, "5.00"},      {7, 1.07, 7.5, "7.50"},
    };
    for (const AmountCase& c : cases) {
        ReplacementLine line;
        line.amount = replacementAmount(c.quantity, vb::Money::fromDouble(c.price));
        line.priced = true;
        EXPECT_EQ(line.amount, vb::Money::fromDouble(c.amount)) << c.quantity << " x " << c.price;
        EXPECT_EQ(amountCellText(line), c.shown) << c.quantity << " x " << c.price;
    }
    EXPECT_EQ(receiptTotalText(vb::Money()), "0.00");
    EXPECT_EQ(receiptTotalText(vb::Money::fromCents(123450)), "1234.50");
    EXPECT_EQ(newTotalText(vb::Money::fromCents(123450)), "1234.50");
}

ReplacementLine pricedLine(const QString& code, double quantity, double amount)
{
    ReplacementLine l;
    l.code = code;
    l.description = code;
    l.quantityText = quantity > 0 ? QString::number(quantity) : QString();
    l.quantity = quantity;
    l.amount = vb::Money::fromDouble(amount);
    l.priced = quantity > 0;
    return l;
}

TEST(ReplacementRules, TheSaveIsRefusedWithoutAReceiptIncompleteLinesOrATotalAboveTheReceipts)
{
    struct Case {
        const char* what;
        bool lookedUp;
        double receiptTotal;
        ReplacementLines lines;
        QStringList refusals;
    };
    const QString none = QStringLiteral("You have no entries yet.");
    const QString cap = QStringLiteral("Total amount must be equal or lesser to the amount of receipts listed on top.");
    const ReplacementLines blank(3);
    const Case cases[] = {
        {"equal totals pass", true, 42.25, {pricedLine("1", 3, 37), pricedLine("2", 1, 5.25), {}}, {}},
        {"a cent above is refused", true, 42.24, {pricedLine("1", 3, 37), pricedLine("2", 1, 5.25), {}}, {cap}},
        {"no receipt looked up", false, 0, {pricedLine("1", 1, 0), {}, {}}, {"Pls Input valid ornumber to replace.."}},
        {"every line blank", true, 10, blank, {none}},
        {"every line blank, a receipt of 0 passes the cap", true, 0, blank, {none}},
        {"an item without a quantity stops the save", true, 50, {pricedLine("1", 3, 37), pricedLine("2", 0, 0), {}},
         {"You have incomplete entry in line #  2"}},
        {"both lines without quantity, and above the cap", true, 0, {pricedLine("1", 0, 0), pricedLine("2", 0, 0), {}},
         {"You have incomplete entry in line #  1,  2"}},
        {"incomplete and above the cap: both told", true, 10, {pricedLine("1", 3, 37), pricedLine("2", 0, 0), {}},
         {"You have incomplete entry in line #  2", cap}},
    };
    for (const Case& c : cases) {
        QStringList told;
        for (const ReplacementRefusal& r : saveRefusals(c.lines, c.lookedUp, vb::Money::fromDouble(c.receiptTotal)))
            told << r.text;
        EXPECT_EQ(told, c.refusals) << c.what;
    }
}

} // namespace

class Replacement : public CashSaleFixture {
protected:
    void SetUp() override
    {
        CashSaleFixture::SetUp();
        testsupport::attachComponent(gDrug, sent_.connection());
        gHospitalName = QStringLiteral("ST. BRIGID HOSPITAL");
        product("10001", "61", 12.30);
        product("10002", "62", 5.01);
        product("10003", "63", 50, 2);
        product("10004", "64", 3);
        // A paid cash sale: three lines, 248.00 in all.
        paidLine("10004", 10, 30);
        paidLine("10003", 1, 50);
        paidLine("10001", 14, 168);
    }

    void paidLine(const QString& item, double quantity, double amount)
    {
        hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                      "QtyIssued, Amount, UserID, DoctorID, LocationID, RoomID, PatientType, SummaryCode, RevenueID, "
                      "CustomerName) VALUES ('CASH', ?, ?, '2024-07-03 10:00:00', ?, ?, 0, ?, 'PH002', 'PH002', '20', "
                      "'OP', 'O', '*', 'PH', 'SANTOS, ANA')",
                      {kReceipt, item, kReceipt, quantity, amount});
    }

    frmCashReplace& openReplacement()
    {
        auto& form = ui::defaultForm<frmCashReplace>();
        testsupport::showForInput(form);
        return form;
    }

    // The receipt's number typed into its box, and Enter.
    void lookUp(frmCashReplace& f, const QString& number)
    {
        testsupport::retype(f.txtORNumber, number);
        testsupport::pressEnter();
    }

    // A click on the cell, the text typed over what it holds, and Enter.
    void type(frmCashReplace& f, int row, int col, const QString& text)
    {
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
    }

    void line(frmCashReplace& f, int row, const QString& item, const QString& quantity)
    {
        type(f, row, replacecol::kCode, item);
        type(f, row, replacecol::kQuantity, quantity);
    }

    QString cell(frmCashReplace& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    // The receipt's replacement lines on the stock card, in the order written.
    db::Recordset replacementLines()
    {
        return hospital_.sql("SELECT ItemID, RefNum, Quantity, QtyIssued, Amount, HospNum, IdNum, DoctorID, "
                             "LocationID, RoomID, PatientType, RevenueID, SummaryCode, UserID, HostID "
                             "FROM Inventory.tbInvStockCard WHERE RefNum = ? AND RoomID = 'OPD' ORDER BY StockCardID",
                             {kReceipt});
    }
    int stockCardLines() { return scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(); }
};

TEST_F(Replacement, TheReceiptIsReversedAndReplacedUnderItsNumberAndTheSlipPrinted)
{
    auto& f = openReplacement();
    EXPECT_EQ(f.window()->windowTitle(), "Replace Medicine");
    EXPECT_EQ(f.txtPatName->text(), "CASH");
    lookUp(f, QStringLiteral("  ph00000042 "));
    EXPECT_EQ(f.txtORNumber->text(), kReceipt) << "the receipt's number as stored";
    EXPECT_EQ(f.txtPatName->text(), "SANTOS, ANA");
    EXPECT_EQ(f.lblTotalReplace->text(), "248.00");
    ASSERT_EQ(f.flexGrdReplace->recordset()->rowCount(), 3);

    line(f, 1, QStringLiteral("10001"), QStringLiteral("3"));
    EXPECT_EQ(cell(f, 1, replacecol::kDescription), "10001 tablet");
    EXPECT_EQ(cell(f, 1, replacecol::kUnitPrice), "12.30");
    EXPECT_EQ(cell(f, 1, replacecol::kAmount), "37.00");
    line(f, 2, QStringLiteral("10002"), QStringLiteral("1"));
    EXPECT_EQ(cell(f, 2, replacecol::kAmount), "5.25");
    EXPECT_EQ(f.lblTotal->text(), "42.25");
    type(f, 3, replacecol::kCode, QStringLiteral("10002"));
    EXPECT_EQ(boxes_.last().prompt, "The same item was already requested");
    EXPECT_EQ(cell(f, 3, replacecol::kCode), "");

    // A line deleted takes the lines below up and leaves the last line blank.
    line(f, 3, QStringLiteral("10004"), QStringLiteral("2"));
    testsupport::clickCell(f.flexMSEntry, 1, replacecol::kCode);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdClearRow);
    EXPECT_EQ(cell(f, 1, replacecol::kCode), "10002");
    EXPECT_EQ(cell(f, 2, replacecol::kCode), "10004");
    EXPECT_EQ(cell(f, 30, replacecol::kCode), "");
    EXPECT_EQ(f.lblTotal->text(), "11.25");
    line(f, 3, QStringLiteral("10001"), QStringLiteral("3"));

    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_FALSE(f.isLoaded());
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    if (const QString shots = qEnvironmentVariable("TOLBRANE_SLIP_SHOTS"); !shots.isEmpty())
        report::renderPageImage(printer.jobs[0].document, 0, 2).save(QDir(shots).filePath("ReplacementOR.png"));
    EXPECT_TRUE(slip.contains(kReceipt)) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("MEDICINE REPLACEMENT")));
    EXPECT_TRUE(slip.contains(QStringLiteral("Given in exchange")));
    EXPECT_TRUE(slip.contains(QStringLiteral("10001 10001 tablet 14 168.00"))) << "a line given back";

    // Every receipt line reversed (same item and quantity, the amount
    // negated), then the new lines, all under the receipt's number.
    db::Recordset rs = replacementLines();
    ASSERT_EQ(rs.recordCount(), 6);
    struct Expected {
        const char* item;
        double quantity;
        double amount;
        const char* revenue;
    };
    const Expected expected[] = {{"10001", 14, -168, "PH"}, {"10003", 1, -50, "PH"}, {"10004", 10, -30, "PH"},
                                 {"10002", 1, 5.25, "PH"},  {"10004", 2, 6, "PH"},   {"10001", 3, 37, "PH"}};
    rs.moveFirst();
    for (const Expected& e : expected) {
        EXPECT_EQ(rs.field("ItemID").toString(), e.item);
        EXPECT_DOUBLE_EQ(rs.field("Quantity").toDouble(), e.quantity) << e.item;
        EXPECT_DOUBLE_EQ(rs.field("QtyIssued").toDouble(), e.quantity) << e.item;
        EXPECT_DOUBLE_EQ(rs.field("Amount").toDouble(), e.amount) << e.item;
        EXPECT_EQ(rs.field("RefNum").toString(), kReceipt);
        EXPECT_EQ(rs.field("HospNum").toString(), "CASH");
        EXPECT_EQ(rs.field("IdNum").toString(), kReceipt);
        EXPECT_EQ(rs.field("LocationID").toString(), "20");
        EXPECT_EQ(rs.field("PatientType").toString(), "O");
        EXPECT_EQ(rs.field("UserID").toString(), "PH001");
        EXPECT_EQ(rs.field("HostID").toString(), "WS01");
        rs.moveNext();
    }

    // Looked up again, the receipt holds what the replacement gave; replaced
    // again, only that is reversed.
    auto& again = openReplacement();
    lookUp(again, kReceipt);
    EXPECT_EQ(again.lblTotalReplace->text(), "48.25");
    ASSERT_EQ(again.flexGrdReplace->recordset()->rowCount(), 3);
    line(again, 1, QStringLiteral("10004"), QStringLiteral("16"));
    testsupport::clickOn(again.cmdSave);
    EXPECT_FALSE(again.isLoaded());
    EXPECT_EQ(replacementLines().recordCount(), 6 + 3 + 1);
    auto& third = openReplacement();
    lookUp(third, kReceipt);
    EXPECT_EQ(third.lblTotalReplace->text(), "48.00");
    EXPECT_EQ(third.flexGrdReplace->recordset()->rowCount(), 1);
    third.unload();
}

// A paid assessment gave 5 of 10004 for 15.00 and 11 of 10003 for 550.00:
// it took nothing from the stock, so its reversal puts nothing back, yet the
// customer gives back 5 and 11 units. The slip prints those units, each
// part's total (16 units for 565.00 given back, 3 for 37.00 given) and no
// difference to pay or refund: a replacement moves no money.
TEST_F(Replacement, ByHandTheSlipPrintsTheUnitsGivenBackAndNoMoneyToPayOrRefund)
{
    using namespace testsupport;
    hospital_.sql("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, "
                  "PaymentFrom, UnitPrice, ORNumber, ORDate, TransDate) VALUES "
                  "('PH00000005', 'REYES, LINA', '10004', 'PH', 5, 15, 'REYES, LINA', 3, 'OR-5', "
                  "'2024-07-02 10:00:00', '2024-07-02 09:00:00'), "
                  "('PH00000005', 'REYES, LINA', '10003', 'PH', 11, 550, 'REYES, LINA', 50, 'OR-5', "
                  "'2024-07-02 10:00:00', '2024-07-02 09:00:00')");
    auto& f = openReplacement();
    scanCode(QStringLiteral("OR-5"));
    EXPECT_EQ(f.lblTotalReplace->text(), "565.00");
    pressAccelerator(QLatin1Char('2'));
    typeKeys(QStringLiteral("10001"));
    pressEnter();
    typeKeys(QStringLiteral("3"));
    pressEnter();
    RecordingPrintSink printer;
    pressAccelerator(QLatin1Char('p'));
    ASSERT_FALSE(f.isLoaded());
    ASSERT_EQ(printer.jobs.size(), 1);

    QStringList lines;
    for (const report::ReportRow& row : printer.jobs[0].document.rows())
        if (row.kind == report::ReportRow::Detail || row.kind == report::ReportRow::GroupTotal)
            lines << row.cells.join(QStringLiteral(" | "));
    EXPECT_EQ(lines, (QStringList{"10003 | 10003 tablet | 11 | 550.00", "10004 | 10004 tablet | 5 | 15.00",
                                  " | Total Given back | 16 | 565.00", "10001 | 10001 tablet | 3 | 37.00",
                                  " | Total Given in exchange | 3 | 37.00"}));
    const QString slip = printer.jobs[0].text();
    EXPECT_FALSE(slip.contains(QStringLiteral("Difference"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("No money is paid or refunded"))) << slip.toStdString();
    // What the stock card holds of the reversal: no units back into the
    // stock, the units given back issued back, the amounts negated.
    const db::Recordset back = hospital_.sql(
        "SELECT ItemID, Quantity, QtyIssued, Amount FROM Inventory.tbInvStockCard WHERE RefNum = 'OR-5' "
        "AND Amount < 0 ORDER BY ItemID");
    ASSERT_EQ(back.recordCount(), 2);
    EXPECT_EQ(back.rows()[0], (QVector<QVariant>{"10003", 0, 11, -550}));
    EXPECT_EQ(back.rows()[1], (QVector<QVariant>{"10004", 0, 5, -15}));
}

TEST_F(Replacement, ASubstituteAndAPriceChangePriceTheLineFromTheirOwnPrice)
{
    auto& f = openReplacement();
    lookUp(f, kReceipt);
    type(f, 1, replacecol::kCode, QStringLiteral("10003"));
    {
        // Above the stock of 2: the pharmacist finds a substitute.
        auto stock = overStock("find");
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) {
            testsupport::chooseByKeys(QStringLiteral("10004"));
        });
        type(f, 1, replacecol::kQuantity, QStringLiteral("5"));
        EXPECT_EQ(stock.count(), 1);
    }
    EXPECT_EQ(cell(f, 1, replacecol::kCode), "10004");
    EXPECT_EQ(cell(f, 1, replacecol::kUnitPrice), "3.00");
    EXPECT_EQ(cell(f, 1, replacecol::kAmount), "15.00");

    gAllowPriceChange = true;
    line(f, 2, QStringLiteral("10001"), QStringLiteral("3"));
    {
        auto price = ModalDriver::forForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& d) {
            EXPECT_DOUBLE_EQ(d.ItemPrice, 12.30);
            d.ItemPrice = 7.30;
            d.TotalAmount = 7.30 * d.ItemQuantity;
            d.unload();
        });
        testsupport::doubleClickCell(f.flexMSEntry, 2, replacecol::kUnitPrice);
        EXPECT_EQ(price.count(), 1);
    }
    EXPECT_EQ(cell(f, 2, replacecol::kAmount), "21.90") << "the dialog's amount is not rounded";
    EXPECT_EQ(f.lblTotal->text(), "36.90");
    type(f, 2, replacecol::kQuantity, QStringLiteral("3"));
    EXPECT_EQ(cell(f, 2, replacecol::kAmount), "22.00") << "a new quantity is priced at the changed price";
    boxes_.answer(vb::vbYes);
    f.unload();
}

TEST_F(Replacement, TheOverStockDialogIsTheOnlyQuantityCheck)
{
    // Not even with AllowZeroOnHand is a quantity above the stock refused,
    // and no over-quantity question comes for 101 units worth 5050.00.
    gAllowZeroOnHand = true;
    auto& f = openReplacement();
    lookUp(f, kReceipt);
    type(f, 1, replacecol::kCode, QStringLiteral("10003")); // 2 in stock at 50.00
    {
        auto stock = overStock("proceed");
        type(f, 1, replacecol::kQuantity, QStringLiteral("101"));
        EXPECT_EQ(stock.count(), 1);
    }
    EXPECT_EQ(cell(f, 1, replacecol::kQuantity), "101");
    EXPECT_EQ(cell(f, 1, replacecol::kAmount), "5050.00");

    // An inactive substitute is refused with its name, as an item typed in.
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ItemStatus = 1 WHERE ItemID = '10002'");
    {
        auto stock = overStock("find");
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) {
            testsupport::chooseByKeys(QStringLiteral("10002"));
        });
        type(f, 1, replacecol::kQuantity, QStringLiteral("120"));
    }
    boxes_.expect(QStringLiteral("10002 tablet was set to inactive."));
    EXPECT_EQ(cell(f, 1, replacecol::kCode), "10003");
    EXPECT_EQ(cell(f, 1, replacecol::kQuantity), "101");
    boxes_.answer(vb::vbYes); // leave without saving
    f.unload();
}

TEST_F(Replacement, WhatACreditAdviceTookBackIsNotExchangedAgain)
{
    hospital_.sql("INSERT INTO Billing.tbCashCreditAdvise (RevenueID, TransDate, ORNumber, AdviseNo, ItemID, UnitPrice, "
                  "Quantity, Amount, UserID, RecordStatus) VALUES "
                  "('PH', '2024-07-03 11:00:00', ?1, 'PH7', '10004', 3, 4, 12, 'PH001', ''), "
                  "('PH', '2024-07-03 11:05:00', ?1, 'PH8', '10003', 50, 1, 50, 'PH001', '')",
                  {kReceipt});
    auto& f = openReplacement();
    lookUp(f, kReceipt);
    EXPECT_EQ(f.lblTotalReplace->text(), "186.00");
    ASSERT_EQ(f.receipt()->lines.size(), 2u);
    EXPECT_EQ(f.receipt()->lines[1].itemId, "10004");
    EXPECT_DOUBLE_EQ(f.receipt()->lines[1].quantity, 6);
    f.unload();
}

TEST_F(Replacement, NothingIsWrittenUnderAReceiptThatWasNotFound)
{
    auto& f = openReplacement();
    lookUp(f, kReceipt);
    lookUp(f, QStringLiteral("PH99999999"));
    EXPECT_EQ(boxes_.last().prompt, "Pls Input valid ornumber to replace..");
    EXPECT_EQ(boxes_.last().title, "Message");
    EXPECT_FALSE(f.receipt().has_value()) << "the earlier receipt is not reversed under the number that failed";
    EXPECT_EQ(f.lblTotalReplace->text(), "");
    EXPECT_EQ(f.txtPatName->text(), "CASH") << "the earlier receipt's customer is not the payer";
    EXPECT_EQ(f.flexGrdReplace->recordset() ? f.flexGrdReplace->recordset()->rowCount() : 0, 0);
    line(f, 1, QStringLiteral("10004"), QStringLiteral("1"));
    const int before = stockCardLines();
    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(boxes_.last().prompt, "Pls Input valid ornumber to replace..");
    EXPECT_EQ(stockCardLines(), before);

    // A total above the receipt's is refused.
    lookUp(f, kReceipt);
    line(f, 1, QStringLiteral("10001"), QStringLiteral("20.2"));
    EXPECT_EQ(f.lblTotal->text(), "248.50");
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_EQ(boxes_.last().prompt,
              "Total amount must be equal or lesser to the amount of receipts listed on top.");
    EXPECT_EQ(boxes_.last().icon(), vb::vbCritical);
    EXPECT_EQ(stockCardLines(), before);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdClose);
    EXPECT_FALSE(f.isLoaded());
}

// On the hospital's server every statement is a round trip: three new lines
// send two stock-card lines more than one, nothing else.
TEST_F(Replacement, TwoNewLinesMoreSendOnlyTheirStockCardLines)
{
    const QString second = QStringLiteral("PH00000043");
    hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                  "QtyIssued, Amount, UserID, DoctorID, LocationID, RoomID, PatientType, SummaryCode, RevenueID, "
                  "CustomerName) SELECT HospNum, ?, ItemID, TransDate, ?, Quantity, QtyIssued, Amount, UserID, "
                  "DoctorID, LocationID, RoomID, PatientType, SummaryCode, RevenueID, CustomerName "
                  "FROM Inventory.tbInvStockCard WHERE RefNum = ?",
                  {second, second, kReceipt});
    const auto replaced = [](const QString& receipt, int lines) {
        const std::optional<ReceiptToReplace> found = ReceiptLinesToReplace(receipt);
        EXPECT_TRUE(found);
        ReplacementLines replacing;
        for (int i = 1; i <= lines; ++i)
            replacing.push_back(pricedLine(QStringLiteral("1000%1").arg(i), 1, 5 * i));
        testsupport::SentByName sent;
        EXPECT_EQ(postReplacement(*found, replacing, {QStringLiteral("PH001"), QStringLiteral("WS01"), 1}),
                  ReplacementOutcome::Saved);
        return sent.names;
    };
    const QMap<QString, int> one = replaced(kReceipt, 1);
    const QMap<QString, int> three = replaced(second, 3);
    EXPECT_EQ(testsupport::grownBy(three, one),
              testsupport::eachGrownBy({testsupport::kStockCardLine}, 2));
}

TEST_F(Replacement, AReceiptReplacedAtAnotherWorkstationMeanwhileIsNotReversedAgain)
{
    auto& f = openReplacement();
    lookUp(f, kReceipt);
    line(f, 1, QStringLiteral("10004"), QStringLiteral("5"));

    // The other workstation replaces the same receipt first.
    const std::optional<ReceiptToReplace> elsewhere = ReceiptLinesToReplace(kReceipt);
    ASSERT_TRUE(elsewhere);
    ReplacementLines theirs(1, pricedLine(QStringLiteral("10002"), 2, 10.25));
    ASSERT_EQ(postReplacement(*elsewhere, theirs, {QStringLiteral("PH002"), QStringLiteral("WS02"), 1}),
              ReplacementOutcome::Saved);
    const int after = stockCardLines();

    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(f.isLoaded()) << "the lines stay for a new look-up";
    EXPECT_TRUE(boxes_.last().prompt.contains(QStringLiteral("changed at another workstation")));
    EXPECT_EQ(stockCardLines(), after);
    EXPECT_EQ(f.lines()[0].code, "10004");
    boxes_.answer(vb::vbYes);
    f.unload();
}

TEST_F(Replacement, AFailureWhileWritingLeavesNothingWrittenAndAFailedSlipLeavesTheReplacement)
{
    auto broken = std::make_shared<FailingConnection>(hospital_.shared());
    core::setSharedConnection(broken);
    testsupport::attachComponent(gDrug, broken);
    auto& f = openReplacement();
    lookUp(f, kReceipt);
    line(f, 1, QStringLiteral("10004"), QStringLiteral("5"));
    const int before = stockCardLines();

    // The connection breaks after the three reversal lines were written.
    broken->clear();
    broken->failAt(14); // the new line's, after the locks and the receipt's reads
    testsupport::clickOn(f.cmdSave);
    EXPECT_GE(broken->statements().filter(QStringLiteral("Insert Into Inventory..tbInvStockCard")).size(), 3);
    EXPECT_TRUE(boxes_.last().prompt.contains(QLatin1String(FailingConnection::kErrorText)))
        << boxes_.last().prompt.toStdString();
    EXPECT_EQ(stockCardLines(), before);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.lines()[0].quantity, 5) << "the lines stay for another try";

    // The slip cannot print (no template): the replacement stands.
    broken->heal();
    QTemporaryDir empty;
    gReportPath = empty.path();
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.last().prompt.startsWith(QStringLiteral("Replacement slip ")));
    EXPECT_TRUE(boxes_.last().prompt.contains(QStringLiteral("was posted, but it could not be printed")))
        << boxes_.last().prompt.toStdString();
    EXPECT_EQ(stockCardLines(), before + 4);
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(Replacement, ByHandAReceiptReplacedInFullKeepsItsCustomerAsThePayee)
{
    using namespace testsupport;
    // Every item of the receipt exchanged for one the customer did not buy.
    auto& f = ui::defaultForm<frmCashReplace>();
    showForInput(f);
    ASSERT_EQ(focusedWidget(), f.txtORNumber.data()) << "the pharmacist starts on the receipt's number";
    scanCode(kReceipt);
    EXPECT_EQ(f.txtPatName->text(), "SANTOS, ANA");
    pressAccelerator(QLatin1Char('2'));
    ASSERT_EQ(focusedWidget(), f.txtEntry.data());
    typeKeys(QStringLiteral("10002"));
    pressEnter();
    typeKeys(QStringLiteral("4"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, replacecol::kAmount), "20.25");
    pressAccelerator(QLatin1Char('s'));
    ASSERT_FALSE(f.isLoaded());
    // The reversals carry the pharmacy's codes, as their slots give them; the
    // new line leaves its codes out.
    QStringList codes;
    const db::Recordset written = replacementLines();
    for (const auto& r : written.rows())
        codes << r[0].toString() + QLatin1Char(' ') + r[4].toString() + QLatin1Char(' ')
                     + (r[11].isNull() ? QStringLiteral("-") : r[11].toString())
                     + (r[12].isNull() ? QStringLiteral("/-") : QLatin1Char('/') + r[12].toString());
    EXPECT_EQ(codes, (QStringList{"10001 -168 PH/PH", "10003 -50 PH/PH", "10004 -30 PH/PH", "10002 20.25 -/-"}));

    // Looked up again, the receipt is still the customer's.
    auto& again = ui::defaultForm<frmCashReplace>();
    showForInput(again);
    scanCode(kReceipt);
    ASSERT_EQ(again.flexGrdReplace->recordset()->rowCount(), 1);
    EXPECT_EQ(again.txtPatName->text(), "SANTOS, ANA");
    again.unload();

    // A credit advice of the new item names and records the customer.
    auto& advice = ui::defaultForm<frmReturnCash>();
    showForInput(advice);
    scanCode(kReceipt);
    EXPECT_EQ(advice.lblPayee->text(), "SANTOS, ANA");
    {
        auto picker = ModalDriver::forForm<frmPostedOR>([](frmPostedOR& p) { clickOn(p.cmdSelect); });
        pressEnter();
        EXPECT_EQ(picker.count(), 1);
    }
    typeKeys(QStringLiteral("1"));
    pressEnter();
    pressAccelerator(QLatin1Char('s'));
    EXPECT_EQ(scalar("SELECT Payee FROM Billing.tbCashCreditAdvise WHERE ORNumber = ?", {kReceipt}).toString(),
              "SANTOS, ANA");
    advice.unload();
}

// The receipt's lines list what one unit was paid to the places that takes,
// so each multiplies out as listed: 7 paid 34.91 is 4.9871 a unit, not 4.99
// (whose 7 make 34.93); the amounts and their total to the cent.
TEST_F(Replacement, ByHandTheReceiptsLinesMultiplyOutAsListed)
{
    using namespace testsupport;
    hospital_.sql("UPDATE Inventory.tbInvStockCard SET Quantity = 7, Amount = 34.91 WHERE RefNum = ? AND ItemID = '10004'",
                  {kReceipt});
    hospital_.sql("UPDATE Inventory.tbInvStockCard SET Amount = 159.6 WHERE RefNum = ? AND ItemID = '10001'", {kReceipt});
    auto& f = ui::defaultForm<frmCashReplace>();
    showForInput(f);
    scanCode(kReceipt);
    const ui::RecordsetModel& listed = *f.flexGrdReplace->recordset();
    QStringList lines;
    for (int r = 0; r < listed.rowCount(); ++r)
        lines << listed.text(r, 0).trimmed() + QLatin1Char(' ') + listed.text(r, 2) + QStringLiteral(" x ")
                     + listed.text(r, 3) + QStringLiteral(" = ") + listed.text(r, 5);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"10001 11.40 x 14 = 159.60", "10003 50.00 x 1 = 50.00", "10004 4.9871 x 7 = 34.91"}));
    EXPECT_EQ(f.lblTotalReplace->text(), "244.51");
    f.unload();
}
