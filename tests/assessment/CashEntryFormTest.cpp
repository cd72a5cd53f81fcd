// The assessment form as the pharmacist uses it on the demo hospital: its
// layout per site and settings, the three customer modes, items priced for a
// walk-in and a registered patient, the cell editor's keys and locks,
// removing lines and closing with unsaved lines.
#include "CashEntryFixture.h"

#include "hospital/components/PickerDialog.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Twips.h"
#include "dialogs/frmPriceInOut.h"
#include "dialogs/PictureButton.h"
#include "hospital/components/Doctor.h"
#include "support/KeyedMessageBoxes.h"

#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace assessment;

namespace {

class CashEntryFormTest : public CashEntryFixture {
protected:
    // The new price typed into the price dialog, Enter to the total, Enter proceeds.
    static void newPrice(dialogs::frmPriceInOut& d, const QString& price)
    {
        // The price dialog's window is activated first so that the typed keys reach its price box
        // and not the cash entry form behind it; the focus check stops the helper before any key
        // lands in the wrong box.
        testsupport::activate(d.window());
        ASSERT_EQ(testsupport::focusedWidget(), d.txtNewPrice.data());
        testsupport::typeKeys(price);
        testsupport::pressEnter();
        testsupport::pressEnter();
    }
};

// Looks the control up by object name and reports it shown only when it exists and would be
// visible once its window is; a name the form has no control for counts as hidden.
bool widgetShown(frmCashEntry& f, const QString& name)
{
    const QWidget* w = f.control<QWidget>(name);
    return w && w->isVisibleTo(f.window());
}

} // namespace

// Each case sets the site and settings globals from scratch, opens the form, and checks the
// controls shown and hidden, the option picked by the load, the captions and the walk-in defaults
// every case shares.
TEST_F(CashEntryFormTest, LaysOutForItsSiteAndSettings)
{
    struct Case {
        const char* site;
        // In order these feed gIsPharmaOptDiscountType, gIsValidateCardNumber,
        // gPreNumberAssessment and gIsPelmora below.
        bool options, cards, preNumber, pelmora;
        int defaultDiscount;
        QStringList visible, hidden;
        QString selected;                    // the option chosen after the load
        // Pairs of control name and the caption the load gives it.
        QList<QPair<QString, QString>> captions;
    };
    const Case cases[] = {
        {"", false, false, false, false, 1, {"TypeA", "chkTypeA"}, {"TypeB", "Frame5", "chkDialysis", "txtRefNum",
          "chkPelmora", "lblLegend"}, "optCash", {}},
        {"KVT", false, true, false, false, 1, {"TypeB", "Frame5", "cboOthers", "lblLegend"},
         {"TypeA", "chkTypeA", "optManual"}, "optCash", {{"optOthers", "Others"}}},
        {"TROQ", true, false, false, false, 0, {"TypeB", "chkDialysis", "optManual"}, {"cboPercent", "txtDscRate"},
         "optNone", {{"chkDialysis", "Dialysis Patient / Senior Citizen"}}},
        {"WIRM", true, false, false, false, 2, {"chkDialysis"}, {}, "optEmployee",
         {{"chkDialysis", "In-Patient Price"}}},
        {"KRB", true, false, false, false, 3, {"TypeB"}, {"optOthers"}, "optSeniorCitizen",
         {{"optEmployee", "GSIS Member"}, {"optManu", "GSIS Dependent"}}},
        {"FELQ", true, false, true, true, 1, {"txtRefNum", "Label2[4]", "chkPelmora"}, {}, "optNone", {}},
        {"OBRIX", false, false, false, false, 1, {}, {"optCash", "optManu", "optOthers"}, "optCash", {}},
        {"VELSKA", false, false, false, false, 1, {}, {"Frame2"}, "optCash", {}},
    };
    // Set once before the loop; only the case with preNumber on reads it and expects the reference
    // PH00000007.
    hospital_.sql("UPDATE Billing.tbAssessmentNum SET PreNumberAssessment = 7");
    for (const Case& c : cases) {
        // The reset also drops the fixture's employee and location of 186, so each case loads from
        // the same start; the load itself is expected to leave gLocationID at "20".
        core::resetGlobals();
        gClientName = QString::fromLatin1(c.site);
        gIsPharmaOptDiscountType = c.options;
        gIsValidateCardNumber = c.cards;
        gPreNumberAssessment = c.preNumber;
        gIsPelmora = c.pelmora;
        gDefaultDiscount = c.defaultDiscount;
        // Because each pass ends with unload, this open runs the form's load again with this
        // case's settings.
        frmCashEntry& f = open();
        // The site code goes into each failure message, so the failing case can be told apart.
        for (const QString& name : c.visible)
            EXPECT_TRUE(widgetShown(f, name)) << c.site << " shows " << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_FALSE(widgetShown(f, name)) << c.site << " hides " << name.toStdString();
        EXPECT_TRUE(f.control<QRadioButton>(c.selected)->isChecked()) << c.site;
        for (const auto& [name, caption] : c.captions)
            EXPECT_EQ(f.control<QAbstractButton>(name)->text(), caption) << c.site;
        if (c.preNumber) {
            EXPECT_EQ(f.txtRefNum->text(), "PH00000007");
        }
        // Without discount cards the lines take the card frame's room.
        EXPECT_EQ(vb::pixelsToTwips(f.flexMSEntry->height()) >= 3700, !c.cards) << c.site;
        // Whatever the site, the form loads in walk-in mode with the CASH and ASSESS placeholders.
        EXPECT_EQ(f.lblCaption->text(), "WALK-IN");
        EXPECT_EQ(f.txtIdNumber->text(), "ASSESS");
        EXPECT_EQ(f.txtHospNum->text(), "CASH");
        EXPECT_EQ(f.txtPatName->text(), "CASH");
        EXPECT_EQ(gLocationID, "20");
        // The doctor's caption stands clear of the hospital number's box
        // before it and of the doctor's code after it.
        const auto inWindow = [&f](const QWidget* w) { return QRect(w->mapTo(f.window(), QPoint()), w->size()); };
        // The caption is found by its text, so the checks run once for each label carrying it; its
        // width comes from sizeHint, the text's own extent, and each gap must be at least 4
        // pixels, e.g. a hospital-number box ending at x 200 needs the caption to start at 204 or
        // later.
        for (const QLabel* label : f.window()->findChildren<QLabel*>())
            if (label->text() == QLatin1String("Requesting Doctor")) {
                const QRect caption(inWindow(label).topLeft(), label->sizeHint());
                EXPECT_GE(caption.left() - inWindow(f.txtHospNum).right(), 4) << c.site;
                EXPECT_GE(inWindow(f.txtDoctorID).left() - caption.right(), 4) << c.site;
            }
        // Unloading here makes the next case's open load the form afresh.
        f.unload();
    }
}

