// The return and correction forms as a pharmacist uses them, against the
// embedded hospital: the patient look-ups with their billing checks and the
// supervisor's sign-in, the issued-medicine pickers, the quantity bounds,
// the save's checks, the posting of both documents and their slips.
#include "ReturnsFixture.h"

#include "returns/ReturnGrid.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnPosting.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"

#include "dialogs/frmDeletePassword.h"
#include "hospital/components/DocumentKeys.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/db/SaveTransaction.h"
#include "platform/ui/FlexGrid.h"
#include "support/ModalDriver.h"
#include "support/PharmacyChoice.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QTableWidget>

using namespace returns;

namespace {

// Chooses, in a picker, the row that shows both texts; cancels when there is none.
std::function<void(QDialog&)> chooseRow(const QString& first, const QString& second)
{
    return [first, second](QDialog& d) {
        auto& picker = static_cast<hospital::PickerDialog&>(d);
        QTableWidget* grid = picker.resultGrid();
        for (int r = 0; r < picker.resultCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text().trimmed() : QString());
            if (cells.contains(first) && cells.contains(second)) {
                testsupport::chooseByKeys(QString(), r); // Down from the first row, then Enter
                return;
            }
        }
        testsupport::pressEscape();
    };
}

class ReturnFormTest : public ReturnsFixture {
protected:
    template <class F>
    F& open(int mode)
    {
        auto& f = ui::defaultForm<F>();
        f.ReturnOrAdjustment = mode;
        testsupport::showForInput(f);
        return f;
    }

    // The patient's number typed into the find box, and Enter.
    static void find(frmReturn& f, const char* id)
    {
        testsupport::retype(f.txtFind, QString::fromLatin1(id));
        testsupport::pressEnter();
        testsupport::activate(f.window()); // after a sign-in or a message
    }

    // A click on the line's code, then its "..." button: the item of the
    // slip is taken in the issued-medicine picker.
    static void pick(frmReturn& f, int row, const char* slip, const char* code)
    {
        ModalDriver picker = ModalDriver::forName(QStringLiteral("clsIssuedMedicines"),
                                                  chooseRow(QString::fromLatin1(slip), QString::fromLatin1(code)));
        testsupport::clickCell(f.flexMSEntry, row, ColCode);
        testsupport::clickOn(f.cmdEntry);
        EXPECT_EQ(picker.count(), 1);
        testsupport::activate(f.window());
    }

    // A click on the line's quantity, the text typed over it, and Enter.
    static void quantity(frmReturn& f, int row, const char* typed)
    {
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, ColQuantity, QString::fromLatin1(typed));
    }

    static void doctorAndRemarks(frmReturn& f, const char* doctor, const char* remarks)
    {
        testsupport::retype(f.txtDocCode, QString::fromLatin1(doctor));
        testsupport::retype(f.txtRemarks, QString::fromLatin1(remarks));
    }

    static QString cell(frmReturn& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    // The return of the first patient's OME20 from slip 0000001, entered and
    // ready to save.
    frmReturn& returnReadyToSave()
    {
        auto& f = open<frmReturn>(1);
        find(f, kAdm);
        pick(f, 1, "0000001", "OME20");
        doctorAndRemarks(f, "D001", "discontinued");
        return f;
    }

    int stockCardCount(const QString& where, const QVariantList& params = {}) const
    {
        return scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE ") + where, params);
    }
};

