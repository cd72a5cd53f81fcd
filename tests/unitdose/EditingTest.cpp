// Editing the unit-dose lines: by-pass, discontinue (the ward's order closed
// at once, the previous issues naming who), the editor's route over the cells,
// the quantity commit with the over-stock and over-quantity questions, item
// and dosage entries, and the closing question.
#include "UnitDoseFixture.h"

#include "unitdose/UnitDoseQueries.h"

#include "hospital/components/PickerDialog.h"
#include "platform/vb/Conversions.h"
#include "support/OverStockAnswers.h"
#include "support/UserInput.h"

#include <functional>


using namespace unitdose;

class Editing : public UnitDoseFixture {
protected:
    void SetUp() override
    {
        UnitDoseFixture::SetUp();
        drug("AMX500", 12, "O", 100);
        drug("PAR500", 3.5, "O", 4);
        order("AMX500", "TID", 3, 36, "7 days");
        order("PAR500", "QID", 4, 14, "after meals");
    }

    // Items a pharmacist types over a line, by their numeric codes.
    void numericDrugs()
    {
        for (const char* item : {"33333", "44444", "55555"}) {
            drug(QStringLiteral("X%1").arg(QLatin1String(item)), 5, "O", 100);
            for (const char* table : {"Inventory.tbInvMaster", "Inventory.tbInvent"})
                hospital_.sql(QStringLiteral("UPDATE %1 SET ItemID = ? WHERE ItemID = ?").arg(QLatin1String(table)),
                              {QLatin1String(item), QStringLiteral("X%1").arg(QLatin1String(item))});
        }
    }
};

TEST_F(Editing, ByPassSetsTheLineAsideAndWritesNothing)
{
    auto& f = open();
    enter(f, 1, col::kCode);
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdCancel);
    EXPECT_EQ(boxes_.last().prompt, "Are you sure to by pass the request?");
    EXPECT_EQ(boxes_.last().title, "Tolbrane");
    EXPECT_EQ(cell(f, 1, col::kDosage), "TID");

    enter(f, 1, col::kCode);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    const QStringList shown{"1", "AMX500", "AMX500 tablet", "BYPASSED", "XXX", "XXX", "XXX", "XXX", "BYPASSED"};
    for (int c = 0; c < shown.size(); ++c)
        EXPECT_EQ(cell(f, 1, c), shown[c]) << c;
    EXPECT_EQ(f.lblPatInfo[6]->text(), "14.00");
    EXPECT_FALSE(f.cmdCancel->isEnabled());
    EXPECT_TRUE(f.cmdDiscontinue->isEnabled()); // a by-passed line can still be discontinued
    // The line no longer takes the editor; the orders are untouched.
    enter(f, 1, col::kQuantity);
    EXPECT_FALSE(f.txtEntry->isVisible());
    EXPECT_EQ(orderStatus("Inventory.tbPharmaUnitDose", "AMX500"), "");
    EXPECT_EQ(orderStatus("Station.tbNurseUnitDose", "AMX500"), "");

    // By-passing the other line too leaves nothing to save.
    enter(f, 2, col::kCode);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    EXPECT_TRUE(f.AllByPassed());
    enter(f, 1, col::kCode);
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    // Reloading the list brings the orders back as the database holds them.
    testsupport::clickOn(f.Option1);
    EXPECT_EQ(cell(f, 1, col::kDosage), "TID");
    EXPECT_FALSE(f.AllByPassed());
}