TEST_F(CashEntryFormTest, TheKindBoxesMoveBetweenTheThreeCustomerModes)
{
    // With the option discount type on, a change of customer kind selects optNone, which is
    // checked below.
    gIsPharmaOptDiscountType = true;
    frmCashEntry& f = open();
    enter(f, 1, "PAR500", 2);
    // A saveable line first, so the later false from canSave shows that the change of kind threw
    // it away.
    ASSERT_TRUE(f.canSave());

    // Out-patient mode clears the placeholders and unlocks the master info for an ID, while the
    // name box stays locked for the lookup to fill.
    f.chkOutPatient->setChecked(true);
    EXPECT_EQ(f.lblCaption->text(), "OUT-PATIENT");
    EXPECT_TRUE(f.fraMasterInfo->isEnabled());
    EXPECT_FALSE(f.txtPatName->isEnabled());
    EXPECT_EQ(f.txtIdNumber->text(), "");
    EXPECT_EQ(f.txtPatName->text(), "");
    EXPECT_FALSE(f.canSave()) << "a change of kind discards the lines";
    EXPECT_TRUE(f.optNone->isChecked());

    // Checking in-patient unchecks out-patient, so the two boxes act as one choice; among the five
    // options checked only optSeniorCitizen stays usable.
    f.chkInPatient->setChecked(true);
    EXPECT_FALSE(f.chkOutPatient->isChecked());
    EXPECT_EQ(f.lblCaption->text(), "IN-PATIENT");
    for (QRadioButton* o : {f.optCash.data(), f.optEmployee.data(), f.optManu.data(), f.optOthers.data()})
        EXPECT_FALSE(o->isEnabled()) << o->objectName().toStdString();
    EXPECT_TRUE(f.optSeniorCitizen->isEnabled());

    // Unchecking the last kind box returns to walk-in: placeholders back, master info locked,
    // optCash usable again.
    f.chkInPatient->setChecked(false);
    EXPECT_EQ(f.lblCaption->text(), "WALK-IN");
    EXPECT_EQ(f.txtIdNumber->text(), "ASSESS");
    EXPECT_EQ(f.txtHospNum->text(), "CASH");
    EXPECT_EQ(f.txtPatName->text(), "CASH");
    EXPECT_FALSE(f.fraMasterInfo->isEnabled());
    EXPECT_TRUE(f.optCash->isEnabled());
}