TEST_F(ReturnFormTest, InPatientReturnAndCorrectionFromPickToPrintedSlip)
{
    const struct {
        int mode;
        const char* caption;
        const char* slip;
        const char* summary;
        const char* held;   // what the slip still holds of the item
        const char* amount;
    } cases[] = {
        {1, "Post Returned Medicines ( IN-PATIENT )", "CMSlip", "PC", "12", "42.00"},
        // The correction follows the return of 5: the slip holds 7.
        {2, "Adjust Posted Medicines ( IN-PATIENT )", "AdjustSlip", "PH", "7", "24.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto& f = open<frmReturn>(c.mode);
        EXPECT_EQ(f.window()->windowTitle(), c.caption);
        EXPECT_FALSE(f.flexMSEntry->isEnabled());
        find(f, kAdm);
        const QString number = c.mode == 1 ? gDrug->Drug().Chargeslip().CurrentCreditMemo()
                                           : gDrug->Drug().Chargeslip().CurrentAdjustmentSlip();
        EXPECT_EQ(f.lblPatInfo[5]->text(), " " + number);
        EXPECT_EQ(f.txtFind->text(), QStringLiteral(" ") + kAdm);
        ASSERT_TRUE(f.flexMSEntry->isEnabled());

        // The in-patient pick takes the whole quantity the slip holds.
        pick(f, 1, "0000001", "PAR500");
        EXPECT_EQ(cell(f, 1, ColChargeSlip), "0000001");
        EXPECT_EQ(cell(f, 1, ColIssued), c.held);
        EXPECT_EQ(cell(f, 1, ColQuantity), c.held);
        EXPECT_EQ(cell(f, 1, ColAmount), c.amount);
        EXPECT_EQ(f.lblPatInfo[6]->text(), QStringLiteral(" ") + c.amount);
        EXPECT_TRUE(f.cmdSave->isEnabled());

        // The same item of the same slip cannot stand twice.
        pick(f, 2, "0000001", "PAR500");
        EXPECT_EQ(boxes_.last().prompt, "Item already on the list");
        EXPECT_TRUE(f.lines()[1].code.isEmpty());

        // Quantity bounds: above what the slip holds (13 is above both), 0, then within.
        quantity(f, 1, "13");
        EXPECT_EQ(boxes_.last().prompt, "Quantity returned is greater than quantity issued.");
        quantity(f, 1, "0");
        EXPECT_EQ(boxes_.last().prompt, "Quantity 0 is not allowed.");
        EXPECT_EQ(cell(f, 1, ColQuantity), c.held);
        quantity(f, 1, "5");
        EXPECT_EQ(cell(f, 1, ColAmount), "17.50");
        EXPECT_EQ(cell(f, 1, ColOrigAmount), "17.50");

        doctorAndRemarks(f, "D001", "wrong strength");
        RecordingPrintSink printer;
        boxes_.clear();
        testsupport::clickOn(f.cmdPrintSave);
        EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();

        EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum = ? AND ItemID = 'PAR500' AND RefNum = '0000001' AND "
                                                "Quantity = 5 AND Amount = 17.5 AND SummaryCode = ? AND DoctorID = 'D001' "
                                                "AND Remarks = 'wrong strength'"),
                                 {number, QString::fromLatin1(c.summary)}),
                  1);
        // The counter moved past the number used.
        EXPECT_NE(c.mode == 1 ? gDrug->Drug().Chargeslip().CurrentCreditMemo()
                              : gDrug->Drug().Chargeslip().CurrentAdjustmentSlip(),
                  number);
        ASSERT_EQ(printer.jobs.size(), 1);
        EXPECT_TRUE(printer.jobs[0].name().startsWith(QString::fromLatin1(c.slip))) << printer.jobs[0].name().toStdString();
        EXPECT_TRUE(printer.jobs[0].text().contains(number)) << printer.jobs[0].text().toStdString();
        EXPECT_TRUE(printer.jobs[0].text().contains("PARACETAMOL")) << printer.jobs[0].text().toStdString();
        // Beside what comes back, the slip prints as issued what the line
        // showed the charge slip held: 12, then 7 after the return of 5.
        EXPECT_TRUE(printer.jobs[0].text().contains(QStringLiteral(" %1 5 17.50").arg(QLatin1String(c.held))))
            << printer.jobs[0].text().toStdString();

        // The form is ready for the next patient.
        EXPECT_TRUE(f.txtFind->text().isEmpty());
        EXPECT_FALSE(f.flexMSEntry->isEnabled());
        EXPECT_FALSE(f.cmdSave->isEnabled());
        EXPECT_FALSE(f.canSave());
        f.unload();
    }
}

} // namespace