TEST_F(Editing, DiscontinueClosesTheWardsOrderNowAndThePharmacysAtSave)
{
    issuedToday("PAR500"); // an earlier issue, for the previous orders
    auto& f = open();
    enter(f, 2, col::kCode);
    EXPECT_EQ(f.flexMSHPrevious->rows(), 2); // the headings over the one issue
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdDiscontinue);
    EXPECT_EQ(boxes_.last().prompt, "Are you sure to discontinue the drug?");
    EXPECT_EQ(orderStatus("Station.tbNurseUnitDose", "PAR500"), "R");
    EXPECT_EQ(orderStatus("Inventory.tbPharmaUnitDose", "PAR500"), "");
    EXPECT_EQ(orderStatus("Station.tbNurseUnitDose", "AMX500"), "");
    const QStringList shown{"2", "PAR500", "PAR500 tablet", "DISCONTINUED", "!!!", "!!!", "!!!", "!!!",
                            "--Discontinued--"};
    for (int c = 0; c < shown.size(); ++c)
        EXPECT_EQ(cell(f, 2, c), shown[c]) << c;
    EXPECT_EQ(f.lblPatInfo[6]->text(), "36.00");
    EXPECT_FALSE(f.cmdDiscontinue->isEnabled());
    EXPECT_TRUE(f.cmdCancel->isEnabled());

    // Under its issues the line says it was discontinued; once the
    // pharmacy's order is closed, by whom, one text across the four columns
    // after the date.
    const ui::FlexGrid& p = *f.flexMSHPrevious;
    enter(f, 1, col::kCode);
    enter(f, 2, col::kCode);
    ASSERT_EQ(p.rows(), 3);
    EXPECT_EQ(p.textMatrix(2, 0), "Discontinued");
    CloseOrderInPharmacy(QString::fromLatin1(kAdm), QStringLiteral("PAR500"), QStringLiteral("PH001"));
    enter(f, 1, col::kCode);
    enter(f, 2, col::kCode);
    ASSERT_EQ(p.rows(), 3);
    EXPECT_FALSE(p.textMatrix(2, 0).isEmpty());
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(p.textMatrix(2, c), "Discontinued by DELA CRUZ, MARIA SANTOS");
    EXPECT_EQ(p.columnSpan(1, 1), 4);
    EXPECT_EQ(p.textMatrix(0, 0).trimmed(), "Trans. Date");
    // A discontinued line alone is something to save.
    enter(f, 1, col::kCode);
    EXPECT_TRUE(f.cmdSave->isEnabled());
}

TEST_F(Editing, DiscontinueThatFailsLeavesTheLine)
{
    auto& f = open();
    hospital_.sql("ALTER TABLE Station.tbNurseUnitDose RENAME TO tbNurseUnitDoseGone", {});
    enter(f, 1, col::kCode);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdDiscontinue);
    // The error is shown after the question.
    ASSERT_EQ(boxes_.boxes().size(), 2);
    EXPECT_NE(boxes_.last().prompt, "Are you sure to discontinue the drug?");
    EXPECT_EQ(orderStatus("Inventory.tbPharmaUnitDose", "AMX500"), "");
    EXPECT_EQ(cell(f, 1, col::kDosage), "TID");
    EXPECT_TRUE(f.cmdDiscontinue->isEnabled());
}

TEST_F(Editing, TheEditorVisitsCodeDosageQuantityAndRemarks)
{
    auto& f = open();
    ui::EntryGridEditor& e = *f.editor();
    enter(f, 1, col::kCode);
    EXPECT_TRUE(f.cmdEntry->isVisible());
    EXPECT_EQ(f.txtEntry->maxLength(), 10);
    for (int c : {col::kDescription, col::kStock, col::kAmount}) {
        enter(f, 1, c);
        EXPECT_FALSE(f.txtEntry->isVisible()) << c;
    }
    enter(f, 1, col::kDosage);
    EXPECT_EQ(f.txtEntry->maxLength(), 8);
    enter(f, 1, col::kQuantity);
    EXPECT_TRUE(f.UpDown->isVisible());

    // Enter on the quantity moves to the remarks, the remarks to the next code.
    commit(f, 1, col::kQuantity, "2");
    EXPECT_EQ(e.editRow(), 1);
    EXPECT_EQ(e.editCol(), col::kRemarks);
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
    testsupport::typeKeys("with food");
    testsupport::pressEnter();
    EXPECT_EQ(cell(f, 1, col::kRemarks), "WITH FOOD"); // typed letters become capitals
    EXPECT_EQ(e.editRow(), 2);
    EXPECT_EQ(e.editCol(), col::kCode);
    // Only a number can be typed into the quantity.
    enter(f, 2, col::kQuantity);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::pressKey(Qt::Key_Backspace);
    testsupport::typeKeys("1a.5");
    EXPECT_EQ(f.txtEntry->text(), "1.5");
    boxes_.expect(vb::notAFigureMessage());
}