TEST_F(CashEntryFormTest, PricesAWalkInAndARegisteredPatient)
{
    frmCashEntry& f = open();
    // Walk-in PAR500 at 3.00: 4 × 3.00 = 12.00 for the amount and gross, while InPatientAmount
    // carries 4 × 3.50 = 14.00, the price the same item takes for an in-patient.
    enter(f, 1, "PAR500", 4);
    EXPECT_EQ(cell(f, 1, column::Description), "Paracetamol 500 mg tablet");
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "3.00");
    EXPECT_EQ(cell(f, 1, column::Quantity), "4");
    EXPECT_EQ(cell(f, 1, column::Amount), "12.00");
    EXPECT_EQ(cell(f, 1, column::GrossAmount), "12.00");
    EXPECT_EQ(cell(f, 1, column::InPatientAmount), "14.00");
    // 3 × 4.50 = 13.50; the total is 12.00 + 13.50 = 25.50, and the light green Code cell marks
    // the fixed price.
    enter(f, 2, "CAC500", 3); // a fixed price of 4.50
    EXPECT_EQ(cell(f, 2, column::UnitPrice), "4.50"); // to the cent beside the 3.00
    EXPECT_EQ(cell(f, 2, column::Amount), "13.50");
    EXPECT_EQ(f.flexMSEntry->cellBackColorAt(2, column::Code), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(f.lblTotal->text(), "25.50");

    // The switch to in-patient drops the walk-in lines, so row 1 is free again; Enter on the ID
    // looks the patient up and fills the hospital number and name.
    f.chkInPatient->setChecked(true);
    testsupport::retype(f.txtIdNumber, QStringLiteral("24000101"));
    testsupport::pressEnter();
    EXPECT_EQ(f.txtHospNum->text(), "H0001001");
    EXPECT_EQ(f.txtPatName->text(), "CRUZ, JUAN PEREZ");
    // The same item now takes the in-patient 3.50: 2 × 3.50 = 7.00.
    enter(f, 1, "PAR500", 2);
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "3.50");
    EXPECT_EQ(cell(f, 1, column::Amount), "7.00");
    // No message box appeared in either mode; the joined prompts in the failure message show any
    // that did.
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
}

// The drug picker lists the selling price a line takes: a walk-in's the
// out-patient price (OME20 12.00), an in-patient's the in-patient price (14.00).
TEST_F(CashEntryFormTest, ThePickerListsThePriceTheLineTakes)
{
    frmCashEntry& f = open();
    QString listed;
    // A fresh driver per commit reads the Price the picker lists against OME20 before choosing it
    // by its code, so the listed price and the price the line takes can be compared.
    const auto listedAndTaken = [&listed] {
        return ModalDriver::forDialog<hospital::PickerDialog>([&listed](hospital::PickerDialog& d) {
            listed = testsupport::listedText(d.resultGrid(), QStringLiteral("OME20"), QStringLiteral("Price"));
            testsupport::chooseByKeys(QStringLiteral("OME20"));
        });
    };
    {
        // The driver lives only inside these braces, handling the one picker this commit opens.
        const ModalDriver picker = listedAndTaken();
        commit(f, 1, column::Code, QStringLiteral("OME"));
    }
    EXPECT_EQ(listed, "12.00");
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "12.00");

    f.chkInPatient->setChecked(true);
    testsupport::retype(f.txtIdNumber, QStringLiteral("24000101"));
    testsupport::pressEnter();
    {
        const ModalDriver picker = listedAndTaken();
        commit(f, 1, column::Code, QStringLiteral("OME"));
    }
    EXPECT_EQ(listed, "14.00");
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "14.00");
}

