// The assessment form's main roads as the pharmacist drives them, with keys
// and clicks only: a registered out-patient found through the patient
// picker, items typed and scanned into the grid, a discount picked with the
// mouse, Print with the number shown and the slip printed; a pre-printed
// slip corrected with F1 and saved with the accelerator; a discount card
// found from its box and applied to the lines; each site's discounts printed
// with lines that add up.
#include "CashEntryFixture.h"

#include "assessment/frmChangeInvoiceNumber.h"
#include "assessment/frmChargeslip.h"
#include "assessment/frmPatientList.h"
#include "core/SiteSettings.h"
#include "dialogs/frmDeletePassword.h"
#include "platform/vb/NumberFormat.h"
#include "support/NextCode.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>
#include <QRadioButton>
#include <cmath>
#include <functional>

using namespace assessment;
using namespace testsupport;

namespace {

class CashEntryRoad : public CashEntryFixture {
protected:
    void SetUp() override
    {
        CashEntryFixture::SetUp();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        hospital_.sql("UPDATE Billing.tbAssessmentNum SET assessmentnum = 41");
    }
    // As the main window opens it.
    frmCashEntry& openForInput()
    {
        auto& f = ui::defaultForm<frmCashEntry>();
        f.isTransNote = false;
        showForInput(f);
        return f;
    }
    // The slip-number display, closed with its OK button.
    ModalDriver numberShown()
    {
        return ModalDriver::forForm<frmChargeslip>([this](frmChargeslip& d) {
            activate(d.window());
            shown << d.lblChargeslip->text();
            pressEnter();
        });
    }
    // Typed on the grid: the code and Enter (the drug picker, when it opens
    // on a code that is not a number, takes what it finds), the quantity
    // and Enter, then Enter on the amount moves to the next line.
    void typeLine(frmCashEntry& f, const QString& code, const QString& quantity, bool scanned = false)
    {
        const ModalDriver picker = drugPickerTakesFirst();
        if (scanned)
            scanCode(code);
        else {
            typeKeys(code);
            pressEnter();
        }
        if (picker.count() > 0)
            activate(f.window()); // the picker closed: the desktop makes the form active again
        typeKeys(quantity);
        pressEnter();
        pressEnter();
    }
    // The rest of a line whose code was just entered: the quantity and Enter,
    // then Enter on the amount.
    void finishLine(frmCashEntry& f, const QString& quantity)
    {
        activate(f.window()); // a picker may have closed: the desktop makes the form active again
        typeKeys(quantity);
        pressEnter();
        pressEnter();
    }

