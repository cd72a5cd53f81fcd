// The assessment form's main roads as the pharmacist drives them, with keys
// and clicks only: a registered out-patient found through the patient
// picker, items typed and scanned into the grid, a discount picked with the
// mouse, Print with the number shown and the slip printed; a pre-printed
// slip corrected with F1 and saved with the accelerator; a discount card
// found from its box and applied to the lines.
#include "CashEntryRoad.h"

#include "assessment/frmChangeInvoiceNumber.h"
#include "assessment/frmChargeslip.h"
#include "assessment/frmPatientList.h"
#include "core/SiteSettings.h"
#include "dialogs/frmDeletePassword.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/vb/NumberFormat.h"
#include "reports/frmView.h"
#include "support/NextCode.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>
#include <QRadioButton>
#include <functional>

using namespace assessment;
using namespace testsupport;


TEST_F(CashEntryRoad, AnOutPatientPickedPricedDiscountedAndPrinted)
{
    frmCashEntry& f = openForInput();
    clickOn(f.chkOutPatient);
    EXPECT_EQ(f.lblCaption->text(), "OUT-PATIENT");
    ASSERT_EQ(focusedWidget(), f.txtIdNumber.data());

    // A name the finder does not know as a number opens the picker on it;
    // Down goes to the list and Enter takes the patient.
    QString searched;
    const ModalDriver picker = ModalDriver::forForm<frmPatientList>([&](frmPatientList& p) {
        activate(p.window());
        searched = p.txtSearch->text();
        EXPECT_EQ(focusedWidget(), p.txtSearch.data());
        ASSERT_GE(p.flexMSHList->rows(), 2);
        pressKey(Qt::Key_Down);
        EXPECT_EQ(focusedWidget(), p.flexMSHList.data());
        pressEnter();
    });
    typeKeys(QStringLiteral("reyes"));
    EXPECT_EQ(f.txtIdNumber->text(), "REYES");
    pressEnter();
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(searched, "REYES");
    EXPECT_EQ(f.txtIdNumber->text(), "1001A");
    EXPECT_EQ(f.txtPatName->text(), "REYES, LINDA CASTRO");
    activate(f.window()); // the picker closed: the desktop makes the form active again
    ASSERT_EQ(focusedWidget(), f.txtEntry.data()); // the grid took the focus and opened its editor on row 1, Code
    EXPECT_EQ(f.flexMSEntry->row(), 1);

    typeLine(f, QStringLiteral("par500"), QStringLiteral("4"));
    typeLine(f, QStringLiteral("4800016000060"), QStringLiteral("2"), true); // OME20's barcode
    EXPECT_EQ(cell(f, 1, column::Code), "PAR500");
    EXPECT_EQ(cell(f, 2, column::Code), "OME20");
    EXPECT_EQ(cell(f, 2, column::Quantity), "2");
    EXPECT_EQ(f.flexMSEntry->row(), 3);
    const QString total = f.lblTotal->text();

    // The class-and-percent discount, picked with the mouse.
    clickOn(f.chkTypeA);
    pickItem(f.cboClass, QStringLiteral("CZ-CASH DISCOUNT"));
    pickItem(f.cmbA, QStringLiteral("10.00"));
    clickOn(f.cmdApplyA);
    EXPECT_NE(f.lblDiscount->text(), "0.00");

    const ModalDriver display = numberShown();
    clickOn(f.cmdPrintSave);
    EXPECT_EQ(shown, QStringList{"PH41"});
    EXPECT_EQ(storedLines(QStringLiteral("PH41")), 2);
    const db::Recordset rs = hospital_.sql("SELECT IdNum, DiscountName, Rate, Quantity FROM Billing.tbCashAssessment "
                                           "WHERE RefNum = 'PH41' AND ItemID = 'OME20'");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, 0).toString(), "1001A");
    EXPECT_EQ(rs.value(0, 1).toString(), "CZ-CASH DISCOUNT");
    EXPECT_EQ(rs.value(0, 2).toDouble(), 10);
    EXPECT_EQ(rs.value(0, 3).toDouble(), 2);
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains(QStringLiteral("PH41")));
    EXPECT_TRUE(slip.contains(QStringLiteral("REYES, LINDA CASTRO")));
    EXPECT_TRUE(slip.contains(QStringLiteral("CZ-CASH DISCOUNT"))) << slip.toStdString();
    // The form is ready for the next customer.
    EXPECT_EQ(f.lblCaption->text(), "WALK-IN");
    EXPECT_TRUE(f.lines().BlankRow(1));
    EXPECT_FALSE(total.isEmpty());
}