TEST_F(Editing, QuantityQuestionsFollowStockAndSize)
{
    struct Case {
        const char* typed;
        double stock;
        double price;
        bool overStockShown;
        bool overQtyShown;
    };
    // Over 100, or over 5000 in amount (5000 itself is not), asks about the
    // quantity; above the stock asks about the stock.
    for (const Case& c : {Case{"150", 200, 1, false, true}, Case{"3", 10, 2000, false, true},
                          Case{"100", 100, 50, false, false}, Case{"5", 4, 1, true, false}}) {
        SCOPED_TRACE(c.typed);
        hospital_.stock("AMX500", "20", c.stock);
        hospital_.sql("UPDATE Inventory.tbInvMaster SET SellingPriceIn = ? WHERE ItemID = 'AMX500'", {c.price});
        auto& f = open();
        auto stock = overStock("proceed").optional(); // each counted below
        auto qty = overQty(true).optional();
        commit(f, 1, col::kQuantity, QString::fromLatin1(c.typed));
        EXPECT_EQ(stock.count(), c.overStockShown ? 1 : 0);
        EXPECT_EQ(qty.count(), c.overQtyShown ? 1 : 0);
        EXPECT_EQ(cell(f, 1, col::kQuantity), c.typed);
        EXPECT_DOUBLE_EQ(vb::val(cell(f, 1, col::kAmount)), c.price * vb::val(QString::fromLatin1(c.typed)));
        f.discard();
    }
}

TEST_F(Editing, RefusedQuantitiesKeepTheLine)
{
    auto& f = open();
    {
        auto stock = overStock("cancel");
        auto qty = overQty(true).optional();
        commit(f, 2, col::kQuantity, "5"); // above the stock of 4
        EXPECT_EQ(stock.count(), 1);
        EXPECT_EQ(qty.count(), 0); // a cancelled stock question ends the check
        EXPECT_EQ(cell(f, 2, col::kQuantity), "4");
        EXPECT_TRUE(f.txtEntry->isVisible());
        EXPECT_EQ(f.txtEntry->text(), "5");
    }
    {
        // Cancelled stock, then the quantity question still comes.
        auto stock = overStock("cancel");
        auto qty = overQty(true);
        commit(f, 2, col::kQuantity, "150");
        EXPECT_EQ(qty.count(), 1);
        EXPECT_EQ(cell(f, 2, col::kQuantity), "4");
    }
    {
        // Above the stock of 100 as well: past that question, the quantity's No refuses.
        auto stock = overStock("proceed");
        auto qty = overQty(false);
        commit(f, 1, col::kQuantity, "101");
        EXPECT_EQ(cell(f, 1, col::kQuantity), "3");
        EXPECT_EQ(cell(f, 1, col::kAmount), "36.00");
    }
}

TEST_F(Editing, OverStockSubstituteTakesTheLine)
{
    drug("PAR650", 5, "O", 2);
    auto& f = open();
    auto stock = overStock("find");
    auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) {
        testsupport::chooseByKeys(QStringLiteral("PAR650"));
    });
    commit(f, 2, col::kQuantity, "5");
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(cell(f, 2, col::kCode), "PAR650");
    EXPECT_EQ(cell(f, 2, col::kDescription), "PAR650 tablet");
    EXPECT_EQ(cell(f, 2, col::kStock), "2"); // not asked again
    EXPECT_EQ(cell(f, 2, col::kAmount), "25.00");
    EXPECT_EQ(cell(f, 2, col::kQuantity), "5");
    EXPECT_EQ(f.lblPatInfo[6]->text(), " 61.00");
    EXPECT_EQ(f.lines()[1].orderItem, "PAR500"); // the line still answers its order

    // Discontinued now, the line closes that order on both sides, never one
    // for the item it shows.
    enter(f, 2, col::kCode);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdDiscontinue);
    EXPECT_EQ(boxes_.last().prompt, "Are you sure to discontinue the drug?");
    EXPECT_EQ(orderStatus("Station.tbNurseUnitDose", "PAR500"), "R");
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(orderStatus("Inventory.tbPharmaUnitDose", "PAR500"), "R");
}

