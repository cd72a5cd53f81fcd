// Credit advice as the pharmacist makes it: a paid receipt looked up, its
// lines picked, quantities capped at what is left to take back, the advice
// numbered and printed; the picker's refusals and the open advices' reprint.
#include "CashSaleFixture.h"

#include "cashsales/CreditAdvice.h"
#include "cashsales/ReplacementPosting.h"
#include "cashsales/frmCashReplace.h"
#include "cashsales/frmPostedOR.h"
#include "cashsales/frmReturnCash.h"
#include "cashsales/frmUnpostedCreditAdvise.h"
#include "dialogs/frmDeletePassword.h"
#include "hospital/components/clsDrug.h"
#include "platform/report/Document.h"
#include "support/FailingConnection.h"
#include "support/NextCode.h"
#include "support/PostedReceiptLines.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QLabel>

using namespace cashsales;
namespace ac = cashsales::advicecol;

class CreditAdviceFixture : public CashSaleFixture {
protected:
    void SetUp() override
    {
        CashSaleFixture::SetUp();
        gHospitalName = QStringLiteral("TEST HOSPITAL");
        hospital_.drug(QStringLiteral("PAR500"), 3);
        hospital_.drug(QStringLiteral("LOS50"), 15);
        // A paid receipt of two lines.
        hospital_.sql("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, "
                      "PaymentFrom, UnitPrice, ORNumber, ORDate, TransDate) VALUES "
                      "('PH00000001', 'MENDOZA, CARMEN', 'PAR500', 'PH', 5, 12.5, 'MENDOZA, CARMEN', 2.5, 'OR-1', "
                      "'2024-07-02 10:00:00', '2024-07-02 09:00:00'), "
                      "('PH00000001', 'MENDOZA, CARMEN', 'LOS50', 'PH', 3, 45, 'MENDOZA, CARMEN', 15, 'OR-1', "
                      "'2024-07-02 10:00:00', '2024-07-02 09:00:00')");
    }

    // An earlier advice of the receipt, refunded at the receipt's price.
    void credited(const QString& item, double quantity, const QString& status = {})
    {
        hospital_.sql("INSERT INTO Billing.tbCashCreditAdvise (RevenueID, TransDate, ORNumber, AdviseNo, ItemID, "
                      "UnitPrice, Quantity, Amount, UserID, RecordStatus) SELECT 'PH', '2024-07-02 11:00:00', 'OR-1', "
                      "'PH90', ItemID, UnitPrice, ?1, ?1 * UnitPrice, 'PH001', ?2 FROM Billing.tbCashAssessment "
                      "WHERE ORNumber = 'OR-1' AND ItemID = ?3",
                      {quantity, status, item});
    }

    frmReturnCash& openAdvice() { return openByHand(QStringLiteral("OR-1")); }

    // A click on the row's code, then Enter lists the receipt's lines and
    // the item's is taken.
    void pick(frmReturnCash& f, int row, const QString& item)
    {
        testsupport::clickCell(f.flexMSEntry, row, ac::kCode);
        ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
        pickByHand(item);
    }

    // A click on the row's quantity, what it holds replaced by the text typed, Enter.
    void typeQuantity(frmReturnCash& f, int row, const QString& text)
    {
        using namespace testsupport;
        typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, ac::kQuantity, text);
    }

    QString cell(frmReturnCash& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    // A line of a cash sale's receipt, as the sale wrote it on the stock card.
    void soldForCash(const QString& receipt, const QString& item, double quantity, double amount)
    {
        hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                      "QtyIssued, Amount, UserID, LocationID, RoomID, PatientType, SummaryCode, RevenueID, "
                      "CustomerName, UnitPrice) VALUES ('CASH', 'CASH', ?1, '2024-07-02 10:00:00', ?2, ?3, 0, ?4, "
                      "'PH002', '20', 'OP', 'O', '*', 'PH', 'REYES, LINA', ?4 / ?3)",
                      {item, receipt, quantity, amount});
    }

    // The form as the main window opens it, the receipt's number scanned into
    // the box it opens on.
    frmReturnCash& openByHand(const QString& receipt)
    {
        auto& f = ui::defaultForm<frmReturnCash>();
        testsupport::showForInput(f);
        testsupport::scanCode(receipt);
        return f;
    }

    // Enter on the code lists the receipt's lines; the item's is clicked and selected.
    void pickByHand(const QString& item)
    {
        using namespace testsupport;
        auto picker = ModalDriver::forForm<frmPostedOR>([item](frmPostedOR& p) {
            clickReceiptLine(p, item);
            clickOn(p.cmdSelect);
        });
        pressEnter();
        EXPECT_EQ(picker.count(), 1);
    }

    // The detail lines of a printed advice from the unit price on: "price | quantity | amount".
    static QStringList printedLines(const RecordingPrintSink& printer)
    {
        QStringList printed;
        for (const report::ReportRow& row : printer.jobs.last().document.rows())
            if (row.kind == report::ReportRow::Detail)
                printed << row.cells.mid(2).join(QStringLiteral(" | "));
        return printed;
    }

    // The stored lines of an advice: item, quantity, unit price, amount, payee.
    db::Recordset advice(const QString& number)
    {
        return hospital_.sql("SELECT ItemID, Quantity, UnitPrice, Amount, Payee FROM Billing.tbCashCreditAdvise "
                             "WHERE AdviseNo = ? ORDER BY ItemID",
                             {number});
    }
};