TEST_F(CashEntryRoad, APrePrintedSlipCorrectedWithF1AndSaved)
{
    gPreNumberAssessment = true;
    hospital_.sql("UPDATE Billing.tbAssessmentNum SET PreNumberAssessment = 7");
    frmCashEntry& f = openForInput();
    EXPECT_EQ(f.txtRefNum->text(), "PH00000007");

    // The whole number is selected: the typed one replaces it, and Enter is
    // OK: the number checked and accepted.
    const ModalDriver change = ModalDriver::forForm<frmChangeInvoiceNumber>([](frmChangeInvoiceNumber& d) {
        activate(d.window());
        typeKeys(QStringLiteral("ph123"));
        pressEnter();
        if (d.isLoaded()) {
            ADD_FAILURE() << "Enter left the dialog open";
            d.cmdOK->click();
        }
    });
    pressKey(Qt::Key_F1);
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(f.txtRefNum->text(), "PH00000123");

    activate(f.window());
    clickOn(f.txtPatName);
    pressKey(Qt::Key_A, Qt::ControlModifier); // "CASH" goes with the first key typed
    typeKeys(QStringLiteral("santos clinic"));
    pressEnter();
    ASSERT_EQ(focusedWidget(), f.txtEntry.data()); // the grid took the focus and opened its editor on row 1, Code
    EXPECT_EQ(f.flexMSEntry->row(), 1);
    typeLine(f, QStringLiteral("LOS50"), QStringLiteral("3"));
    pressAccelerator('s');
    EXPECT_EQ(storedLines(QStringLiteral("PH00000123")), 1);
    EXPECT_EQ(hospital_.scalar("SELECT Name FROM Billing.tbCashAssessment WHERE RefNum = 'PH00000123'").toString(),
              "SANTOS CLINIC");
    EXPECT_EQ(f.txtRefNum->text(), "PH00000124");
    EXPECT_TRUE(f.lines().BlankRow(1));
}

// On pre-printed slips at a site whose Print numbers from the series: Print
// takes the slip in the box and the box moves on with the series, so the
// Save after it goes on the next slip; each slip holds its own lines.
TEST_F(CashEntryRoad, PrintThenSaveOnPrePrintedSlipsGoOnOneSlipEach)
{
    gPreNumberAssessment = true;
    hospital_.sql("UPDATE Billing.tbAssessmentNum SET PreNumberAssessment = 14");
    frmCashEntry& f = openForInput();
    EXPECT_EQ(f.txtRefNum->text(), "PH00000014");
    const auto customer = [&](const QString& name, const QString& code, const QString& quantity) {
        activate(f.window());
        clickOn(f.txtPatName);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(name);
        pressEnter();
        typeLine(f, code, quantity);
    };

    customer(QStringLiteral("santos clinic"), QStringLiteral("PAR500"), QStringLiteral("4"));
    const ModalDriver display = numberShown();
    clickOn(f.cmdPrintSave);
    EXPECT_EQ(shown, QStringList{"PH00000014"});
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains(QStringLiteral("PH00000014")));
    EXPECT_EQ(f.txtRefNum->text(), "PH00000015");

    customer(QStringLiteral("reyes clinic"), QStringLiteral("LOS50"), QStringLiteral("3"));
    pressAccelerator('s');
    EXPECT_TRUE(boxes_.prompts().isEmpty()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(hospital_.scalar("SELECT group_concat(RefNum || ':' || ItemID || ':' || Name, ' ') FROM "
                               "Billing.tbCashAssessment WHERE RefNum IN ('PH00000014', 'PH00000015')")
                  .toString(),
              "PH00000014:PAR500:SANTOS CLINIC PH00000015:LOS50:REYES CLINIC");
    EXPECT_EQ(f.txtRefNum->text(), "PH00000016");
    EXPECT_EQ(hospital_.scalar("SELECT PreNumberAssessment FROM Billing.tbAssessmentNum").toLongLong(), 16);
}