    // The supervisor the site asks for signs the save.
    static ModalDriver supervisorSignsIn()
    {
        return ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword& d) {
            activate(d.window());
            typeKeys(QStringLiteral("SUP01"));
            pressTab();
            typeKeys(QStringLiteral("secret"));
            pressEnter();
        });
    }
    qint64 storedLines(const QString& refNum)
    {
        return hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = ?", {refNum}).toLongLong();
    }
    QStringList shown;
    RecordingPrintSink printer;
};

} // namespace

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

    // The whole number is selected: the typed one replaces it, Enter checks
    // it and moves on to OK, Enter there accepts it.
    const ModalDriver change = ModalDriver::forForm<frmChangeInvoiceNumber>([](frmChangeInvoiceNumber& d) {
        activate(d.window());
        typeKeys(QStringLiteral("ph123"));
        pressEnter();
        ASSERT_TRUE(d.isLoaded()) << "one Enter checked the number and accepted it";
        EXPECT_EQ(d.txtCashNumber->text(), "PH00000123");
        EXPECT_EQ(focusedWidget(), d.cmdOK.data());
        pressEnter();
        if (d.isLoaded()) {
            ADD_FAILURE() << "Enter on OK left the dialog open";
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

// At the site that prices its own discounts, each discount option picked
// prices the lines afresh from the items' own prices: Senior Citizen then
// None leaves no VAT-free unit price behind, and each line printed and stored
// holds unit price x quantity - discount = amount.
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
    const double ownPrice = f.lines().at(1).unitPrice.value();
    EXPECT_EQ(ownPrice, 900);

    // Every line as the grid shows it.
    auto holdsTogether = [&f](const char* option) {
        SCOPED_TRACE(option);
        for (int row = 1; row <= 3; ++row) {
            const AssessmentLine& l = f.lines().at(row);
            EXPECT_NEAR(l.unitPrice.value() * l.quantity.value() - l.discountAmount.value(), l.amount.value(), 0.005)
                << l.code.toStdString();
        }
    };
    clickOn(f.optSeniorCitizen);
    EXPECT_NE(f.lines().at(1).unitPrice.value(), ownPrice); // the senior's price is without VAT
    for (QRadioButton* option : {f.optCash.data(), f.optOthers.data(), f.optManu.data(), f.optNone.data()}) {
        clickOn(option);
        holdsTogether(qPrintable(option->text()));
    }
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "900.00");

    // The site has every assessment signed by a supervisor.
    const ModalDriver signIn = supervisorSignsIn();
    const ModalDriver display = numberShown();
    clickOn(f.cmdPrintSave);
    ASSERT_EQ(shown.size(), 1) << boxes_.prompts().join('|').toStdString();
    const db::Recordset rs = hospital_.sql(
        "SELECT ItemID, UnitPrice, Quantity, ifnull(Discount, 0), Amount FROM Billing.tbCashAssessment WHERE RefNum = ?",
        {shown[0]});
    ASSERT_EQ(rs.recordCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(rs.value(r, 0).toString().toStdString());
        EXPECT_NEAR(rs.value(r, 1).toDouble() * rs.value(r, 2).toDouble() - rs.value(r, 3).toDouble(),
                    rs.value(r, 4).toDouble(), 0.005);
    }
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("900.00")) << printer.jobs[0].text().toStdString();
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

// The discounts that price a line differently at each site, given with keys
// and clicks and printed: every line stored for the cashier and every line of
// the printed slip reads unit price x quantity - discount = amount, to the
// cent, and the slip's total is what was stored.
TEST_F(CashEntryRoad, EachSitesDiscountedLinesAddUpOnTheSlipAndInTheCashiersTable)
{
    // A manufacturer's discount on items without a fixed price, as a percent
    // and as an amount; a supply whose VAT is not whole cents.
    hospital_.sql("UPDATE Inventory.tbInvMaster SET MacDiscPercent = 5 WHERE ItemID = 'LOS50'");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET MacDiscAmount = 0.35 WHERE ItemID = 'MET500'");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET SellingPriceIn = 7.30, SellingPriceOut = 7.30 WHERE ItemID = 'SYR5'");
    hospital_.user(QStringLiteral("SUP01"), QStringLiteral("secret"), true);
    gVATRate = 12;
    gSeniorCitizenDiscount = 20;
    gCashDiscount = 10;
    const auto classDiscount = [](frmCashEntry& f) {
        clickOn(f.chkTypeA);
        pickItem(f.cboClass, QStringLiteral("CZ-CASH DISCOUNT"));
        pickItem(f.cmbA, QStringLiteral("10.00"));
        clickOn(f.cmdApplyA);
    };
    struct Case {
        const char* what;
        const char* site;
        bool optionPanel, vatExempt, supplies, inPatient;
        std::function<void(frmCashEntry&)> choose;
    };
    const Case cases[] = {
        {"manufacturer's discounts, VAT added back", "", true, false, false, false,
         [](frmCashEntry& f) { clickOn(f.optManu); }},
        {"supplies without discount", "", true, false, true, false, [](frmCashEntry& f) { clickOn(f.optCash); }},
        {"OBRIX, a class discount", "OBRIX", false, false, false, false, classDiscount},
        {"KVT cash, VAT on what is left", "KVT", false, false, false, false,
         [](frmCashEntry& f) {
             clickOn(f.optNone); // Cash is the site's first choice: chosen again, it prices the lines
             clickOn(f.optCash);
         }},
        {"KVT manufacturer", "KVT", false, false, false, false, [](frmCashEntry& f) { clickOn(f.optManu); }},
        {"KVT others", "KVT", false, false, false, false, [](frmCashEntry& f) { clickOn(f.optOthers); }},
        {"KVT in-patient senior, VAT exempt", "KVT", false, true, false, true,
         [](frmCashEntry& f) { clickOn(f.optSeniorCitizen); }},
        {"KVT manufacturer repriced by the save", "KVT", true, true, false, false,
         [](frmCashEntry& f) { clickOn(f.optManu); }},
        {"KRB senior on a fixed price", "KRB", true, false, false, false,
         [](frmCashEntry& f) { clickOn(f.optSeniorCitizen); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gClientName = QString::fromLatin1(c.site);
        gIsPharmaOptDiscountType = c.optionPanel;
        gIsVatExempt = c.vatExempt;
        gExDiscCashSupply = c.supplies;
        shown.clear();
        printer.jobs.clear();
        frmCashEntry& f = openForInput();
        if (c.inPatient) {
            clickOn(f.chkInPatient);
            typeKeys(QStringLiteral("24000101"));
            pressEnter();
        }
        typeLine(f, QStringLiteral("PAR500"), QStringLiteral("7"));
        typeLine(f, QStringLiteral("LOS50"), QStringLiteral("3"));
        typeLine(f, QStringLiteral("MET500"), QStringLiteral("9"));
        typeLine(f, QStringLiteral("SYR5"), QStringLiteral("7"));
        typeLine(f, QStringLiteral("100203"), QStringLiteral("3"));
        c.choose(f);
        {
            const ModalDriver display = numberShown();
            const ModalDriver signIn = supervisorSignsIn();
            clickOn(f.cmdPrintSave);
        }
        ASSERT_EQ(shown.size(), 1) << boxes_.prompts().join('|').toStdString();
        QStringList wrong;
        for (const char* table : {"Billing.tbCashAssessment", "Inventory.tbPharmaChargePrint"}) {
            const db::Recordset rs = hospital_.sql(
                QStringLiteral("SELECT ItemID, UnitPrice, Quantity, ifnull(Discount, 0), Amount FROM %1 WHERE RefNum = ?")
                    .arg(QLatin1String(table)),
                {shown[0]});
            EXPECT_EQ(rs.recordCount(), 5) << table;
            for (int r = 0; r < rs.recordCount(); ++r) {
                const double price = rs.value(r, 1).toDouble(), quantity = rs.value(r, 2).toDouble(),
                             discount = rs.value(r, 3).toDouble(), amount = rs.value(r, 4).toDouble();
                if (std::abs(price * quantity - discount - amount) > 0.005)
                    wrong << QStringLiteral("%1 %2: %3 x %4 - %5, stored %6")
                                 .arg(QLatin1String(table), rs.value(r, 0).toString())
                                 .arg(price)
                                 .arg(quantity)
                                 .arg(discount)
                                 .arg(amount);
            }
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
        const double total =
            hospital_.scalar("SELECT sum(Amount) FROM Billing.tbCashAssessment WHERE RefNum = ?", {shown[0]}).toDouble();
        ASSERT_EQ(printer.jobs.size(), 1);
        EXPECT_TRUE(printer.jobs[0].text().contains(vb::format(total, u"#,##0.00")))
            << total << "\n" << printer.jobs[0].text().toStdString();
        f.unload();
    }
}