TEST_F(CreditAdviceFixture, TakesBackAtMostWhatIsLeftAndNumbersTheAdvice)
{
    credited("PAR500", 2, QStringLiteral("P"));
    auto& f = openAdvice();
    EXPECT_EQ(f.lblPayee->text(), "MENDOZA, CARMEN");
    EXPECT_FALSE(f.txtORNumber->isEnabled());

    pick(f, 1, QStringLiteral("PAR500"));
    EXPECT_EQ(cell(f, 1, ac::kCode), "PAR500");
    EXPECT_EQ(cell(f, 1, ac::kIssued), "5");
    EXPECT_EQ(cell(f, 1, ac::kReturned), "2");
    pick(f, 2, QStringLiteral("PAR500"));
    EXPECT_EQ(boxes_.last().prompt, "Item is already on the list!");
    EXPECT_EQ(cell(f, 2, ac::kCode), "");

    typeQuantity(f, 1, QStringLiteral("4"));
    EXPECT_EQ(boxes_.last().prompt, "Qty returned should be less than or equal to 3");
    EXPECT_EQ(cell(f, 1, ac::kQuantity), "");
    typeQuantity(f, 1, QStringLiteral("0"));
    EXPECT_EQ(boxes_.last().prompt, "Quantity 0 is not allowed.");
    typeQuantity(f, 1, QStringLiteral("3"));
    EXPECT_EQ(cell(f, 1, ac::kAmount), "7.50");
    EXPECT_EQ(f.lblTotal->text(), "7.50 ");

    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_EQ(frmReturnCash::LastAdviceNumber, "PH1") << "a counter of 0 gives the first advice";
    EXPECT_EQ(scalar("SELECT CMAdviseNum FROM Billing.tbAssessmentNum").toInt(), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT Quantity FROM Billing.tbCashCreditAdvise WHERE AdviseNo = 'PH1'").toDouble(), 3);
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Billing.tbCashCreditAdvise WHERE AdviseNo = 'PH1'").toDouble(), 7.5);
    EXPECT_EQ(scalar("SELECT UserID FROM Billing.tbCashCreditAdvise WHERE AdviseNo = 'PH1'").toString(), "PH001");
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains(QStringLiteral("PH1"))) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(f.txtORNumber->isEnabled()) << "the form is cleared for the next receipt";
    EXPECT_TRUE(f.cmdReprint->isVisible());

    // Reprint needs the receipt number again; it reprints the last advice.
    testsupport::clickOn(f.cmdReprint);
    EXPECT_EQ(boxes_.last().prompt, "Not successfully saved. pls check the encoded data.");
    testsupport::clickOn(f.txtORNumber);
    testsupport::typeKeys(QStringLiteral("OR-1"));
    testsupport::clickOn(f.cmdReprint);
    EXPECT_EQ(printer.jobs.size(), 2);
    f.unload();
}

TEST_F(CreditAdviceFixture, RefusesIncompleteLinesAndAdvicesOverTheReceipt)
{
    auto& f = openAdvice();
    pick(f, 1, QStringLiteral("PAR500"));
    pick(f, 2, QStringLiteral("LOS50"));
    typeQuantity(f, 1, QStringLiteral("5"));
    // Line 2 has no quantity: Save and Print stand disabled, and a click saves nothing.
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing.tbCashCreditAdvise").toInt(), 0);
    testsupport::clickCell(f.flexMSEntry, 2, ac::kCode);
    testsupport::clickOn(f.cmdRemoveLine);

    // Another workstation took back 1 meanwhile: nothing is written, no number used.
    credited("PAR500", 1);
    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.last().prompt.startsWith("Line(s) 1 were taken back or exchanged at another workstation meanwhile"));
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing.tbCashCreditAdvise").toInt(), 1);
    EXPECT_EQ(scalar("SELECT CMAdviseNum FROM Billing.tbAssessmentNum").toInt(), 0);
    // Closed over the line it still holds, the form asks first.
    boxes_.answer(vb::vbYes); // "You have unsaved entry.  Do you wish to exit?"
    f.unload();

    hospital_.sql("UPDATE Billing.tbAssessmentNum SET CMAdviseNum = 57");
    CreditAdviceLine line;
    line.orNumber = QStringLiteral("OR-1");
    line.itemId = QStringLiteral("LOS50");
    line.issued = 3;
    line.unitPrice = vb::Money::fromCents(1500);
    line.quantity = 1;
    line.amount = vb::Money::fromCents(1500);
    EXPECT_EQ(saveCreditAdvice({line}, QStringLiteral("MENDOZA, CARMEN"), QStringLiteral("PH001")).adviceNumber, "PH57");
    EXPECT_EQ(scalar("SELECT CMAdviseNum FROM Billing.tbAssessmentNum").toInt(), 58);
}