TEST_F(CashEntryRoad, ADiscountCardFoundFromItsBoxPricesTheLines)
{
    gIsPharmaOptDiscountType = true;
    gIsValidateCardNumber = true;
    frmCashEntry& f = openForInput();
    clickOn(f.txtPatName);
    pressEnter();
    typeLine(f, QStringLiteral("LOS50"), QStringLiteral("2"));
    clickOn(f.optOthers);
    ASSERT_TRUE(f.txtKemzoCard->isEnabled());
    clickOn(f.txtKemzoCard);
    typeKeys(QStringLiteral("cruz")); // the holder's last name finds the card
    pressEnter();
    EXPECT_EQ(f.txtKemzoCard->text(), "SC-0001");
    EXPECT_EQ(f.txtCardHolder->text(), "CRUZ, JUAN PEREZ");
    EXPECT_EQ(f.lblCardType->text(), "Senior Citizen Card");
    EXPECT_EQ(cell(f, 1, column::CardDiscountPercent), "20");

    const ModalDriver display = numberShown();
    clickOn(f.cmdSave);
    EXPECT_EQ(shown, QStringList{"PH41"});
    const db::Recordset rs =
        hospital_.sql("SELECT CardNum, CardTypeID, CardValue FROM Billing.tbCashAssessment WHERE RefNum = 'PH41'");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, 0).toString(), "SC-0001");
    EXPECT_EQ(rs.value(0, 1).toString(), "1");
    EXPECT_EQ(rs.value(0, 2).toDouble(), 20);
}