namespace {

// The code typed into a line is its item when it was posted to the patient:
// on one slip at once, on several the picker opens at it and Enter takes its
// first slip. A code never posted says so, and the whole list opens.
TEST_F(ReturnFormTest, ATypedCodePostedToThePatientGoesOnTheLineInBothForms)
{
    using namespace testsupport;
    issue(kOpd, "0000004", "PAR500", 5, 3.5);
    struct Typed {
        int row;
        const char* code;
        const char* slip;    // the line's after Enter ("" for none)
        const char* issued;
        int listed;          // rows the picker opened with (-1: no picker)
        const char* search;  // the picker's search box when it opened
        const char* message; // the box shown first, if any
    };
    const Typed inPatient[] = {
        {1, "OME20", "0000001", "4", -1, "", nullptr},
        {2, "PAR500", "0000001", "12", 2, "PAR500", nullptr},
        {3, "AMX500", "", "", 3, "", "That medicine was not posted to the patient."},
    };
    const Typed outPatient[] = {
        {1, "PAR500", "0000004", "5", -1, "", nullptr},
        {2, "OME20", "", "", 2, "", "That medicine was not posted to the patient."},
    };
    const auto typeLines = [&](frmReturn& f, const Typed* begin, const Typed* end) {
        for (const Typed* t = begin; t != end; ++t) {
            SCOPED_TRACE(t->code);
            int listed = -1;
            QString search;
            // The picker: what it opened with; Enter takes its current row,
            // Esc leaves when the code was never posted.
            std::unique_ptr<ModalDriver> picker;
            if (t->listed >= 0)
                picker = std::make_unique<ModalDriver>(
                    ModalDriver::forName(QStringLiteral("clsIssuedMedicines"), [&](QDialog& d) {
                        auto& p = static_cast<hospital::PickerDialog&>(d);
                        listed = p.resultCount();
                        search = p.searchText();
                        if (QString::fromLatin1(t->slip).isEmpty())
                            pressEscape();
                        else
                            pressEnter();
                    }));
            clickCell(f.flexMSEntry, t->row, ColCode);
            ASSERT_EQ(focusedWidget(), f.txtEntry.data());
            typeKeys(QString::fromLatin1(t->code));
            EXPECT_EQ(f.txtEntry->text(), QString::fromLatin1(t->code));
            pressEnter();
            activate(f.window());
            if (t->message)
                boxes_.expect(QString::fromLatin1(t->message));
            EXPECT_EQ(listed, t->listed);
            EXPECT_EQ(search, QString::fromLatin1(t->search));
            EXPECT_EQ(cell(f, t->row, ColChargeSlip), QString::fromLatin1(t->slip));
            EXPECT_EQ(cell(f, t->row, ColCode), QString::fromLatin1(t->slip).isEmpty() ? QString() : QString::fromLatin1(t->code));
            EXPECT_EQ(cell(f, t->row, ColIssued), QString::fromLatin1(t->issued));
        }
    };
    auto& in = open<frmReturn>(1);
    find(in, kAdm);
    typeLines(in, std::begin(inPatient), std::end(inPatient));
    EXPECT_EQ(cell(in, 1, ColQuantity), "4") << "the in-patient line takes the whole quantity";
    boxes_.answerIfAsked(vb::vbYes);
    in.unload();

    auto& out = open<frmReturnOP>(1);
    find(out, kOpd);
    typeLines(out, std::begin(outPatient), std::end(outPatient));
    boxes_.answerIfAsked(vb::vbYes);
    out.unload();
}

TEST_F(ReturnFormTest, OutPatientLineWaitsForItsQuantityAndTheSaveAsksForDoctorThenRemarks)
{
    auto& f = open<frmReturnOP>(1);
    EXPECT_EQ(f.window()->windowTitle(), "Post Returned Medicines ( OUT-PATIENT )");
    find(f, kOpd);
    ASSERT_TRUE(f.flexMSEntry->isEnabled());
    pick(f, 1, "0000003", "AMX500");
    EXPECT_EQ(cell(f, 1, ColChargeSlip), "0000003");
    EXPECT_EQ(cell(f, 1, ColIssued), "10");
    EXPECT_TRUE(cell(f, 1, ColQuantity).isEmpty());
    EXPECT_TRUE(cell(f, 1, ColAmount).isEmpty());
    EXPECT_FALSE(f.cmdSave->isEnabled());

    pick(f, 2, "0000003", "AMX500");
    EXPECT_EQ(boxes_.last().prompt, "Drug code is already in line 1.");
    EXPECT_TRUE(f.lines()[1].code.isEmpty());

    quantity(f, 1, "4");
    EXPECT_EQ(cell(f, 1, ColAmount), "43.20");
    EXPECT_EQ(f.lblPatInfo[4]->text(), " 43.20");
    ASSERT_TRUE(f.cmdSave->isEnabled());

    testsupport::retype(f.txtDocCode, QString());
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(boxes_.last().prompt, "pls add requesting doctor..");
    testsupport::retype(f.txtDocCode, QStringLiteral("D001"));
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(boxes_.last().prompt, "Please enter reason/remarks for returning the Medicine(s).");
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL")), 0);

    const QString number = gDrug->Drug().Chargeslip().CurrentCreditMemo();
    testsupport::retype(f.txtRemarks, QStringLiteral("   ")); // blanks are a reason too
    boxes_.clear();
    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum = ? AND IdNum = ? AND PatientType = 'O' AND RoomID = 'OPD' "
                                            "AND Quantity = 4 AND Amount = 43.2"),
                             {number, QString::fromLatin1(kOpd)}),
              1);
    EXPECT_TRUE(f.txtFind->text().isEmpty());

    // A second Save has nothing to post.
    EXPECT_FALSE(f.cmdSave->isEnabled());
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL")), 1);
}