TEST_F(CreditAdviceFixture, RemoveLineTakesItsAmountOffTheTotalAndALookUpShowsTheBalanceOfTheLinesItDiscards)
{
    auto& f = openAdvice();
    pick(f, 1, QStringLiteral("PAR500"));
    typeQuantity(f, 1, QStringLiteral("2"));
    pick(f, 2, QStringLiteral("LOS50"));
    typeQuantity(f, 2, QStringLiteral("1"));
    EXPECT_EQ(f.lblTotal->text(), "20.00 ");
    testsupport::clickCell(f.flexMSEntry, 2, ac::kCode);
    testsupport::clickOn(f.cmdRemoveLine);
    EXPECT_EQ(f.flexMSEntry->rows(), 30) << "one line row fewer";
    EXPECT_EQ(cell(f, 2, ac::kCode), "");
    EXPECT_EQ(f.lblTotal->text(), "5.00 ");
    // The last line removed: the total is what is left, nothing.
    testsupport::clickCell(f.flexMSEntry, 1, ac::kCode);
    testsupport::clickOn(f.cmdRemoveLine);
    EXPECT_EQ(cell(f, 1, ac::kCode), "");
    EXPECT_EQ(f.lblTotal->text(), "0.00 ");
    pick(f, 1, QStringLiteral("PAR500"));
    typeQuantity(f, 1, QStringLiteral("2"));

    // Looked up again (the box and its button stand disabled while a receipt
    // is on the form, so only the handler can): the total sums the balances
    // of the lines about to be discarded.
    EXPECT_FALSE(f.cmdORNumber->isEnabled());
    EXPECT_EQ(cell(f, 1, ac::kBalance), "5");
    f.cmdORNumber_Click();
    EXPECT_EQ(f.lblTotal->text(), "5.00");
    EXPECT_EQ(cell(f, 1, ac::kCode), "");
    f.unload();
}

TEST_F(CreditAdviceFixture, AFullyCreditedLineListsItsOpenAdvicesForReprint)
{
    using namespace testsupport;
    credited("LOS50", 3);
    auto& f = openAdvice();

    RecordingPrintSink printer;
    int listed = 0;
    auto list = ModalDriver::forForm<frmUnpostedCreditAdvise>([&listed](frmUnpostedCreditAdvise& l) {
        listed = l.fgList->recordset()->rowCount();
        clickOn(l.cmdReprint);
    });
    QString total, chosen, returned;
    bool stayedOpen = false;
    auto picker = ModalDriver::forForm<frmPostedOR>([&](frmPostedOR& p) {
        total = p.lblTotal->text();
        clickReceiptLine(p, QStringLiteral("LOS50"));
        clickOn(p.cmdSelect);
        chosen = p.itemid;
        stayedOpen = p.isLoaded();
        clickOn(p.cmdCancel);
        returned = p.ReturnedQuantity;
    });
    pressEnter();
    ASSERT_EQ(picker.count(), 1);
    EXPECT_EQ(total, "57.50 "); // the lines' amounts as listed, added up
    boxes_.expectPrompts({"All quantities have been returned!", "There are pending Credit Advises."});
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(stayedOpen) << "nothing is chosen and the picker stays open";
    EXPECT_EQ(returned, "0");
    EXPECT_EQ(cell(f, 1, ac::kCode), "");
    f.unload();
}

