// Entering lines in the manual posting grid: the editor's walk, the lines
// that enable Save, a quantity above stock (proceed, a substitute, cancel)
// with its choice logged when posted, cancelling a line, the price change,
// and the type A/B discounts over the lines and into the posting.
#include "PostingFixture.h"
#include "posting/frmEntryOP.h"

#include "dialogs/frmPriceInOut.h"
#include "dialogs/frmOverStock.h"
#include "support/OverStockAnswers.h"
#include "support/PrintSink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using posting::frmEntryOP;

class LineEntry : public PostingFixture {};

TEST_F(LineEntry, TheEditorWalksCodeDosageQuantityAndOnlyCompleteLinesEnableSave)
{
    auto& f = openOutpatient();
    commit(f, 1, 1, "10001");
    EXPECT_EQ(f.flexMSEntry->col(), 3);
    EXPECT_EQ(cell(f, 1, 2), "PARACETAMOL tablet");
    EXPECT_EQ(cell(f, 1, 5), "50");
    commit(f, 1, 3, "TID");
    EXPECT_EQ(cell(f, 1, 4), "3"); // the dosage's frequency
    EXPECT_FALSE(f.cmdSave->isEnabled());
    commit(f, 1, 4, "9");
    EXPECT_EQ(f.flexMSEntry->row(), 2);
    EXPECT_EQ(f.flexMSEntry->col(), 1);
    EXPECT_EQ(cell(f, 1, 6), f.TotalCharges());
    EXPECT_EQ(f.lblNet->text(), f.TotalCharges() + " ");
    EXPECT_TRUE(f.cmdSave->isEnabled());

    // The same item on another line is refused.
    commit(f, 2, 1, "10001");
    EXPECT_EQ(boxes_.last().prompt, "The same medicine was already requested");
    EXPECT_TRUE(f.BlankRow(2));

    // Cancel Request: No keeps the line, Yes empties it.
    testsupport::clickCell(f.flexMSEntry, 1, 2);
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdClearRow);
    EXPECT_EQ(f.line(1).code, "10001");
    boxes_.answer(vb::vbYes);
    testsupport::clickCell(f.flexMSEntry, 1, 2);
    testsupport::clickOn(f.cmdClearRow);
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_EQ(cell(f, 1, 0), " 1");
    EXPECT_FALSE(f.canSave());
}

TEST_F(LineEntry, AQuantityAboveStockProceedsTakesASubstituteOrStays)
{
    auto& f = openOutpatient();
    enterLine(f, 1, "10002", "OD", "2"); // stock 5
    {
        const ModalDriver cancel = overStock("Cancel");
        commit(f, 1, 4, "7");
        EXPECT_DOUBLE_EQ(f.line(1).qty(), 2);
        EXPECT_EQ(f.line(1).overStockChoice, "Cancel");
    }
    {
        const ModalDriver find = overStock("Find");
        const ModalDriver losartan = pick(QStringLiteral("frmListDrugs"), QStringLiteral("LOSARTAN"));
        commit(f, 1, 4, "7");
        EXPECT_EQ(f.line(1).code, "10003");
        EXPECT_EQ(cell(f, 1, 2), "LOSARTAN tablet");
        // Priced at the substitute's own price.
        // Its out-patient price: 20.00 x 0.9 = 18.00; 7 x 18.00 = 126.00.
        EXPECT_EQ(f.line(1).chargedPrice(), vb::Money::fromDouble(18));
        EXPECT_EQ(f.line(1).value(), vb::Money::fromDouble(126));
    }
    enterLine(f, 2, "10002", "OD", "1");
    {
        const ModalDriver proceed = overStock("Proceed");
        commit(f, 2, 4, "6");
        EXPECT_DOUBLE_EQ(f.line(2).qty(), 6);
        EXPECT_EQ(f.line(2).overStockChoice, "Proceed With Transaction");
    }
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(), 2);
    EXPECT_EQ(scalar("SELECT Choice FROM Inventory.tbPharmaChoiceLog WHERE ItemID = '10002'").toString(),
              "Proceed With Transaction");
}