// Print/Save refused for the reason not yet given is there again once it is:
// the reason typed, the same button saves and prints the return.
TEST_F(ReturnFormTest, APrintSaveRefusedForItsReasonSavesAndPrintsOnceTheReasonIsTyped)
{
    auto& f = returnReadyToSave();
    doctorAndRemarks(f, "D001", "");
    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    boxes_.expectPrompts({"Please enter reason/remarks for returning the Medicine(s).",
                          "Not successfully saved. pls check the encoded data."});
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL")), 0);
    EXPECT_TRUE(f.cmdPrintSave->isEnabled());
    EXPECT_TRUE(f.cmdSave->isEnabled());

    testsupport::typeKeys(QStringLiteral("discontinued"));
    boxes_.clear();
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL AND Remarks = 'discontinued'")), 1);
    EXPECT_EQ(printer.jobs.size(), 1);
    f.unload();
}

TEST_F(ReturnFormTest, ARefusedLookUpLeavesNothingOfThePatientBefore)
{
    auto& f = open<frmReturn>(1);
    find(f, kAdm);
    pick(f, 1, "0000001", "OME20");
    ASSERT_TRUE(f.canSave());

    boxes_.answer(vb::vbYes); // the unsaved line may go
    find(f, "99999999");
    EXPECT_EQ(boxes_.last().prompt, "Patient number not found!");
    EXPECT_FALSE(f.patient().loaded);
    EXPECT_FALSE(f.canSave());
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.flexMSEntry->isEnabled());
    EXPECT_TRUE(f.lblPatInfo[2]->text().isEmpty());
}