TEST_F(CreditAdviceFixture, ByHandALineOfAScannedReceiptIsTakenBackSignedByTheSupervisorAndPrinted)
{
    using namespace testsupport;
    // This site has a supervisor sign for every save.
    gIsHasValidation = true;
    hospital_.user(QStringLiteral("PH002"), QStringLiteral("super1"), true);

    // As the main window opens it: nothing set.
    auto& f = ui::defaultForm<frmReturnCash>();
    showForInput(f);
    EXPECT_EQ(focusedWidget(), f.txtORNumber.data()) << "the pharmacist starts on the receipt's number";
    scanCode(QStringLiteral("OR-1"));
    EXPECT_EQ(f.lblPayee->text(), "MENDOZA, CARMEN");
    EXPECT_EQ(f.lblTotal->text(), "0.00");
    EXPECT_EQ(focusedWidget(), f.txtEntry.data());
    EXPECT_EQ(f.editor()->editCol(), ac::kCode);

    pickByHand(QStringLiteral("LOS50"));
    EXPECT_EQ(cell(f, 1, ac::kCode), "LOS50");
    EXPECT_EQ(cell(f, 1, ac::kIssued), "3");
    EXPECT_EQ(f.editor()->editCol(), ac::kQuantity) << "the quantity is next";
    typeKeys(QStringLiteral("4"));
    pressEnter();
    boxes_.expect(QStringLiteral("Qty returned should be less than or equal to 3"));
    EXPECT_EQ(focusedWidget(), f.txtEntry.data()) << "the quantity is typed again";
    pressKey(Qt::Key_Backspace);
    typeKeys(QStringLiteral("2"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, ac::kQuantity), "2");
    EXPECT_EQ(cell(f, 1, ac::kAmount), "30.00");
    EXPECT_EQ(f.lblTotal->text(), "30.00 ");

    RecordingPrintSink printer;
    {
        // The compact sign-in: the discharged-and-billed note is cut away.
        auto signIn = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword& d) {
            EXPECT_EQ(d.Height(), dialogs::frmDeletePassword::kCompactHeight);
            EXPECT_FALSE(d.lblNote->isVisible());
            typeKeys(QStringLiteral("PH002"));
            pressEnter();
            typeKeys(QStringLiteral("super1"));
            pressEnter();
        });
        pressAccelerator(QLatin1Char('p'));
        EXPECT_EQ(signIn.count(), 1);
    }
    const db::Recordset saved = hospital_.sql("SELECT AdviseNo, ItemID, Quantity, Amount, UserID FROM "
                                              "Billing.tbCashCreditAdvise");
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.field("AdviseNo").toString(), "PH1");
    EXPECT_EQ(saved.field("ItemID").toString(), "LOS50");
    EXPECT_DOUBLE_EQ(saved.field("Quantity").toDouble(), 2);
    EXPECT_DOUBLE_EQ(saved.field("Amount").toDouble(), 30);
    EXPECT_EQ(saved.field("UserID").toString(), "PH002") << "the supervisor who signed";
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains(QStringLiteral("PH1"))) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(f.txtORNumber->isEnabled()) << "cleared for the next receipt";

    // The next receipt, scanned without a click: one Enter on the code lists its lines.
    EXPECT_TRUE(nextCodeArrivesWhole(f.txtORNumber, QStringLiteral("OR-1"), KeyedIn::Scanned));
    EXPECT_EQ(f.lblPayee->text(), "MENDOZA, CARMEN");
    auto picker = ModalDriver::forForm<frmPostedOR>([](frmPostedOR& p) { clickOn(p.cmdSelect); });
    pressEnter();
    EXPECT_EQ(picker.count(), 1) << "the first Enter opens the receipt's lines";
    EXPECT_FALSE(cell(f, 1, ac::kCode).isEmpty());
}

// The receipt's lines open with the keys in their list, and Enter takes the
// line the arrow keys moved to: no click anywhere.
TEST_F(CreditAdviceFixture, ByHandTheReceiptsLineIsPickedWithTheKeysAlone)
{
    using namespace testsupport;
    auto& f = openByHand(QStringLiteral("OR-1"));
    QString second;
    auto picker = ModalDriver::forForm<frmPostedOR>([&second](frmPostedOR& p) {
        activate(p.window()); // as the window manager activates a new window
        ASSERT_EQ(focusedWidget(), p.flexORDetails.data());
        ASSERT_EQ(p.flexORDetails->recordset()->rowCount(), 2);
        second = p.flexORDetails->textAt(1, 2);
        pressKey(Qt::Key_Down);
        pressEnter();
    });
    pressEnter();
    ASSERT_EQ(picker.count(), 1);
    EXPECT_FALSE(ui::defaultForm<frmPostedOR>().isLoaded()) << "Enter took the line";
    EXPECT_EQ(cell(f, 1, ac::kCode), second);
}

// The server fails as a picked line's payment is read: the row stays empty,
// and the same line is taken once the server answers again.
TEST_F(CreditAdviceFixture, ByHandALineWhosePaymentCannotBeReadIsNotTaken)
{
    using namespace testsupport;
    auto broken = std::make_shared<FailingConnection>(hospital_.shared());
    core::setSharedConnection(broken);
    auto& f = openByHand(QStringLiteral("OR-1"));
    {
        auto picker = ModalDriver::forForm<frmPostedOR>([&broken](frmPostedOR& p) {
            broken->failWhere(QStringLiteral("Pharma_LoadORDetails")); // the list is loaded; the line is not read
            clickOn(p.cmdSelect);
        });
        pressEnter();
        ASSERT_EQ(picker.count(), 1);
    }
    boxes_.expect(QString::fromLatin1(FailingConnection::kErrorText));
    EXPECT_TRUE(f.lines()[0].isBlank());
    EXPECT_EQ(cell(f, 1, ac::kCode), "");

    broken->heal();
    activate(f.window());
    ASSERT_EQ(focusedWidget(), f.txtEntry.data());
    pickByHand(QStringLiteral("LOS50"));
    EXPECT_EQ(cell(f, 1, ac::kCode), "LOS50");
    typeKeys(QStringLiteral("2"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, ac::kAmount), "30.00");
    boxes_.answer(vb::vbYes); // "You have unsaved entry.  Do you wish to exit?"
    f.unload();
}