TEST_F(CashEntryFormTest, AnHmoCoveredDialysisPatientAndMdrpPricing)
{
    gClientName = QStringLiteral("TROQ");
    gIsHasHMOMarkup = true;
    // The site, the HMO mark-up flag and this switch row are all in place before open(); INSERT OR
    // REPLACE lets the statement run whether or not the demo already holds the row.
    hospital_.sql("INSERT OR REPLACE INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('12', 1)");
    frmCashEntry& f = open();
    // Out-patient mode lets the ID box take a code; Enter finds the patient and shows the plan
    // label.
    f.chkOutPatient->setChecked(true);
    testsupport::retype(f.txtIdNumber, QStringLiteral("1004A"));
    testsupport::pressEnter();
    EXPECT_EQ(f.txtPatName->text(), "NAVARRO, ELENA RAMOS");
    EXPECT_TRUE(f.lblHospitalPlan->isVisibleTo(f.window()));
    EXPECT_EQ(f.lblHospitalPlan->text(), " HMO Patient");

    // EPO4K gets the MDRP flag, a Code cell colour of its own and 1 × 850.00 = 850.00.
    enter(f, 1, "EPO4K", 1);
    EXPECT_EQ(cell(f, 1, column::MdrpFlag), "1");
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "850.00"); // an MDRP price shows to the cent too
    EXPECT_EQ(f.flexMSEntry->cellBackColorAt(1, column::Code), QColor(0xFF, 0x80, 0xFF));
    EXPECT_EQ(cell(f, 1, column::Amount), "850.00");
}

TEST_F(CashEntryFormTest, TheRoomMarkupOfOnePatientDoesNotPriceTheNext)
{
    gIsSocializePricing = true;
    // A mark-up of 10 on the room of the in-patient used below, set before the form opens.
    hospital_.sql("UPDATE Build_File.tbCoRoom SET MarkUp = 10 WHERE RoomID = "
                  "(SELECT RoomID FROM Patient_Data.tbPatient WHERE IdNum = '24000101')");
    frmCashEntry& f = open();
    f.chkInPatient->setChecked(true);
    testsupport::retype(f.txtIdNumber, QStringLiteral("24000101"));
    testsupport::pressEnter();
    const QString markup = f.lblMarkUp->text();
    enter(f, 1, "PAR500", 1);
    const QString marked = cell(f, 1, column::UnitPrice);
    // The in-patient price 3.50 with the room's 10 % is 3.85; the label's text goes into the
    // failure message.
    ASSERT_EQ(marked, "3.85") << "the in-patient is priced with the room's mark-up " << markup.toStdString();
    EXPECT_TRUE(f.lblMarkUp->isVisibleTo(f.window()));

    // Unchecking the kind box must clear the mark-up label, and the next line must price at the
    // walk-in 3.00, not 3.30 with the old mark-up.
    f.chkInPatient->setChecked(false); // a walk-in next
    EXPECT_EQ(f.lblMarkUp->text(), "");
    enter(f, 1, "PAR500", 1);
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "3.00") << "mark-up " << markup.toStdString() << " gave "
                                                     << marked.toStdString();
}

TEST_F(CashEntryFormTest, ItemEntryRefusals)
{
    gAllowZeroOnHand = true;
    // MET500 gets no stock at location "20" and LOS50 an ItemStatus of 1, which the test expects
    // to be refused as inactive.
    hospital_.stock("MET500", "20", 0);
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ItemStatus = 1 WHERE ItemID = 'LOS50'");
    frmCashEntry& f = open();
    enter(f, 1, "PAR500", 1);

    // A second PAR500 line is refused as a duplicate and its Code cell left empty.
    enterCode(f, 2, "PAR500");
    EXPECT_EQ(boxes_.last().prompt, "The same item was already requested");
    EXPECT_EQ(cell(f, 2, column::Code), "");

    // No picker driver is in scope and the fixture fails any unexpected modal, so this numeric
    // code must be refused without the drug picker opening.
    commit(f, 2, column::Code, QStringLiteral("99999"));
    EXPECT_EQ(boxes_.last().prompt, "Item code not found.");
    EXPECT_EQ(f.txtEntry->text(), "99999") << "the editor keeps the code";

    {
        // The drug picker left without a choice: the typed text stays in the box.
        const ModalDriver cancelled = ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog& d) { d.reject(); });
        commit(f, 2, column::Code, QStringLiteral("AMOX"));
        // Exactly one picker opened and was rejected, and row 2 stays empty.
        EXPECT_EQ(cancelled.count(), 1);
        EXPECT_EQ(f.txtEntry->text(), "AMOX");
        EXPECT_TRUE(f.BlankRow(2));
    }

    enterCode(f, 2, "LOS50");
    EXPECT_EQ(boxes_.last().prompt, "Losartan 50 mg tablet was set to inactive.");
    EXPECT_EQ(boxes_.last().title, "MESSAGE");

    // Even with zero on hand allowed, the item without stock is refused; with only row 1 holding a
    // line, 29 rows are blank.
    enterCode(f, 2, "MET500");
    EXPECT_EQ(boxes_.last().prompt, "Metformin has no stocks left. The system can't process the specified item.");
    EXPECT_TRUE(f.BlankRow(2));
    EXPECT_EQ(f.BlankRows(), 29);
}