TEST_F(ReturnFormTest, AClosedBillNeedsTheSupervisorWhoThenVerifiesTheReturn)
{
    hospital_.sql(QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = '2024-07-01 08:00:00' WHERE IdNum = ?"),
                  {QString::fromLatin1(kAdm)});
    auto& f = open<frmReturn>(1);
    {
        auto refuse = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) {
            testsupport::typeKeys(QStringLiteral("PH002"));
            testsupport::pressEnter();
            testsupport::typeKeys(QStringLiteral("wrong"));
            testsupport::pressEscape();
        });
        find(f, kAdm);
    }
    EXPECT_EQ(boxes_.last().prompt, "Patient bill is closed.  You are not allowed to enter charges.");
    EXPECT_FALSE(f.patient().loaded);

    {
        auto signIn = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) {
            testsupport::typeKeys(QStringLiteral("PH002"));
            testsupport::pressEnter();
            testsupport::typeKeys(QStringLiteral("super1"));
            testsupport::pressEnter();
        });
        find(f, kAdm);
        EXPECT_EQ(signIn.count(), 1);
    }
    ASSERT_TRUE(f.patient().loaded) << boxes_.prompts().join('|').toStdString();
    pick(f, 1, "0000002", "PAR500");
    doctorAndRemarks(f, "D001", "expired");
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL AND RefNum = '0000002' AND VerifyID = 'PH002'")), 1);
}

TEST_F(ReturnFormTest, ALineAnotherWorkstationTookBackMeanwhileRefusesTheWholeSave)
{
    auto& f = open<frmReturn>(1);
    find(f, kAdm);
    pick(f, 1, "0000001", "PAR500"); // all 12
    pick(f, 2, "0000001", "OME20");
    doctorAndRemarks(f, "D001", "discontinued");

    // Another workstation returns 3 of the paracetamol first.
    ReturnLines other(1, f.lines()[0]);
    confirmQuantity(other[0], QStringLiteral("3"));
    ReturnPostingRequest request;
    request.patientId = QString::fromLatin1(kAdm);
    request.doctorCode = QStringLiteral("D001");
    request.userId = QStringLiteral("PH002");
    request.locationId = QStringLiteral("20");
    request.hostId = QStringLiteral("WS02");
    ASSERT_FALSE(postReturnDocument(other, request).posted.isEmpty());
    const int before = stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL"));

    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.last().prompt.contains("Line 1: PAR500 of charge slip 0000001 (9 left to return)."))
        << boxes_.last().prompt.toStdString();
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL")), before);
    // The entry stays on screen to be corrected and saved again: Save waits
    // for the correction.
    EXPECT_FALSE(f.cmdSave->isEnabled());
    quantity(f, 1, "9");
    EXPECT_TRUE(f.cmdSave->isEnabled());
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL")), before + 2);
}

// Another workstation saving the patient's account at the same moment: the
// save is refused in the refusal's own words alone (no "not saved" line of
// the form's above it), writes nothing, keeps the lines, and saves them once
// the other is done.
// The forms on a database in a folder, which a second workstation opens.
class ReturnFormTwoWorkstations : public ReturnFormTest {
protected:
    void SetUp() override
    {
        useFolder();
        ReturnFormTest::SetUp();
    }
};

TEST_F(ReturnFormTwoWorkstations, ASaveWhileAnotherWorkstationSavesTheAccountIsRefusedAloneAndSavesAfter)
{
    const int wait = db::setWriterWait(300);
    auto& f = returnReadyToSave();
    const QString memos = QStringLiteral("CreditMemoNum IS NOT NULL");
    const int before = stockCardCount(memos);

    auto other = db::openConnection(hospital_.connectionString(QStringLiteral("WS02")));
    other->beginTransaction();
    db::lockDocument(*other, hospital::patientAccountKey(QString::fromLatin1(kAdm)));
    boxes_.clear();
    testsupport::clickOn(f.cmdSave);
    ASSERT_EQ(boxes_.boxes().size(), 1) << boxes_.prompts().join('|').toStdString();
    // The embedded database's one writer: the refusal names no document, and
    // comes as a warning under the window's caption.
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Nothing was saved: another workstation is saving now. Save again."));
    EXPECT_EQ(boxes_.last().title, f.window()->windowTitle());
    EXPECT_EQ(boxes_.last().icon(), vb::vbExclamation);
    EXPECT_EQ(stockCardCount(memos), before);
    EXPECT_EQ(cell(f, 1, ColCode).trimmed(), QStringLiteral("OME20"));
    EXPECT_TRUE(f.cmdSave->isEnabled());

    other->rollback();
    boxes_.clear();
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardCount(memos), before + 1) << boxes_.prompts().join('|').toStdString();
    db::setWriterWait(wait);
}