// Ticking Discount gives every line the site's preset; the printed slip names
// the discount given: the senior citizen's class that site ZEK picks, or the
// percent where no class was picked.
TEST_F(CashEntryRoad, TheSlipNamesTheDiscountTickedWithOrWithoutAClass)
{
    struct Case {
        const char* site;
        const char* classShown;
        const char* percentShown;
        const char* slipName;
    };
    const Case cases[] = {
        {"ZEK", "CF-SENIOR CITIZENS DISCOUNT", "20.00", "CF-SENIOR CITIZENS DISCOUNT"},
        {"", "", "10.00", "10% discount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        gClientName = QString::fromLatin1(c.site);
        printer.jobs.clear();
        frmCashEntry& f = openForInput();
        typeLine(f, QStringLiteral("LOS50"), QStringLiteral("4"));
        const QString gross = cell(f, 1, column::Amount);
        clickOn(f.chkTypeA);
        EXPECT_EQ(f.cboClass->currentText(), c.classShown);
        EXPECT_EQ(f.cmbA->currentText(), c.percentShown);
        EXPECT_NE(cell(f, 1, column::Amount), gross) << "the line is discounted";

        const ModalDriver display = numberShown();
        clickOn(f.cmdPrintSave);
        ASSERT_EQ(display.count(), 1);
        ASSERT_EQ(printer.jobs.size(), 1);
        const QString slip = printer.jobs[0].text();
        EXPECT_TRUE(slip.contains(QStringLiteral("Discount: ") + QString::fromLatin1(c.slipName)))
            << slip.toStdString();
        const db::Recordset row = hospital_.sql(
            "SELECT DiscountName, UnitPrice, Quantity, Discount, Amount FROM Billing.tbCashAssessment WHERE RefNum = ?",
            {shown.last()});
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_EQ(row.value(0, 0).toString(), c.classShown);
        // The stored line adds up: unit price x quantity less the discount.
        EXPECT_NEAR(row.value(0, 1).toDouble() * row.value(0, 2).toDouble() - row.value(0, 3).toDouble(),
                    row.value(0, 4).toDouble(), 0.005);
        f.unload();
    }
}

// The editor that a committed quantity leaves over the line's Amount shows
// the line's amount after a discount is chosen, not the figure before it.
TEST_F(CashEntryRoad, TheEditorOverTheAmountFollowsADiscountChange)
{
    struct Case {
        const char* name;
        bool optionPanel;
    };
    for (const Case c : {Case{"Discount ticked", false}, Case{"Senior Citizen chosen", true}}) {
        SCOPED_TRACE(c.name);
        gIsPharmaOptDiscountType = c.optionPanel;
        gDefaultDiscount = 0;
        gSeniorCitizenDiscount = 20;
        frmCashEntry& f = openForInput();
        const ModalDriver picker = drugPickerTakesFirst();
        typeKeys(QStringLiteral("LOS50"));
        pressEnter();
        activate(f.window());
        typeKeys(QStringLiteral("3"));
        pressEnter();
        ASSERT_EQ(focusedWidget(), f.txtEntry.data());
        ASSERT_EQ(f.editor()->editCol(), column::Amount);
        const QString before = f.txtEntry->text();
        EXPECT_EQ(before, cell(f, 1, column::Amount));

        clickOn(c.optionPanel ? static_cast<QWidget*>(f.optSeniorCitizen.data()) : f.chkTypeA.data());
        ASSERT_NE(cell(f, 1, column::Amount), before) << "the line is discounted";
        EXPECT_TRUE(f.txtEntry->isVisible());
        EXPECT_EQ(f.txtEntry->text().toStdString(), cell(f, 1, column::Amount).toStdString());
        f.discard(); // the lines are not wanted
    }
}

// At site WIRM the discount options set the in-patient price box: the lines
// are repriced for it and stay, and so does the option chosen. Only the
// pharmacist's own click on the box starts the customer afresh.
TEST_F(CashEntryRoad, AtWirmTheOptionsSetTheInPatientPriceBoxAndKeepTheLines)
{
    gClientName = QStringLiteral("WIRM");
    gIsPharmaOptDiscountType = true;
    gDefaultDiscount = 2; // Employee, which ticks the box
    gCashDiscount = 5;
    frmCashEntry& f = openForInput();
    EXPECT_TRUE(f.optEmployee->isChecked());
    EXPECT_TRUE(f.chkDialysis->isChecked());
    typeLine(f, QStringLiteral("LOS50"), QStringLiteral("2"));
    const double inPrice = cell(f, 1, column::InPatientPrice).toDouble();
    const double outPrice = cell(f, 1, column::OutPatientPrice).toDouble();
    ASSERT_NE(inPrice, outPrice);
    EXPECT_EQ(cell(f, 1, column::UnitPrice), vb::format(inPrice, u"#######0.00"));

    clickOn(f.optCash);
    EXPECT_TRUE(f.optCash->isChecked()) << "the option chosen stays";
    EXPECT_FALSE(f.chkDialysis->isChecked());
    EXPECT_EQ(cell(f, 1, column::Code), "LOS50");
    EXPECT_EQ(cell(f, 1, column::Quantity), "2");
    EXPECT_EQ(cell(f, 1, column::UnitPrice), vb::format(outPrice, u"#######0.00"));
    EXPECT_EQ(cell(f, 1, column::DiscountAmount), vb::format(outPrice * 2 * 0.05, u"#######0.00"));

    clickOn(f.optSeniorCitizen);
    EXPECT_FALSE(f.chkDialysis->isChecked()) << "Senior Citizen leaves the box";
    EXPECT_EQ(cell(f, 1, column::Code), "LOS50");

    clickAt(f.chkDialysis, QPoint(8, f.chkDialysis->height() / 2)); // on its tick box
    EXPECT_TRUE(f.lines().BlankRow(1)) << "the lines priced before go";
    EXPECT_TRUE(f.optNone->isChecked());
    EXPECT_TRUE(f.chkDialysis->isChecked()) << "the tick stays";
}

// Tab from a finished line reaches the discount options as a group: at the
// option chosen, or at the first one shown when the chosen one is hidden
// (WIRM's default chooses Employee, which no site shows). Space and the
// arrows choose there, and the line's charge follows the option chosen.
TEST_F(CashEntryRoad, TabFromAFinishedLineReachesTheDiscountOptionsAndTheKeysChooseThere)
{
    struct Case {
        const char* site;
        int defaultDiscount;
        const char* reached;   // the option Tab reaches
        Qt::Key key;           // pressed there
        const char* chosen;    // the option then chosen
        const char* discount;  // the line's discount under it
    };
    const Case cases[] = {
        {"WIRM", 2, "optNone", Qt::Key_Space, "optNone", "0.00"},
        {"WIRM", 1, "optCash", Qt::Key_Left, "optNone", "0.00"},
        {"KVT", 1, "optCash", Qt::Key_Right, "optSeniorCitizen", "1.20"},
        {"KVT", 0, "optNone", Qt::Key_Right, "optCash", "0.30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " default " + std::to_string(c.defaultDiscount));
        gClientName = QString::fromLatin1(c.site);
        gIsPharmaOptDiscountType = true;
        gDefaultDiscount = c.defaultDiscount;
        gCashDiscount = 5;
        gSeniorCitizenDiscount = 20;
        frmCashEntry& f = openForInput();
        typeLine(f, QStringLiteral("PAR500"), QStringLiteral("2"));
        ASSERT_FALSE(cell(f, 1, column::Amount).isEmpty());
        QWidget* reached = nullptr;
        for (int i = 0; i < 6 && !qobject_cast<QRadioButton*>(reached = focusedWidget()); ++i)
            pressTab();
        ASSERT_NE(qobject_cast<QRadioButton*>(reached), nullptr) << "Tab passed the options by";
        EXPECT_EQ(reached->objectName().toStdString(), c.reached);

        pressKey(c.key);
        auto* chosen = f.control<QRadioButton>(QString::fromLatin1(c.chosen));
        EXPECT_TRUE(chosen->isChecked());
        EXPECT_EQ(focusedWidget(), chosen);
        EXPECT_EQ(cell(f, 1, column::DiscountAmount).toStdString(), c.discount);
        f.discard(); // the line is not wanted
    }
}

// At the site that prices its own discounts, each discount option picked
// prices the lines afresh from the items' own prices: after Senior Citizen
// no VAT-free unit price lingers, and None leaves every line at its own
// price and amount with no discount.
TEST_F(CashEntryRoad, EachDiscountPickedAtKvtStartsFromTheItemsOwnPrices)
{
    gClientName = QStringLiteral("KVT");
    gIsPharmaOptDiscountType = true;
    gIsVatExempt = true;
    core::LoadDiscountTypes();
    hospital_.user(QStringLiteral("SUP01"), QStringLiteral("secret"), true);
    frmCashEntry& f = openForInput();
    typeLine(f, QStringLiteral("EPO4K"), QStringLiteral("1"));
    typeLine(f, QStringLiteral("100203"), QStringLiteral("3"));
    typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
    const QStringList ownPrices = {"900.00", "2.50", "3.00"}; // a fixed price shows to the cent too
    const QStringList ownAmounts = {"900.00", "7.50", "30.00"};

    clickOn(f.optSeniorCitizen);
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "803.57"); // the senior's price is without VAT
    for (QRadioButton* option : {f.optCash.data(), f.optOthers.data(), f.optManu.data(), f.optNone.data()}) {
        clickOn(option);
        SCOPED_TRACE(option->text().toStdString());
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(cell(f, row, column::UnitPrice), ownPrices[row - 1]) << row;
    }
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(cell(f, row, column::Amount), ownAmounts[row - 1]) << row;
        EXPECT_EQ(cell(f, row, column::DiscountMark), "") << row;
    }
    EXPECT_EQ(f.lblDiscount->text(), "0.00");

    // The site has every assessment signed by a supervisor.
    const ModalDriver signIn = supervisorSignsIn();
    const ModalDriver display = numberShown();
    clickOn(f.cmdPrintSave);
    ASSERT_EQ(shown.size(), 1) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(hospital_.scalar("SELECT sum(Amount) FROM Billing.tbCashAssessment WHERE RefNum = ?", {shown[0]}).toDouble(),
              937.5);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("900.00")) << printer.jobs[0].text().toStdString();
}