TEST_F(CashEntryFormTest, TheEditorsKeysAndLocks)
{
    frmCashEntry& f = open();
    // A line starts below the last one, and an empty row on its Code cell.
    testsupport::clickCell(f.flexMSEntry, 3, column::Code);
    // The editor stays shut on row 3 while row 2 is empty, and on the Quantity of an empty row 1.
    EXPECT_FALSE(f.editor()->isOpen());
    testsupport::clickCell(f.flexMSEntry, 1, column::Quantity);
    EXPECT_FALSE(f.editor()->isOpen());

    enter(f, 1, "PAR500", 2);
    // Quantity takes only digits and the point; another key is refused with a word.
    testsupport::clickCell(f.flexMSEntry, 1, column::Quantity);
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
    // Ctrl+A and Backspace empty the editor; of "1a2.x" only "12." stays, the refused a and x each
    // raising the not-a-figure box expected below.
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::pressKey(Qt::Key_Backspace);
    testsupport::typeKeys(QStringLiteral("1a2.x"));
    EXPECT_EQ(f.txtEntry->text(), "12.");
    boxes_.expect(vb::notAFigureMessage()).expect(vb::notAFigureMessage());
    // Above the stock (500 at the main pharmacy) is refused; the box stays
    // open and shows the quantity the line keeps.
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    // 501 is one above the 500 on hand, so it is refused and both the cell and the editor go back
    // to the line's 2.
    testsupport::typeKeys(QStringLiteral("501"));
    testsupport::pressEnter();
    EXPECT_EQ(boxes_.last().prompt, "Stock is not available to fill Prescription. Please enter quantity not greater "
                                    "than the stock onhand.");
    EXPECT_TRUE(f.editor()->isOpen());
    EXPECT_EQ(cell(f, 1, column::Quantity), "2");
    EXPECT_EQ(f.txtEntry->text(), "2");
    // Enter commits; the editor moves on to the Amount, which is never typed.
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    // 500 equals the stock and is taken: 500 × 3.00 = 1500.00, and the editor moves to the
    // read-only Amount.
    testsupport::typeKeys(QStringLiteral("500"));
    testsupport::pressEnter();
    EXPECT_EQ(cell(f, 1, column::Amount), "1500.00");
    EXPECT_EQ(f.flexMSEntry->col(), column::Amount);
    EXPECT_TRUE(f.txtEntry->isReadOnly());
    // Down closes the editor; the grid then moves one row.
    testsupport::pressKey(Qt::Key_Down);
    EXPECT_EQ(f.flexMSEntry->row(), 2);
}