TEST_F(LineEntry, AnItemTypedOverALineAboveItsStockIsAskedAboutOverTheLineAndTotalItBrings)
{
    auto& f = openOutpatient();
    enterLine(f, 1, "10001", "OD", "7"); // stock 50
    QString amountAsked, totalAsked;
    {
        const ModalDriver cancel = ModalDriver::forForm<dialogs::frmOverStock>([&](dialogs::frmOverStock& d) {
            amountAsked = cell(f, 1, 6);
            totalAsked = f.lblNet->text().trimmed();
            emit d.imgCancel->clicked();
        });
        commit(f, 1, 1, "10002"); // stock 5
        EXPECT_EQ(cancel.count(), 1);
    }
    EXPECT_EQ(cell(f, 1, 2), "CEFUROXIME tablet");
    EXPECT_EQ(amountAsked, "630.00"); // 7 x its out-patient price, 100.00 x 0.9
    EXPECT_EQ(totalAsked, amountAsked);
    // Not taken: the line charges nothing until a quantity is typed.
    EXPECT_EQ(f.line(1).value(), vb::Money());
    EXPECT_EQ(f.lblNet->text().trimmed(), f.TotalCharges().trimmed());
}

TEST_F(LineEntry, ThePriceChangeOpensOnlyOnALineWithNumbersAndRepricesIt)
{
    gAllowPriceChange = true;
    auto& f = openOutpatient();
    commit(f, 1, 1, "10003"); // no quantity yet
    int shown = 0;
    const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([&](dialogs::frmPriceInOut& d) {
        ++shown;
        d.ItemPrice = 4;
        d.TotalAmount = 4 * d.ItemQuantity;
        d.unload();
    });
    testsupport::doubleClickCell(f.flexMSEntry, 1, 6);
    EXPECT_EQ(shown, 0);

    commit(f, 1, 3, "OD");
    commit(f, 1, 4, "3");
    testsupport::doubleClickCell(f.flexMSEntry, 1, 6);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(cell(f, 1, 6), "12.00");
    EXPECT_EQ(cell(f, 1, 11), "12.00");
    EXPECT_EQ(*f.line(1).unitPrice, vb::Money::fromDouble(4));
    // A later commit charges the new price.
    commit(f, 1, 4, "5");
    EXPECT_EQ(cell(f, 1, 6), "20.00");
}

// At site DALVO a price typed at the price change keeps its places: the
// line, the stock card, the slip's row and the slip all show 1,234.567 a
// unit, 3,703.70 for three (1,234.567 x 3 = 3,703.701), not 1,234.57 nor
// 3,703.70 / 3 = 1,234.5667.
TEST_F(LineEntry, APriceTypedAtThePriceChangeIsChargedStoredAndPrintedToItsPlaces)
{
    gClientName = QStringLiteral("DALVO");
    hospital_.drug(QStringLiteral("14004"), 950, 20, QStringLiteral("ALBUMIN"));
    RecordingPrintSink printer;
    auto& f = openOutpatient();
    enterLine(f, 1, "14004", "OD", "3");
    const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& d) {
        testsupport::activate(d.window());
        testsupport::typeKeys(QStringLiteral("1234.567"));
        testsupport::pressEnter();
        EXPECT_EQ(d.txtTotalAmount->text(), "3703.70");
        testsupport::pressEnter();
    });
    testsupport::doubleClickCell(f.flexMSEntry, 1, 6);
    EXPECT_EQ(price.count(), 1);
    EXPECT_EQ(cell(f, 1, 6), "3703.70");
    EXPECT_EQ(cell(f, 1, 8), "1234.567");

    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(hospital_.sql("SELECT s.UnitPrice, s.Amount, p.UnitPrice, p.Amount FROM Inventory.tbInvStockCard s "
                            "JOIN Inventory.tbPharmaChargePrint p ON p.RefNum = s.RefNum AND p.ItemID = s.ItemID")
                  .rows()
                  .value(0),
              (QVariantList{1234.567, 3703.7, 1234.567, 3703.7}));
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains(QStringLiteral(" 3 1,234.567 0.00 3,703.70"))) << slip.toStdString();
}