// The quantity box takes a number and nothing else, and shows what its line
// keeps: a key that makes no number is refused with a word ("1e15" is not
// 115 unsaid), a quantity no line takes is refused and the box shows the
// line's quantity again, the one the slip prints. A line is charged for the
// whole quantity it keeps: under Manufacturer 100203 at 2.6 is kept as 3,
// 2.50 x 3 = 7.50 less its 10 %, 0.75.
TEST_F(CashEntryRoad, TheQuantityBoxTakesANumberAndTheLineIsChargedForWhatItKeeps)
{
    gClientName = QStringLiteral("KVT");
    gVATRate = 12;
    gCashDiscount = 10;
    hospital_.user(QStringLiteral("SUP01"), QStringLiteral("secret"), true);
    frmCashEntry& f = openForInput();
    clickOn(f.optManu);
    clickCell(f.flexMSEntry, 1, column::Code);
    typeLine(f, QStringLiteral("100203"), QStringLiteral("3"));
    EXPECT_EQ(cell(f, 1, column::Quantity), "3");
    EXPECT_EQ(cell(f, 1, column::Amount), "6.75");
    EXPECT_EQ(cell(f, 1, column::DiscountAmount), "0.75");
    // The line's quantity is whole: a fraction is refused with a word, not
    // charged as another quantity, and the line keeps its own.
    clickCell(f.flexMSEntry, 1, column::Quantity);
    typeKeys(QStringLiteral("2.6"));
    pressEnter();
    EXPECT_EQ(boxes_.last().prompt, "Please enter a quantity from 0 to 99,999 (a whole number).");
    EXPECT_EQ(cell(f, 1, column::Quantity), "3");
    EXPECT_EQ(f.txtEntry->text(), "3");
    clickCell(f.flexMSEntry, 2, column::Code);

    {
        const ModalDriver picker = drugPickerTakesFirst();
        typeKeys(QStringLiteral("PAR500"));
        pressEnter();
    }
    activate(f.window());
    ASSERT_EQ(f.editor()->editCol(), column::Quantity);
    typeKeys(QStringLiteral("1e15"));
    boxes_.expect(vb::notAFigureMessage());
    EXPECT_EQ(f.txtEntry->text(), "115");
    pressEnter();
    EXPECT_EQ(cell(f, 2, column::Quantity), "115");

    clickCell(f.flexMSEntry, 2, column::Quantity);
    typeKeys(QStringLiteral("2147483648"));
    pressEnter();
    EXPECT_EQ(boxes_.last().prompt, "Please enter a quantity from 0 to 99,999 (a whole number).");
    EXPECT_EQ(cell(f, 2, column::Quantity), "115");
    EXPECT_EQ(f.txtEntry->text(), "115");
    EXPECT_EQ(f.txtEntry->selectedText(), "115");

    const ModalDriver signIn = supervisorSignsIn();
    const ModalDriver display = numberShown();
    clickOn(f.cmdPrintSave);
    ASSERT_EQ(shown.size(), 1) << boxes_.prompts().join('|').toStdString();
    const db::Recordset rows = hospital_.sql("SELECT ItemID, Quantity, Amount, Discount FROM Billing.tbCashAssessment "
                                             "WHERE RefNum = ? ORDER BY ItemID",
                                             {shown[0]});
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(0, 0).toString(), "100203");
    EXPECT_EQ(rows.value(0, 1).toDouble(), 3);
    EXPECT_EQ(rows.value(0, 2).toDouble(), 6.75);
    EXPECT_EQ(rows.value(0, 3).toDouble(), 0.75);
    EXPECT_EQ(rows.value(1, 1).toDouble(), 115);
    ASSERT_EQ(printer.jobs.size(), 1);
    QString printed;
    for (const QString& line : printer.jobs[0].text().split(u'\n'))
        if (line.contains(QStringLiteral("PAR500 - ")))
            printed = line.simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral(" 115 "))) << printed.toStdString();
}