TEST_F(CashEntryFormTest, CancellingALineMovesTheLinesBelowUp)
{
    frmCashEntry& f = open();
    enter(f, 1, "PAR500", 1);
    enter(f, 2, "CAC500", 2);
    enter(f, 3, "OME20", 3);
    testsupport::clickCell(f.flexMSEntry, 2, column::Code);

    // Answering No keeps the line on row 2.
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdClearRow);
    EXPECT_EQ(cell(f, 2, column::Code), "CAC500");

    testsupport::clickCell(f.flexMSEntry, 2, column::Code);
    // Yes removes row 2 and moves OME20 up with its quantity; the total is 1 × 3.00 + 3 × 12.00 =
    // 39.00.
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdClearRow);
    EXPECT_EQ(boxes_.last().prompt, "Are you sure to delete the request?");
    EXPECT_EQ(cell(f, 2, column::Code), "OME20");
    EXPECT_EQ(cell(f, 2, column::Quantity), "3");
    EXPECT_TRUE(f.BlankRow(3));
    EXPECT_EQ(f.lblTotal->text(), "39.00");

    // A removal repaints the Code cells plain, fixed prices included; an
    // item entered afterwards shows its price kind again.
    enter(f, 3, "CAC500", 2);
    ASSERT_EQ(f.flexMSEntry->cellBackColorAt(3, column::Code), vb::colorFromBgr(0xC0FFC0));
    // Removing row 1 moves CAC500 from row 3 to row 2 and repaints its Code cell in the plain
    // InfoBackground colour.
    testsupport::clickCell(f.flexMSEntry, 1, column::Code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdClearRow);
    boxes_.last();
    EXPECT_EQ(cell(f, 2, column::Code), "CAC500");
    const QColor plain = vb::colorFromBgr(vb::syscolor::InfoBackground);
    EXPECT_EQ(f.flexMSEntry->cellBackColorAt(2, column::Code), plain);
    // Only a code commit repaints the price kind: the quantity commit leaves the cell plain, while
    // entering the code again makes it green.
    commit(f, 2, column::Quantity, QStringLiteral("3"));
    EXPECT_EQ(f.flexMSEntry->cellBackColorAt(2, column::Code), plain) << "a quantity commit repaints nothing";
    enterCode(f, 2, QStringLiteral("CAC500"));
    EXPECT_EQ(f.flexMSEntry->cellBackColorAt(2, column::Code), vb::colorFromBgr(0xC0FFC0));
}

TEST_F(CashEntryFormTest, ClosingWithUnsavedLinesAsks)
{
    frmCashEntry& f = open();
    enter(f, 1, "PAR500", 1);
    // No keeps the form loaded with its line.
    boxes_.answer(vb::vbNo);
    testsupport::pressEscape();
    EXPECT_EQ(boxes_.last().prompt, "You have unsaved entry.  Do you wish to exit?");
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(cell(f, 1, column::Code), "PAR500");

    // With gExitRequested set, cmdClose closes at once; the one box counted is the question from
    // Esc.
    gExitRequested = true;
    testsupport::clickOn(f.cmdClose);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(boxes_.boxes().size(), 1);
}

// Enter on the form's questions keeps what their Yes would throw away: Esc
// then Enter leaves the form open with its lines, Cancel then Enter the line.
TEST_F(CashEntryFormTest, EnterOnItsQuestionsKeepsTheLines)
{
    frmCashEntry& f = open();
    enter(f, 1, "PAR500", 1);
    enter(f, 2, "CAC500", 2);
    const QString total = f.lblTotal->text();
    KeyedMessageBoxes keyed;
    // Each press answers one question in order, the exit question and then the delete question, so
    // the result rests on the default button of each box.
    keyed.press({Qt::Key_Return}).press({Qt::Key_Return});
    testsupport::pressEscape();
    ASSERT_TRUE(f.isLoaded()) << "Esc then Enter closed the form";
    testsupport::clickCell(f.flexMSEntry, 1, column::Code);
    testsupport::clickOn(f.cmdClearRow);
    EXPECT_EQ(keyed.prompts, (QStringList{QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                                          QStringLiteral("Are you sure to delete the request?")}));
    EXPECT_EQ(cell(f, 1, column::Code), "PAR500");
    EXPECT_EQ(cell(f, 2, column::Code), "CAC500");
    EXPECT_EQ(f.lblTotal->text(), total);
}

TEST_F(CashEntryFormTest, ThePriceOverrideRepricesTheLine)
{
    gAllowPriceChange = true;
    frmCashEntry& f = open();
    enter(f, 1, "PAR500", 3);
    // The driver runs when the double-click opens the price dialog; it checks the base price of
    // 3.0 and types the new price 10.
    auto dialog = ModalDriver::forForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& d) {
        EXPECT_DOUBLE_EQ(d.ItemPrice, 3.0); // the base price is the actual price
        newPrice(d, QStringLiteral("10"));
    });
    testsupport::doubleClickCell(f.flexMSEntry, 1, column::UnitPrice);
    EXPECT_EQ(dialog.count(), 1);
    // 3 × 10.00 = 30.00 for the amount, gross, out-patient amount and total.
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "10.00");
    EXPECT_EQ(cell(f, 1, column::Amount), "30.00");
    EXPECT_EQ(cell(f, 1, column::GrossAmount), "30.00");
    EXPECT_EQ(cell(f, 1, column::OutPatientAmount), "30.00");
    EXPECT_EQ(f.lblTotal->text(), "30.00");
    // The next quantity is charged at the price the override set.
    commit(f, 1, column::Quantity, QStringLiteral("4"));
    EXPECT_EQ(cell(f, 1, column::Amount), "40.00");
}