TEST_F(Editing, AnItemTypedOverALineAboveItsStockIsAskedAboutTheLinesQuantity)
{
    drug("LOW100", 2, "O", 2);
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ItemID = '22222' WHERE ItemID = 'LOW100'", {});
    hospital_.sql("UPDATE Inventory.tbInvent SET ItemID = '22222' WHERE ItemID = 'LOW100'", {});
    struct Case {
        const char* answer;
        const char* quantity;
        const char* amount;
    };
    // Line 1 holds 3 of AMX500; the new item has 2 in stock.
    for (const Case& c : {Case{"cancel", "", ""}, Case{"proceed", "3", "6.00"}}) {
        SCOPED_TRACE(c.answer);
        auto& f = open();
        auto stock = overStock(c.answer);
        commit(f, 1, col::kCode, "22222");
        EXPECT_EQ(stock.count(), 1);
        EXPECT_EQ(cell(f, 1, col::kCode), "22222");
        EXPECT_EQ(cell(f, 1, col::kQuantity), c.quantity);
        EXPECT_EQ(cell(f, 1, col::kAmount), c.amount);
        f.discard();
    }
}

TEST_F(Editing, ALinesIssuedMarkFollowsTheItemThatTakesIt)
{
    // 33333 went to the patient today.
    numericDrugs();
    issuedToday("PAR500");
    issuedToday("33333");
    auto& f = open();
    ASSERT_EQ(cell(f, 2, col::kRemarks), "--Issued--");
    // Line 1's order was not issued today; the item typed over it was.
    commit(f, 1, col::kCode, "33333");
    EXPECT_EQ(cell(f, 1, col::kRemarks), "--Issued--");
    // Line 2's order was; the item typed over it was not.
    commit(f, 2, col::kCode, "44444");
    EXPECT_EQ(cell(f, 2, col::kRemarks), "");
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    testsupport::clickOn(f.cmdSave);
    const auto remarksOf = [&](const char* item) {
        return scalar("SELECT ifnull(Remarks, '') FROM Inventory.tbInvStockCard WHERE IdNum = ? AND ItemID = ? "
                      "AND RefNum <> '0000001'",
                      {kAdm, QLatin1String(item)})
            .toString();
    };
    EXPECT_EQ(remarksOf("33333"), "--Issued--");
    EXPECT_EQ(remarksOf("44444"), "");
}