TEST_F(CashEntryRoad, TheNextCodeIsTypedOrScannedWithoutClickingAtOpeningAndAfterEachJob)
{
    frmCashEntry& f = openForInput();
    EXPECT_FALSE(f.cmdClearRow->isEnabled()) << "no line to cancel on the empty grid";
    // The next line, its code typed or scanned without a click first; the
    // drug picker takes what the code finds.
    const auto nextLine = [&](const QString& code, KeyedIn how, const QString& quantity, const char* after) {
        const ModalDriver picker = drugPickerTakesFirst();
        EXPECT_TRUE(nextCodeArrivesWhole(f.txtEntry, code, how)) << after;
        finishLine(f, quantity);
    };
    nextLine(QStringLiteral("PAR500"), KeyedIn::Typed, QStringLiteral("4"), "at opening");
    EXPECT_EQ(cell(f, 1, column::Code), "PAR500");
    {
        const ModalDriver display = numberShown();
        pressAccelerator('s');
    }
    EXPECT_EQ(storedLines(QStringLiteral("PH41")), 1);
    EXPECT_FALSE(f.cmdClearRow->isEnabled());

    nextLine(QStringLiteral("4800016000060"), KeyedIn::Scanned, QStringLiteral("1"), "after Save"); // OME20
    EXPECT_EQ(cell(f, 1, column::Code), "OME20");
    clickOn(f.cmdClearAll);
    EXPECT_TRUE(f.lines().BlankRow(1));
    nextLine(QStringLiteral("4800016000060"), KeyedIn::Scanned, QStringLiteral("1"), "after Clear All");
    EXPECT_EQ(cell(f, 1, column::Code), "OME20");

    // An in-patient's assessment printed: the form is ready for the next walk-in.
    clickOn(f.chkInPatient);
    ASSERT_EQ(focusedWidget(), f.txtIdNumber.data());
    typeKeys(QStringLiteral("24000101"));
    pressEnter();
    ASSERT_FALSE(f.txtPatName->text().isEmpty());
    nextLine(QStringLiteral("LOS50"), KeyedIn::Typed, QStringLiteral("1"), "after the patient's look-up");
    {
        const ModalDriver display = numberShown();
        pressAccelerator('p');
    }
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(f.lblCaption->text(), "WALK-IN");
    nextLine(QStringLiteral("4800016000060"), KeyedIn::Scanned, QStringLiteral("3"), "after an in-patient's Print");
    EXPECT_EQ(cell(f, 1, column::Code), "OME20");
    EXPECT_EQ(cell(f, 1, column::Quantity), "3");

    // Esc closes the form, once the pharmacist lets the unsaved line go.
    boxes_.answer(vb::vbYes);
    pressEscape();
    EXPECT_EQ(boxes_.last().prompt, "You have unsaved entry.  Do you wish to exit?");
    EXPECT_FALSE(f.isLoaded());
}