TEST_F(CreditAdviceFixture, ByHandALineIsRefundedWhatWasPaidForItNeverACentMore)
{
    using namespace testsupport;
    // 3 units paid 8.00 and 3 paid 8.51: the receipt's unit prices to the
    // cent (2.67, 2.84) times 3 would refund 8.01 and 8.52.
    hospital_.drug(QStringLiteral("FES325"), 2.6667);
    hospital_.drug(QStringLiteral("MET500"), 2.8367);
    soldForCash(QStringLiteral("PH00000509"), QStringLiteral("FES325"), 3, 8.00);
    soldForCash(QStringLiteral("PH00000509"), QStringLiteral("MET500"), 3, 8.51);

    auto& f = openByHand(QStringLiteral("PH00000509"));
    pickByHand(QStringLiteral("MET500"));
    EXPECT_EQ(cell(f, 1, ac::kUnitPrice), "2.8367") << "what one unit was paid, to the places it was paid at";
    typeKeys(QStringLiteral("3"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, ac::kAmount), "8.51");
    pickByHand(QStringLiteral("FES325"));
    typeKeys(QStringLiteral("1"));
    pressEnter();
    EXPECT_EQ(cell(f, 2, ac::kAmount), "2.67");
    EXPECT_EQ(f.lblTotal->text(), "11.18 ");
    pressAccelerator(QLatin1Char('s'));
    EXPECT_EQ(frmReturnCash::LastAdviceNumber, "PH1");
    f.unload();

    // The rest of the fenofibrate, in a second advice.
    auto& again = openByHand(QStringLiteral("PH00000509"));
    pickByHand(QStringLiteral("FES325"));
    EXPECT_EQ(cell(again, 1, ac::kReturned), "1");
    typeKeys(QStringLiteral("2"));
    pressEnter();
    EXPECT_EQ(cell(again, 1, ac::kAmount), "5.33");
    RecordingPrintSink printer;
    pressAccelerator(QLatin1Char('p'));
    EXPECT_EQ(frmReturnCash::LastAdviceNumber, "PH2");
    // Cleared for the next receipt, the form closes on Esc.
    EXPECT_EQ(focusedWidget(), again.txtORNumber.data());
    pressEscape();
    EXPECT_FALSE(again.isLoaded());
    // On paper the unit price the customer paid, as on the screen: 2 x 2.6667
    // is the 5.33 beside it, where 2 x 2.67 would be 5.34.
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printedLines(printer), QStringList{QStringLiteral("2.6667 | 2 | 5.33")});

    EXPECT_DOUBLE_EQ(scalar("SELECT sum(Amount) FROM Billing.tbCashCreditAdvise WHERE ItemID = 'FES325'").toDouble(),
                     8.00);
    EXPECT_DOUBLE_EQ(scalar("SELECT sum(Amount) FROM Billing.tbCashCreditAdvise WHERE ItemID = 'MET500'").toDouble(),
                     8.51);
    // Every stored line keeps the unit price paid: 8.00 / 3 and 8.51 / 3.
    EXPECT_EQ(hospital_.sql("SELECT group_concat(ItemID || ' ' || UnitPrice, ', ') FROM (SELECT ItemID, UnitPrice "
                            "FROM Billing.tbCashCreditAdvise ORDER BY rowid)")
                  .rows()
                  .first()
                  .first()
                  .toString(),
              "MET500 2.8367, FES325 2.6667, FES325 2.6667");

    // Picked once more, the fenofibrate lists its open advices at that price
    // too, to the places it was paid at: 2 x 2.6667 is the 5.33 beside it.
    auto& third = openByHand(QStringLiteral("PH00000509"));
    QStringList listed;
    auto list = ModalDriver::forForm<frmUnpostedCreditAdvise>([&listed](frmUnpostedCreditAdvise& l) {
        for (int r = 0; r < l.fgList->recordset()->rowCount(); ++r)
            listed << l.fgList->textAt(r, 5);
        l.unload();
    });
    auto picker = ModalDriver::forForm<frmPostedOR>([](frmPostedOR& p) {
        clickReceiptLine(p, QStringLiteral("FES325"));
        clickOn(p.cmdSelect);
        clickOn(p.cmdCancel);
    });
    pressEnter();
    boxes_.expectPrompts({"All quantities have been returned!", "There are pending Credit Advises."});
    EXPECT_EQ(listed, (QStringList{"2.6667", "2.6667"}));
    third.unload();
}