// Billing may close the account while the return is entered: the save asks
// it again, writes nothing and keeps the lines, which save once it is open.
TEST_F(ReturnFormTest, LateChargesClosedMeanwhileRefuseTheSaveUntilBillingOpensThemAgain)
{
    const QString lateCharges = QStringLiteral("UPDATE Patient_Data.tbPatient SET LateCharges = ? WHERE IdNum = ?");
    hospital_.sql(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-07-02' WHERE IdNum = ?"), {kAdm});
    hospital_.sql(lateCharges, {1, kAdm});
    auto& f = returnReadyToSave();
    const QString memos = QStringLiteral("CreditMemoNum IS NOT NULL");
    const int before = stockCardCount(memos);

    hospital_.sql(lateCharges, {0, kAdm});
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(boxes_.last().prompt,
              QStringLiteral("The entry was not saved; nothing of it was written.\nThe Patient's account ( with "
                             "Admission # %1 ) is not open for Late Charges. Kindly coordinate with the PARS Section!\n"
                             "The lines stay as they are: save again once the account is open.")
                  .arg(QString::fromLatin1(kAdm)));
    EXPECT_EQ(stockCardCount(memos), before);
    EXPECT_EQ(cell(f, 1, ColCode).trimmed(), QStringLiteral("OME20"));

    hospital_.sql(lateCharges, {1, kAdm});
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardCount(memos), before + 1);
}

TEST_F(ReturnFormTest, ClosingWithAnEntryReadyToSaveAsksFirst)
{
    auto& f = open<frmReturn>(2);
    find(f, kAdm);
    pick(f, 1, "0000001", "OME20");
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdClose);
    EXPECT_EQ(boxes_.last().prompt, "You have unsaved entry.  Do you wish to exit?");
    EXPECT_TRUE(f.isLoaded());
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdClose);
    EXPECT_FALSE(f.isLoaded());
}

} // namespace

namespace {

TEST_F(ReturnFormTest, OutPatientSlipsFromTheChargeSlipPickerThenAnItemOfIt)
{
    for (const auto& [mode, slip] : {std::pair{1, "OPDCMSlip"}, std::pair{2, "OPDAdjustSlip"}}) {
        SCOPED_TRACE(mode);
        auto& f = open<frmReturnOP>(mode);
        find(f, kOpd);
        {
            ModalDriver slips = ModalDriver::forName(QStringLiteral("clsChargeSlip"),
                                                     chooseRow(QStringLiteral("0000003"), QStringLiteral("0000003")));
            testsupport::clickCell(f.flexMSEntry, 1, ColChargeSlip);
            testsupport::clickOn(f.cmdEntry);
            EXPECT_EQ(slips.count(), 1);
        }
        EXPECT_EQ(cell(f, 1, ColChargeSlip), "0000003");
        EXPECT_TRUE(cell(f, 1, ColCode).isEmpty());
        // The item picker now lists that slip's items.
        pick(f, 1, "0000003", "AMX500");
        EXPECT_EQ(cell(f, 1, ColCode), "AMX500");
        quantity(f, 1, "1");
        doctorAndRemarks(f, "D001", "wrong item");
        const QString number = f.lblPatInfo[3]->text().trimmed();
        RecordingPrintSink printer;
        testsupport::clickOn(f.cmdPrintSave);
        ASSERT_EQ(printer.jobs.size(), 1) << boxes_.prompts().join('|').toStdString();
        EXPECT_TRUE(printer.jobs[0].name().startsWith(QString::fromLatin1(slip))) << printer.jobs[0].name().toStdString();
        EXPECT_TRUE(printer.jobs[0].text().contains(number));
        EXPECT_TRUE(printer.jobs[0].text().contains("AMOXICILLIN"));
        EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum = ? AND PatientType = 'O'"), {number}), 1);
        f.unload();
    }
}

} // namespace