// A class picked after Apply and not applied: the save would price the lines
// by it, so it shows them priced and saves nothing; the next save stores the
// total on the screen. Apply is not needed to save, only to see first.
TEST_F(CashEntryRoad, AClassPickedAfterApplyIsShownBeforeItIsSaved)
{
    frmCashEntry& f = openForInput();
    typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
    clickOn(f.chkTypeA);
    pickItem(f.cboClass, QStringLiteral("CZ-CASH DISCOUNT"));
    pickItem(f.cmbA, QStringLiteral("10.00"));
    clickOn(f.cmdApplyA);
    const QString applied = f.lblTotal->text();
    pickItem(f.cboClass, QStringLiteral("CF-SENIOR CITIZENS DISCOUNT"));
    EXPECT_EQ(f.lblTotal->text(), applied) << "picking a class applies nothing";

    const auto rows = [&] { return hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment").toInt(); };
    const int before = rows();
    boxes_.expect(QStringLiteral("was not applied to the lines yet"));
    clickOn(f.cmdSave);
    EXPECT_EQ(rows(), before);
    const QString shownTotal = f.lblTotal->text();
    EXPECT_NE(shownTotal, applied);

    const ModalDriver display = numberShown();
    clickOn(f.cmdSave);
    ASSERT_EQ(shown.size(), 1) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(hospital_.scalar("SELECT sum(Amount) FROM Billing.tbCashAssessment WHERE RefNum = ?", {shown[0]}).toDouble(),
              shownTotal.toDouble());
}

// A percent past 100 left in the class panel's box discounts no line. Save,
// Print and Print Preview each say what the box takes and store or preview
// nothing; once it holds a percent, the lines are stored under it.
TEST_F(CashEntryRoad, APercentTheBoxRefusesIsSaidBeforeAnyCommandStoresOrPreviewsIt)
{
    const ModalDriver viewer = ModalDriver::forForm<reports::frmView>([](reports::frmView& v) { v.hide(); }).optional();
    frmCashEntry& f = openForInput();
    typeLine(f, QStringLiteral("PAR500"), QStringLiteral("2"));
    clickOn(f.chkTypeA);
    retype(f.cmbA, QStringLiteral("24000098"));
    // Left for the line's quantity, which prices the line again.
    clickCell(f.flexMSEntry, 1, column::Quantity);
    typeKeys(QStringLiteral("4"));
    pressEnter();
    EXPECT_EQ(f.lblDiscount->text().trimmed(), "0.00");

    const auto rows = [&](const char* table) {
        return hospital_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    const int stored = rows("Billing.tbCashAssessment");
    const int previewed = rows("Inventory.tbPharmaChargePrintDump");
    for (QPushButton* command : {f.cmdSave.data(), f.cmdPrintSave.data(), f.cmdPrintPreview.data()}) {
        SCOPED_TRACE(command->objectName().toStdString());
        boxes_.expect(QStringLiteral("Please enter a percentage from 0 to 100 (2 decimals at most)."));
        clickOn(command);
        boxes_.verify();
        EXPECT_EQ(rows("Billing.tbCashAssessment"), stored);
        EXPECT_EQ(rows("Inventory.tbPharmaChargePrintDump"), previewed);
        EXPECT_EQ(focusedWidget(), f.cmbA.data()) << "the box is where the percent is typed again";
        EXPECT_EQ(viewer.count(), 0);
    }

    retype(f.cmbA, QStringLiteral("12.5"));
    boxes_.expect(QStringLiteral("was not applied to the lines yet"));
    clickOn(f.cmdSave);
    const ModalDriver display = numberShown();
    clickOn(f.cmdSave);
    ASSERT_EQ(shown.size(), 1) << boxes_.prompts().join('|').toStdString();
    const db::Recordset rs = hospital_.sql(
        "SELECT Rate, Discount, Amount FROM Billing.tbCashAssessment WHERE RefNum = ? AND ItemID = 'PAR500'", {shown[0]});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, 0).toDouble(), 12.5);
    EXPECT_EQ(vb::Money::fromDouble(rs.value(0, 1).toDouble()),
              vb::Money::fromDouble(rs.value(0, 1).toDouble() + rs.value(0, 2).toDouble()).percent(12.5).cents());
}