// Half a strip less: 2.5 of the 3 losartan paid 15.00 each refund 37.50,
// and the advice prints the 2.5 taken back, as stored, beside it: the line
// multiplies out as printed (2.5 printed as 3 would read 45.00).
TEST_F(CreditAdviceFixture, ByHandAPartOfAUnitTakenBackPrintsAsStored)
{
    using namespace testsupport;
    auto& f = openByHand(QStringLiteral("OR-1"));
    pickByHand(QStringLiteral("LOS50"));
    typeKeys(QStringLiteral("2.5"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, ac::kQuantity), "2.5");
    EXPECT_EQ(cell(f, 1, ac::kAmount), "37.50");
    RecordingPrintSink printer;
    pressAccelerator(QLatin1Char('p'));
    ASSERT_EQ(frmReturnCash::LastAdviceNumber, "PH1");
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printedLines(printer), QStringList{QStringLiteral("15.00 | 2.5 | 37.50")});
    db::Recordset stored = advice(QStringLiteral("PH1"));
    ASSERT_EQ(stored.recordCount(), 1);
    stored.moveFirst();
    EXPECT_DOUBLE_EQ(stored.field("Quantity").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(stored.field("UnitPrice").toDouble(), 15);
    EXPECT_DOUBLE_EQ(stored.field("Amount").toDouble(), 37.5);
    f.unload();
}

TEST_F(CreditAdviceFixture, ALineTakenBackOrExchangedElsewhereAfterItWasPickedIsNotRefundedAsShown)
{
    using namespace testsupport;
    hospital_.drug(QStringLiteral("FES325"), 2.6667);
    soldForCash(QStringLiteral("PH00000509"), QStringLiteral("FES325"), 3, 8.00);
    const auto elsewhere = [](double quantity, double amount) {
        CreditAdviceLine line;
        line.orNumber = QStringLiteral("PH00000509");
        line.itemId = QStringLiteral("FES325");
        line.issued = 3;
        line.quantity = quantity;
        line.amount = vb::Money::fromDouble(amount);
        return saveCreditAdvice({line}, QStringLiteral("REYES, LINA"), QStringLiteral("PH002")).adviceNumber;
    };

    auto& f = openByHand(QStringLiteral("PH00000509"));
    pickByHand(QStringLiteral("FES325"));
    typeKeys(QStringLiteral("1"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, ac::kAmount), "2.67");
    // Another workstation takes two units back meanwhile: one unit is left,
    // worth 2.66, not the 2.67 shown.
    ASSERT_FALSE(elsewhere(1, 2.67).isEmpty());
    ASSERT_FALSE(elsewhere(1, 2.67).isEmpty());
    pressAccelerator(QLatin1Char('s'));
    boxes_.expect(QStringLiteral("Line(s) 1 were taken back or exchanged at another workstation meanwhile, so "
                                 "nothing was saved. Please pick the lines again."));
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing.tbCashCreditAdvise").toInt(), 2);
    EXPECT_EQ(elsewhere(1, 2.67), "") << "nor does another workstation's stale figure pass";
    boxes_.answer(vb::vbYes); // "You have unsaved entry.  Do you wish to exit?"
    f.unload();

    // Picked again, the last unit refunds what is left.
    auto& again = openByHand(QStringLiteral("PH00000509"));
    pickByHand(QStringLiteral("FES325"));
    typeKeys(QStringLiteral("1"));
    pressEnter();
    EXPECT_EQ(cell(again, 1, ac::kAmount), "2.66");
    pressAccelerator(QLatin1Char('s'));
    EXPECT_DOUBLE_EQ(scalar("SELECT sum(Amount) FROM Billing.tbCashCreditAdvise").toDouble(), 8.00);
    again.unload();

    // A line exchanged at another workstation after it was picked is not refunded either.
    hospital_.drug(QStringLiteral("MET500"), 2.8367);
    soldForCash(QStringLiteral("PH00000510"), QStringLiteral("MET500"), 3, 8.51);
    auto& third = openByHand(QStringLiteral("PH00000510"));
    pickByHand(QStringLiteral("MET500"));
    typeKeys(QStringLiteral("3"));
    pressEnter();
    EXPECT_EQ(cell(third, 1, ac::kAmount), "8.51");
    testsupport::attachComponent(gDrug, sent_.connection());
    ReplacementLine given;
    given.code = QStringLiteral("FES325");
    given.quantity = 3;
    given.amount = vb::Money::fromCents(825);
    given.priced = true;
    ASSERT_EQ(postReplacement(*ReceiptLinesToReplace(QStringLiteral("PH00000510")), {given},
                              {QStringLiteral("PH002"), QStringLiteral("WS02"), 1}),
              ReplacementOutcome::Saved);
    pressAccelerator(QLatin1Char('s'));
    boxes_.expect(QStringLiteral("Line(s) 1 were taken back or exchanged at another workstation meanwhile, so "
                                 "nothing was saved. Please pick the lines again."));
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing.tbCashCreditAdvise WHERE ORNumber = 'PH00000510'").toInt(), 0);
    boxes_.answer(vb::vbYes); // "You have unsaved entry.  Do you wish to exit?"
    third.unload();
}