// An item typed over a line goes out from another workstation before the
// save: the refusal names it, and says what the list read anew shows: the
// order's own item, not marked, as it was not issued.
TEST_F(Editing, ARefusalForATypedItemIssuedMeanwhileSaysWhatTheListReadAnewShows)
{
    numericDrugs();
    auto& f = open();
    commit(f, 1, col::kCode, "44444");
    ASSERT_EQ(cell(f, 1, col::kRemarks), "7 days"); // not issued when typed
    issuedToday("44444");
    boxes_.expect(QStringLiteral("These doses were issued after the list was read, so nothing was saved:"));
    testsupport::clickOn(f.cmdSave);
    const QString told = boxes_.last().prompt;
    EXPECT_TRUE(told.contains(QStringLiteral("Line 1: 44444 was issued"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("it shows each order's own item again"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("marks them"))) << told.toStdString();
    EXPECT_EQ(cell(f, 1, col::kCode), "AMX500");
    EXPECT_EQ(cell(f, 1, col::kRemarks), "7 days"); // the order's own remarks, no mark
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ? AND RefNum <> '0000001'", {kAdm})
                  .toInt(),
              0);
    boxes_.clear();

    // Saved again as the list now stands: the orders' own doses go out
    // (AMX500 3 x 12.00, PAR500 4 x 3.50), 44444 keeps the one dose the
    // other workstation gave.
    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join(" | ").toStdString();
    const auto posted = [&](const char* item) {
        return scalar("SELECT count(*) || ' ' || printf('%.2f', ifnull(sum(Amount), 0)) FROM Inventory.tbInvStockCard "
                      "WHERE IdNum = ? AND ItemID = ? AND RefNum <> '0000001'",
                      {kAdm, QLatin1String(item)})
            .toString();
    };
    EXPECT_EQ(posted("AMX500"), "1 36.00");
    EXPECT_EQ(posted("PAR500"), "1 14.00");
    EXPECT_EQ(posted("44444"), "0 0.00");
}

TEST_F(Editing, ASubstitutesIssuedMarkIsItsOwn)
{
    drug("SUBIS", 5, "O", 100);
    drug("SUBNO", 5, "O", 100);
    issuedToday("PAR500");
    issuedToday("SUBIS");
    drug("LOW100", 5, "O", 2);
    order("LOW100", "OD", 1, 5);
    struct Case {
        int row;             // line 2: PAR500, issued; line 3: LOW100, not issued, 2 in stock
        const char* picked;  // the substitute the drug list gives
        const char* remarks; // the line's remarks then
    };
    for (const Case& c : {Case{3, "SUBIS", "--Issued--"}, Case{2, "SUBNO", ""}}) {
        SCOPED_TRACE(c.picked);
        auto& f = open();
        auto stock = overStock("find");
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>([&c](hospital::PickerDialog&) {
            testsupport::chooseByKeys(QLatin1String(c.picked));
        });
        commit(f, c.row, col::kQuantity, "5");
        EXPECT_EQ(picker.count(), 1);
        EXPECT_EQ(cell(f, c.row, col::kCode), c.picked);
        EXPECT_EQ(cell(f, c.row, col::kRemarks), c.remarks);
        f.discard();
    }
}

TEST_F(Editing, ItemEntryChecksTheCode)
{
    drug("OLD100", 2, "O", 50);
    drug("VIT100", 2, "O", 50);
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ItemStatus = 1 WHERE ItemID = 'OLD100'", {});
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ItemID = '12345' WHERE ItemID = 'VIT100'", {});
    hospital_.sql("UPDATE Inventory.tbInvent SET ItemID = '12345' WHERE ItemID = 'VIT100'", {});
    drug("CET010", 4, "O", 50);
    hospital_.sql("UPDATE Inventory.tbInvMaster SET Barcode = '48000017' WHERE ItemID = 'CET010'", {});
    auto& f = open();
    struct Case {
        const char* typed;
        const char* message;
        const char* code;
    };
    // A text that is no number goes through the drug list, seeded with it.
    auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) { testsupport::chooseByKeys(QString()); });
    for (const Case& c : {Case{"PAR500", "The same medicine was already requested", "AMX500"},
                          Case{"OLD100", "Drug was set to inactive.", "AMX500"},
                          Case{"99999", "Drug code not found.", "AMX500"}}) {
        SCOPED_TRACE(c.typed);
        commit(f, 1, col::kCode, QString::fromLatin1(c.typed));
        EXPECT_EQ(boxes_.last().prompt, c.message);
        EXPECT_EQ(cell(f, 1, col::kCode), c.code);
        EXPECT_EQ(f.txtEntry->text(), c.typed); // the text typed stays to correct
    }
    const int picked = picker.count();
    EXPECT_EQ(picked, 2); // the two texts, not the number
    // A number is searched directly and takes the line, priced for its quantity.
    commit(f, 1, col::kCode, "12345");
    EXPECT_EQ(picker.count(), picked);
    EXPECT_EQ(cell(f, 1, col::kCode), "12345");
    EXPECT_EQ(cell(f, 1, col::kDescription), "VIT100 tablet");
    EXPECT_EQ(cell(f, 1, col::kAmount), "6.00");
    EXPECT_EQ(f.lblPatInfo[6]->text(), " 20.00");
    EXPECT_EQ(f.editor()->editCol(), col::kDosage);
    // An item's barcode, scanned into the cell, names that item (a short
    // one: the cell takes ten characters).
    commit(f, 2, col::kCode, "48000017");
    EXPECT_EQ(cell(f, 2, col::kCode), "CET010");
    EXPECT_EQ(cell(f, 2, col::kDescription), "CET010 tablet");
}

TEST_F(Editing, DosageEntryTakesTheCodeAndItsFrequency)
{
    hospital_.data().dosage(QStringLiteral("BID"), QStringLiteral("Twice a day"), 2);
    auto& f = open();
    commit(f, 1, col::kDosage, "bid");
    EXPECT_EQ(cell(f, 1, col::kDosage), "BID");
    EXPECT_EQ(cell(f, 1, col::kRequested), "2");
    EXPECT_EQ(f.editor()->editCol(), col::kQuantity);
    // An unknown dosage goes to the picker; closing it leaves the line.
    auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog& d) { d.reject(); });
    commit(f, 2, col::kDosage, "XYZ");
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(cell(f, 2, col::kDosage), "QID");
}