// The price change a double-click on the amount opens, keys reach and open:
// from the line's code cell Right goes cell by cell to the amount, where
// Enter, F2 or Space opens it; Left goes back into the quantity's editor.
TEST_F(LineEntry, ThePriceChangeIsReachedAndOpenedByKeys)
{
    gAllowPriceChange = true;
    auto& f = openOutpatient();
    enterLine(f, 1, "10003", "OD", "3");
    int shown = 0;
    const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([&](dialogs::frmPriceInOut& d) {
        ++shown;
        d.unload(); // no new price
    });
    testsupport::pressKey(Qt::Key_Up); // from the next line's code cell
    ASSERT_EQ(f.editor()->editRow(), 1);
    ASSERT_EQ(f.editor()->editCol(), 1);
    QList<int> walked{f.flexMSEntry->col()};
    for (int i = 0; i < 12 && f.flexMSEntry->col() != 6; ++i) {
        testsupport::pressKey(Qt::Key_Right);
        if (walked.last() != f.flexMSEntry->col())
            walked << f.flexMSEntry->col();
    }
    EXPECT_EQ(walked, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(testsupport::focusedWidget(), f.flexMSEntry.data());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2, Qt::Key_Space}) {
        testsupport::activate(f.window());
        testsupport::pressKey(key);
    }
    EXPECT_EQ(shown, 3);
    testsupport::activate(f.window());
    testsupport::pressKey(Qt::Key_Left);
    testsupport::pressKey(Qt::Key_Left);
    EXPECT_EQ(f.editor()->editCol(), 4);
    EXPECT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
}

TEST_F(LineEntry, TypeABDiscountsRewriteTheLinesFromTheirBaseAndArePosted)
{
    auto& f = openOutpatient();
    enterLine(f, 1, "10001", "TID", "9");
    enterLine(f, 2, "10003", "OD", "30");
    const double base1 = f.line(1).value().toDouble();
    const double base2 = f.line(2).value().toDouble();

    const entry::TypeABDiscount typeA({entry::DiscountType::A, QStringLiteral("20%")}, entry::kOutpatientDiscountRules);
    ASSERT_TRUE(f.applyDiscounts(typeA));
    ASSERT_TRUE(f.applyDiscounts(typeA)); // twice: never compounded
    EXPECT_DOUBLE_EQ(f.line(2).value().toDouble(), base2 * 0.8);
    EXPECT_EQ(cell(f, 2, 9), "*");
    EXPECT_EQ(cell(f, 2, 10), QString::number(base2 * 0.2, 'f', 2));
    EXPECT_EQ(f.lblDiscount->text(), QString::number((base1 + base2) * 0.2, 'f', 2));

    // A rate of 0 would divide by 0: Apply is refused and nothing changes.
    const entry::TypeABDiscount zero({entry::DiscountType::A, QStringLiteral("0%")}, entry::kOutpatientDiscountRules);
    EXPECT_FALSE(f.applyDiscounts(zero));
    EXPECT_DOUBLE_EQ(f.line(2).value().toDouble(), base2 * 0.8);

    f.removeDiscounts();
    EXPECT_DOUBLE_EQ(f.line(2).value().toDouble(), base2);
    EXPECT_TRUE(cell(f, 2, 10).isEmpty());

    ASSERT_TRUE(f.applyDiscounts(typeA));
    // While a type is ticked the save asks first; No posts nothing.
    f.discountPanel->chkTypeA->setChecked(true);
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardRows(), 0);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdSave);
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Inventory.tbInvStockCard WHERE ItemID = '10003'").toDouble(), base2 * 0.8);
    EXPECT_DOUBLE_EQ(scalar("SELECT Discount FROM Inventory.tbInvStockCard WHERE ItemID = '10003'").toDouble(),
                     base2 * 0.2);
}