// The customer paid 209.00 for two bags of saline, 104.50 each, and 15.00
// for the losartan. The receipt is exchanged for one bag at today's 110.00:
// everything paid, 224.00, paid for that bag, so a credit advice that takes
// it back gives back all of it, at its unit price paid shown to the cent.
TEST_F(CreditAdviceFixture, ByHandAfterAnExchangeAUnitIsRefundedWhatTheCustomerPaidForIt)
{
    using namespace testsupport;
    product(QStringLiteral("20001"), QStringLiteral("71"), 110);
    soldForCash(QStringLiteral("PH00000511"), QStringLiteral("20001"), 2, 209);
    soldForCash(QStringLiteral("PH00000511"), QStringLiteral("LOS50"), 1, 15);
    testsupport::attachComponent(gDrug, sent_.connection());

    auto& exchange = ui::defaultForm<frmCashReplace>();
    showForInput(exchange);
    scanCode(QStringLiteral("PH00000511"));
    pressAccelerator(QLatin1Char('2'));
    ASSERT_EQ(focusedWidget(), exchange.txtEntry.data());
    typeKeys(QStringLiteral("20001"));
    pressEnter();
    typeKeys(QStringLiteral("1"));
    pressEnter();
    EXPECT_EQ(exchange.flexMSEntry->textMatrix(1, replacecol::kAmount), "110.00");
    pressAccelerator(QLatin1Char('s'));
    ASSERT_FALSE(exchange.isLoaded());

    auto& f = openByHand(QStringLiteral("PH00000511"));
    pickByHand(QStringLiteral("20001"));
    EXPECT_EQ(cell(f, 1, ac::kUnitPrice), "224.00");
    typeKeys(QStringLiteral("1"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, ac::kAmount), "224.00");
    RecordingPrintSink printer;
    pressAccelerator(QLatin1Char('p'));
    EXPECT_EQ(frmReturnCash::LastAdviceNumber, "PH1");

    db::Recordset stored = advice(QStringLiteral("PH1"));
    ASSERT_EQ(stored.recordCount(), 1);
    stored.moveFirst();
    EXPECT_DOUBLE_EQ(stored.field("UnitPrice").toDouble(), 224);
    EXPECT_DOUBLE_EQ(stored.field("Amount").toDouble(), 224);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printedLines(printer), QStringList{QStringLiteral("224.00 | 1 | 224.00")});
}

// A paid assessment of 57.50 (10021 5 for 12.50, 10022 3 for 45.00) is
// exchanged for 10021 5 at today's 3.00 and 10022 2: 45.00. The 57.50 paid
// pays for the new lines by their amounts, 19.17 and 38.33, so the two
// advices that take back everything the customer holds refund all that was
// paid. The assessment took nothing from the stock, so the exchange puts
// nothing back: the stock goes down by what the new lines gave.
// The list of the receipt's lines shows each line at what was paid for it,
// its unit price that over its quantity (19.17 / 5 = 3.834, 38.33 / 2 =
// 19.165), and totals the amounts it shows: 57.50.
TEST_F(CreditAdviceFixture, ByHandReturningEverythingAfterAnExchangeRefundsAllThatWasPaid)
{
    using namespace testsupport;
    product(QStringLiteral("10021"), QStringLiteral("71"), 3);
    product(QStringLiteral("10022"), QStringLiteral("72"), 15);
    hospital_.sql("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, "
                  "PaymentFrom, UnitPrice, ORNumber, ORDate, TransDate) VALUES "
                  "('PH00000002', 'REYES, LINA', '10021', 'PH', 5, 12.5, 'REYES, LINA', 2.5, 'OR-2', "
                  "'2024-07-02 10:00:00', '2024-07-02 09:00:00'), "
                  "('PH00000002', 'REYES, LINA', '10022', 'PH', 3, 45, 'REYES, LINA', 15, 'OR-2', "
                  "'2024-07-02 10:00:00', '2024-07-02 09:00:00')");
    testsupport::attachComponent(gDrug, sent_.connection());
    const auto stock = [this](const char* item) {
        return scalar("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = ? AND LocationID = '20'",
                      {QString::fromLatin1(item)})
            .toDouble();
    };

    auto& exchange = ui::defaultForm<frmCashReplace>();
    showForInput(exchange);
    scanCode(QStringLiteral("OR-2"));
    EXPECT_EQ(exchange.lblTotalReplace->text(), "57.50");
    pressAccelerator(QLatin1Char('2'));
    ASSERT_EQ(focusedWidget(), exchange.txtEntry.data());
    typeKeys(QStringLiteral("10021"));
    pressEnter();
    typeKeys(QStringLiteral("5"));
    pressEnter(); // on to the amount
    pressEnter(); // and to the next line
    typeKeys(QStringLiteral("10022"));
    pressEnter();
    typeKeys(QStringLiteral("2"));
    pressEnter();
    EXPECT_EQ(exchange.lblTotal->text(), "45.00");
    pressAccelerator(QLatin1Char('s'));
    ASSERT_FALSE(exchange.isLoaded());
    EXPECT_EQ(stock("10021"), 95);
    EXPECT_EQ(stock("10022"), 98);

    const struct {
        const char* item;
        const char* quantity;
        const char* unitPrice;
        const char* refund;
        const char* listedTotal; // the list's total before this advice
    } advices[] = {{"10021", "5", "3.834", "19.17", "57.50 "}, {"10022", "2", "19.165", "38.33", "57.50 "}};
    const QStringList receiptLines{QStringLiteral("10021 3.834 x 5 = 19.17"), QStringLiteral("10022 19.165 x 2 = 38.33")};
    for (const auto& a : advices) {
        SCOPED_TRACE(a.item);
        auto& f = openByHand(QStringLiteral("OR-2"));
        QStringList listed;
        QString total;
        auto picker = ModalDriver::forForm<frmPostedOR>([&, item = QString::fromLatin1(a.item)](frmPostedOR& p) {
            for (int r = 0; r < p.flexORDetails->recordset()->rowCount(); ++r)
                listed << QStringLiteral("%1 %2 x %3 = %4")
                              .arg(p.flexORDetails->textAt(r, 2).trimmed(), p.flexORDetails->textAt(r, 4),
                                   p.flexORDetails->textAt(r, 5), p.flexORDetails->textAt(r, 7));
            total = p.lblTotal->text();
            clickReceiptLine(p, item);
            clickOn(p.cmdSelect);
        });
        pressEnter();
        EXPECT_EQ(listed, receiptLines);
        EXPECT_EQ(total, a.listedTotal);
        EXPECT_EQ(cell(f, 1, ac::kUnitPrice), a.unitPrice);
        typeKeys(QString::fromLatin1(a.quantity));
        pressEnter();
        EXPECT_EQ(cell(f, 1, ac::kAmount), a.refund);
        pressAccelerator(QLatin1Char('s'));
        EXPECT_FALSE(frmReturnCash::LastAdviceNumber.isEmpty());
        f.unload();
    }
    EXPECT_DOUBLE_EQ(scalar("SELECT sum(Amount) FROM Billing.tbCashCreditAdvise WHERE ORNumber = 'OR-2'").toDouble(),
                     57.50);
}