// Under a discount the overridden price stays through the discount runs
// that follow, and the line's discount and the discount label follow it.
TEST_F(CashEntryFormTest, AnOverriddenPriceSurvivesTheDiscountRuns)
{
    gAllowPriceChange = true;
    gIsPharmaOptDiscountType = true;
    gCashDiscount = 10;
    frmCashEntry& f = open();
    enter(f, 1, "PAR500", 4);
    ASSERT_EQ(cell(f, 1, column::Amount), "10.80"); // 4 at 3.00 less 10 %
    double actualShown = 0;
    auto dialog = ModalDriver::forForm<dialogs::frmPriceInOut>([&actualShown](dialogs::frmPriceInOut& d) {
        actualShown = d.ItemPrice;
        // 4 × 2.50 = 10.00 less 10 % gives 9.00 with a discount of 1.00 on the line and the label.
        newPrice(d, QStringLiteral("2.50"));
    });
    testsupport::doubleClickCell(f.flexMSEntry, 1, column::UnitPrice);
    EXPECT_EQ(cell(f, 1, column::Amount), "9.00");
    EXPECT_EQ(cell(f, 1, column::DiscountAmount), "1.00");
    EXPECT_EQ(f.lblDiscount->text(), "1.00");
    // Picking another option and back reruns the discount, which must not restore 3.00.
    testsupport::clickOn(f.optSeniorCitizen);
    testsupport::clickOn(f.optCash);
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "2.50");
    // 2 × 2.50 = 5.00 less 0.50 gives 4.50.
    commit(f, 1, column::Quantity, QStringLiteral("2"));
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "2.50");
    EXPECT_EQ(cell(f, 1, column::Amount), "4.50");
    EXPECT_EQ(f.lblDiscount->text(), "0.50");
    // The dialog keeps offering the regular price as the actual one.
    testsupport::doubleClickCell(f.flexMSEntry, 1, column::UnitPrice);
    // Opened a second time, the dialog still offers the regular 3.00, not the overriding 2.50.
    EXPECT_EQ(actualShown, 3.0);
    EXPECT_EQ(dialog.count(), 2);
}