namespace {

TEST_F(ReturnFormTest, ALineThatCouldNotBePostedStaysOnScreenNamed)
{
    auto& f = open<frmReturn>(1);
    find(f, kAdm);
    pick(f, 1, "0000001", "PAR500");
    pick(f, 2, "0000001", "OME20");
    doctorAndRemarks(f, "D001", "discontinued");
    // The omeprazole leaves the location's stock list meanwhile.
    hospital_.sql(QStringLiteral("DELETE FROM Inventory.tbInvent WHERE ItemID = 'OME20'"));

    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.last().prompt.contains("Line 2: OME20 of charge slip 0000001")) << boxes_.last().prompt.toStdString();
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL AND ItemID = 'PAR500'")), 1);
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL AND ItemID = 'OME20'")), 0);
    EXPECT_TRUE(f.lines()[0].code.isEmpty());
    EXPECT_EQ(f.lines()[1].code, "OME20");
    EXPECT_TRUE(f.patient().loaded);

    // A new look-up asks before it drops the line left.
    boxes_.answer(vb::vbNo);
    find(f, kAdm);
    EXPECT_EQ(boxes_.last().prompt, "You have unsaved entry.  Do you wish to discard it?");
    EXPECT_EQ(f.lines()[1].code, "OME20");
}

} // namespace

namespace {

// At ZQ each item entry asks from which pharmacy: each line goes back to the
// pharmacy its item was taken from, whatever a later line chose.
TEST_F(ReturnFormTest, AtZQEachLineGoesBackToThePharmacyItsItemWasTakenFrom)
{
    gClientName = QStringLiteral("ZQ");
    hospital_.stock(QStringLiteral("OME20"), QStringLiteral("109"), 3);
    auto& f = open<frmReturn>(1);
    find(f, kAdm);
    {
        const ModalDriver special = choosePharmacy(Pharmacy::Special);
        pick(f, 1, "0000001", "OME20");
    }
    {
        const ModalDriver regular = choosePharmacy(Pharmacy::Regular);
        pick(f, 2, "0000002", "PAR500");
    }
    doctorAndRemarks(f, "D001", "discontinued");
    testsupport::clickOn(f.cmdSave);

    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(scalarText("SELECT group_concat(ItemID || '@' || trim(LocationID), ' ') FROM (SELECT ItemID, LocationID "
                         "FROM Inventory.tbInvStockCard WHERE CreditMemoNum IS NOT NULL ORDER BY ItemID)"),
              "OME20@109 PAR500@20");
    EXPECT_EQ(scalarInt("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = 'OME20' AND LocationID = '109'"), 7);
}

TEST_F(ReturnFormTest, WithValidationEverySaveAsksTheSupervisorFirst)
{
    gIsHasValidation = true;
    auto& f = open<frmReturn>(2);
    find(f, kAdm);
    pick(f, 1, "0000002", "PAR500");
    doctorAndRemarks(f, "D001", "keyed twice");
    {
        auto cancel = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword& d) {
            EXPECT_EQ(d.Height(), dialogs::frmDeletePassword::kCompactHeight);
            testsupport::pressEscape();
        });
        testsupport::clickOn(f.cmdSave);
        EXPECT_EQ(cancel.count(), 1);
    }
    EXPECT_EQ(boxes_.last().prompt, "Invalid Password.");
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL")), 0);

    auto signIn = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) {
        testsupport::typeKeys(QStringLiteral("PH002"));
        testsupport::pressEnter();
        testsupport::typeKeys(QStringLiteral("super1"));
        testsupport::pressEnter();
    });
    testsupport::activate(f.window());
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardCount(QStringLiteral("CreditMemoNum IS NOT NULL AND VerifyID = 'PH002'")), 1);
}

} // namespace