// Site OBRIX stores a senior's assessment line at the price shown times the
// quantity, the discount beside it: PAR500 10 x 2.68 = 26.80 less its 20 %,
// 5.36, the 21.44 the customer paid. The receipt's lines read what was paid:
// the exchange starts from 21.44, and a credit advice that takes back all ten
// units refunds 21.44, never the 26.80 before the discount.
TEST_F(CreditAdviceFixture, ByHandAtObrixALineStoredBeforeItsDiscountIsRefundedWhatWasPaid)
{
    using namespace testsupport;
    gClientName = QStringLiteral("OBRIX");
    hospital_.sql("UPDATE Patient_Data.tbHospitalInfo SET ClientName = 'OBRIX'");
    hospital_.sql("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, UnitPrice, Amount, "
                  "Discount, Rate, DiscountName, PaymentFrom, ORNumber, ORDate, TransDate) VALUES ('PH00000007', "
                  "'REYES, LINA', 'PAR500', 'PH', 10, 2.68, 26.80, 5.36, 20, 'CF-SENIOR CITIZENS DISCOUNT', "
                  "'REYES, LINA', 'OR-7', '2024-07-02 10:00:00', '2024-07-02 09:00:00')");
    testsupport::attachComponent(gDrug, sent_.connection());

    auto& exchange = ui::defaultForm<frmCashReplace>();
    showForInput(exchange);
    scanCode(QStringLiteral("OR-7"));
    EXPECT_EQ(exchange.lblTotalReplace->text(), "21.44");
    exchange.unload();

    auto& f = openByHand(QStringLiteral("OR-7"));
    QString listed;
    auto picker = ModalDriver::forForm<frmPostedOR>([&listed](frmPostedOR& p) {
        listed = p.flexORDetails->textAt(0, 4);
        clickReceiptLine(p, QStringLiteral("PAR500"));
        clickOn(p.cmdSelect);
    });
    pressEnter();
    ASSERT_EQ(picker.count(), 1);
    EXPECT_EQ(listed, "2.144"); // 21.44 paid for 10
    EXPECT_EQ(cell(f, 1, ac::kUnitPrice), "2.144");
    typeKeys(QStringLiteral("10"));
    pressEnter();
    EXPECT_EQ(cell(f, 1, ac::kAmount), "21.44");
    pressAccelerator(QLatin1Char('s'));
    EXPECT_EQ(frmReturnCash::LastAdviceNumber, "PH1");
    f.unload();
    EXPECT_DOUBLE_EQ(scalar("SELECT sum(Amount) FROM Billing.tbCashCreditAdvise WHERE ORNumber = 'OR-7'").toDouble(),
                     21.44);
}