TEST_F(CashEntryFormTest, TheDoctorAndTheChecker)
{
    frmCashEntry& f = open();
    testsupport::retype(f.txtDoctorID, QStringLiteral("D001"));
    testsupport::clickOn(f.cmdDocCode);
    // cmdDocCode looks D001 up and fills the doctor's name after " DR. ".
    EXPECT_EQ(f.txtDoctor->text(), " DR. " + gDoctor->DoctorName());

    testsupport::retype(f.txtCheckerID, QStringLiteral("NOBODY"));
    // The dispenser picker opened by cmdSearch is left with Esc; the checker's box keeps its text
    // and no message box appears.
    auto cancelled = ModalDriver::forName(QStringLiteral("frmDispenserList"), [](QDialog&) { testsupport::pressEscape(); });
    testsupport::clickOn(f.cmdSearch);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(f.txtCheckerID->text(), "NOBODY") << "a cancelled picker changes nothing";
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(CashEntryFormTest, AReplacedItemHeldToTheCardsAllowanceIsPricedWholeForTheCutQuantity)
{
    gIsPharmaOptDiscountType = true;
    gIsValidateCardNumber = true;
    // A card row for type 1 on CAC500 that the test expects to allow 3 more this month.
    hospital_.sql("INSERT INTO Inventory.tbPharmaCardDiscount VALUES (1, 'CAC500', 0, 3)");
    frmCashEntry& f = open();
    enter(f, 1, "PAR500", 5);
    f.txtKemzoCard->setText(QStringLiteral("C-0001"));
    f.lblCardTypeID->setText(QStringLiteral("1"));
    // The card, its type and optManu are written straight into the form, so the next code entry is
    // checked against the card.
    f.optManu->setChecked(true);

    // Replacing PAR500 × 5 on row 1: the quantity is cut to the allowed 3, so 3 × 4.50 = 13.50,
    // and the total holds only this line.
    enterCode(f, 1, "CAC500");
    EXPECT_EQ(boxes_.last().prompt, "Sorry but the remaining quantity that you are allowed to purchase for this "
                                    "month is 3.");
    // Never the new item beside the old quantity and amounts.
    EXPECT_EQ(cell(f, 1, column::Code), "CAC500");
    EXPECT_EQ(cell(f, 1, column::Quantity), "3");
    EXPECT_EQ(cell(f, 1, column::Amount), "13.50");
    EXPECT_EQ(cell(f, 1, column::RemainingCardQuantity), "3");
    EXPECT_EQ(f.lblTotal->text(), "13.50");
}

TEST_F(CashEntryFormTest, TheDialysisAndPelmoraBoxes)
{
    gClientName = QStringLiteral("TROQ");
    gIsPelmora = true;
    frmCashEntry& f = open();
    EXPECT_TRUE(f.chkPelmora->isVisibleTo(f.window()));
    // Checking chkPelmora sets the plan label and locks chkTypeA; cmdClearAll unchecks it and
    // unlocks chkTypeA.
    testsupport::clickOn(f.chkPelmora);
    EXPECT_EQ(f.lblHospitalPlan->text(), "PELMORA PATIENT");
    EXPECT_FALSE(f.chkTypeA->isEnabled());
    testsupport::clickOn(f.cmdClearAll);
    EXPECT_FALSE(f.chkPelmora->isChecked());
    EXPECT_TRUE(f.chkTypeA->isEnabled());

    enter(f, 1, "PAR500", 1);
    // The dialysis box switches to in-patient and drops the line priced before; PAR500 then takes
    // 3.50 as unit and cash price, 2 × 3.50 = 7.00.
    f.chkDialysis->setChecked(true);
    EXPECT_EQ(f.lblCaption->text(), "IN-PATIENT");
    EXPECT_TRUE(f.BlankRow(1)) << "the lines priced before go";
    enter(f, 1, "PAR500", 2);
    EXPECT_EQ(cell(f, 1, column::UnitPrice), "3.50");
    EXPECT_EQ(cell(f, 1, column::CashPrice), "3.50");
    EXPECT_EQ(cell(f, 1, column::Amount), "7.00");
}

namespace {

// The room a combo box or a text box gives its text, in pixels.
int textRoom(QComboBox* c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    // The style's edit-field rectangle is the part of the combo left after its frame and arrow.
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
}
int textRoom(QLineEdit* e)
{
    const QMargins m = e->textMargins();
    // The contents width less the text margins and a frame width on each side.
    return e->contentsRect().width() - m.left() - m.right() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

} // namespace

// A discount class or type with a long name and the checker's full name show
// whole on every discount panel, the widened one of site KVT included.
TEST_F(CashEntryFormTest, LongDiscountNamesAndTheCheckersNameShowWhole)
{
    struct Case {
        const char* site;
        bool optionPanel;
    };
    const QString discount = QStringLiteral("CF-SENIOR CITIZENS DISCOUNT");
    const QString checker = QStringLiteral("SANTIAGO, ROBERTO MANALO");
    // The class panel and the option panel with no site, and site KVT's widened panel.
    for (const Case c : {Case{"", false}, Case{"", true}, Case{"KVT", false}}) {
        SCOPED_TRACE(std::string(c.site) + (c.optionPanel ? " option panel" : " class panel"));
        gClientName = QString::fromLatin1(c.site);
        gIsPharmaOptDiscountType = c.optionPanel;
        // Set before open() so the load fills the checker's name box.
        gCheckerName = checker;
        frmCashEntry& f = open();
        // The discount box is cboClass when the TypeA panel shows, cboOthers otherwise.
        QComboBox* box = f.TypeA->isVisible() ? f.cboClass.data() : f.cboOthers.data();
        ASSERT_TRUE(box->isVisible());
        // The box must give at least the pixel width of the long discount name in its own font.
        EXPECT_GE(textRoom(box), box->fontMetrics().horizontalAdvance(discount));
        EXPECT_GE(textRoom(f.txtCheckerName), f.txtCheckerName->fontMetrics().horizontalAdvance(checker));
        // TypeB's right edge must not pass Frame2's left edge.
        EXPECT_LE(f.TypeB->geometry().right(), f.Frame2->x()) << "the panels stand side by side";
        f.unload();
    }
}