TEST_F(Editing, ClosingAsksWhileSomethingIsUnsaved)
{
    auto& f = open();
    boxes_.answer(vb::vbNo);
    testsupport::pressEscape();
    EXPECT_EQ(boxes_.last().prompt, "Data will not be saved, do you wish to exit?");
    EXPECT_TRUE(f.isLoaded());
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdClose);
    EXPECT_FALSE(f.isLoaded());

    // Nothing to save: no question.
    boxes_.clear();
    auto& g = open();
    for (int r : {1, 2}) {
        enter(g, r, col::kCode);
        boxes_.answer(vb::vbYes);
        testsupport::clickOn(g.cmdCancel);
    }
    testsupport::clickOn(g.cmdClose);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(boxes_.boxes().size(), 2);
}

// Choosing the other drug type reads the list again: what was entered on it
// is asked for first, as on closing; No keeps it and the type it was listed by.
TEST_F(Editing, ChoosingTheOtherDrugTypeAsksBeforeDroppingWhatWasEntered)
{
    drug("CEF750", 385, "I", 10);
    order("CEF750", "TID", 3, 1155); // listed under "All" only
    const QString question = QStringLiteral("Data will not be saved, do you wish to change the drug type?");
    struct Case {
        const char* what;
        std::function<void(frmUDEntry&)> change;
        std::function<bool(frmUDEntry&)> changed;
    };
    const Case cases[] = {
        {"a quantity typed", [this](frmUDEntry& f) { commit(f, 1, col::kQuantity, "2"); },
         [this](frmUDEntry& f) { return cell(f, 1, col::kQuantity) == "2" && cell(f, 1, col::kAmount) == "24.00"; }},
        {"a line by-passed",
         [this](frmUDEntry& f) {
             enter(f, 2, col::kCode);
             boxes_.answer(vb::vbYes);
             testsupport::clickOn(f.cmdCancel);
         },
         [this](frmUDEntry& f) { return cell(f, 2, col::kDosage) == "BYPASSED"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.clear();
        auto& f = open();
        c.change(f);
        ASSERT_TRUE(c.changed(f));
        boxes_.answer(vb::vbNo);
        testsupport::pressAccelerator(u'A'); // "&All"
        ASSERT_FALSE(boxes_.boxes().isEmpty());
        EXPECT_EQ(boxes_.last().prompt, question);
        EXPECT_TRUE(f.Option2->isChecked());
        EXPECT_FALSE(f.Option1->isChecked());
        EXPECT_EQ(rows(f), 3);
        EXPECT_TRUE(c.changed(f)) << "the entry was dropped";

        // Yes: every type listed as the database holds it.
        boxes_.answer(vb::vbYes);
        testsupport::pressAccelerator(u'A');
        EXPECT_TRUE(f.Option1->isChecked());
        EXPECT_EQ(rows(f), 4);
        EXPECT_FALSE(c.changed(f));
        // Nothing entered since: no question.
        const qsizetype asked = boxes_.boxes().size();
        testsupport::pressAccelerator(u'F'); // "&For Unit Dose Only"
        EXPECT_EQ(boxes_.boxes().size(), asked);
        EXPECT_TRUE(f.Option2->isChecked());
        EXPECT_EQ(rows(f), 3);
        f.discard();
    }
}

TEST_F(Editing, DosesAllIssuedTodayCloseWithoutTheQuestionUntilALineChanges)
{
    issuedToday("AMX500");
    issuedToday("PAR500");
    auto& f = open();
    ASSERT_EQ(cell(f, 1, col::kRemarks), "--Issued--");
    ASSERT_EQ(cell(f, 2, col::kRemarks), "--Issued--");
    testsupport::pressEscape();
    EXPECT_FALSE(f.isLoaded()) << "nothing would be lost, yet the form stayed";
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();

    // A quantity typed on an issued line, or its order discontinued, is
    // work a closing loses: asked.
    for (const bool discontinue : {false, true}) {
        SCOPED_TRACE(discontinue ? "discontinued" : "quantity typed");
        boxes_.clear();
        auto& g = open();
        if (discontinue) {
            enter(g, 2, col::kCode);
            boxes_.answer(vb::vbYes);
            testsupport::clickOn(g.cmdDiscontinue);
        } else {
            commit(g, 1, col::kQuantity, "2");
        }
        boxes_.answer(vb::vbNo);
        testsupport::pressEscape();
        EXPECT_EQ(boxes_.last().prompt, "Data will not be saved, do you wish to exit?");
        EXPECT_TRUE(g.isLoaded());
        boxes_.answer(vb::vbYes);
        testsupport::clickOn(g.cmdClose);
        EXPECT_FALSE(g.isLoaded());
    }
}
