// The return and correction forms driven as a pharmacist drives them: the
// patient number typed and Enter, the item chosen in the issued-medicine
// picker with the mouse (a scanned code cannot stand in the code cell: only
// the picker fills it), the quantity typed and Enter, the doctor's code typed
// and Enter, the reason typed, and Save or Print/Save by accelerator or mouse.
#include "ReturnsFixture.h"

#include "returns/ReturnGrid.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"

#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "support/ModalDriver.h"
#include "support/NextCode.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QTableWidget>
#include <QWindow>
#include <QTest>

using namespace returns;
using namespace testsupport;

namespace {

class ReturnRoad : public ReturnsFixture {};

TEST_F(ReturnRoad, AReturnOrCorrectionFromTheNumberBoxToThePrintedSlip)
{
    const struct {
        bool inPatient;
        int mode;
        const char* id;
        const char* slip;
        const char* code;
        const char* quantity;
        const char* amount;
        const char* slipTemplate; // "" when saved without printing
        char accelerator;         // Save or Print/Save by Alt+letter; 0 clicks Save
    } cases[] = {
        {true, 1, kAdm, "0000001", "PAR500", "5", "17.50", "CMSlip", 'i'},
        {true, 2, kAdm, "0000002", "PAR500", "2", "7.00", "", 0},
        {false, 1, kOpd, "0000003", "AMX500", "4", "43.20", "OPDCMSlip", 'i'},
        {false, 2, kOpd, "0000003", "AMX500", "1", "10.80", "", 's'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(QLatin1String(c.id)).arg(c.mode).toStdString());
        frmReturn& f = c.inPatient ? static_cast<frmReturn&>(ui::defaultForm<frmReturn>())
                                   : static_cast<frmReturn&>(ui::defaultForm<frmReturnOP>());
        f.ReturnOrAdjustment = c.mode;
        showForInput(f);
        ASSERT_EQ(focusedWidget(), f.txtFind.data()) << "the pharmacist starts at the patient number";
        const QString number = c.mode == 1 ? gDrug->Drug().Chargeslip().CurrentCreditMemo()
                                           : gDrug->Drug().Chargeslip().CurrentAdjustmentSlip();

        // Typed letters are looked up in capitals.
        typeKeys(QString::fromLatin1(c.id).toLower());
        EXPECT_EQ(f.txtFind->text(), c.id);
        pressEnter();
        ASSERT_TRUE(f.patient().loaded);
        ASSERT_EQ(focusedWidget(), f.txtEntry.data()) << "the code cell of line 1 is open";
        EXPECT_EQ(f.editor()->editCol(), ColCode);

        // A scanner's burst on the code cell: a code never posted to the
        // patient, so the box says so and the picker of what was issued opens.
        {
            ModalDriver picker = doubleClickIssued(QString::fromLatin1(c.slip), QString::fromLatin1(c.code));
            scanCode(QStringLiteral("4800016000015"));
            EXPECT_EQ(picker.count(), 1);
            boxes_.expect(QStringLiteral("That medicine was not posted to the patient."));
        }
        activate(f.window()); // the desktop gives the activation back to the form
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, ColChargeSlip), c.slip);
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, ColCode), c.code);
        ASSERT_EQ(focusedWidget(), f.txtEntry.data());
        ASSERT_EQ(f.editor()->editCol(), ColQuantity) << "the quantity follows the item";

        // The quantity replaces what the box holds.
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QString::fromLatin1(c.quantity));
        pressEnter();
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, ColQuantity), c.quantity);
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, ColAmount), c.amount);

        // Back on the picked line's code: the editor shows it whole, and
        // Enter keeps the line as it is.
        clickCell(f.flexMSEntry, 1, ColCode);
        ASSERT_EQ(focusedWidget(), f.txtEntry.data());
        EXPECT_EQ(f.txtEntry->text(), c.code);
        pressEnter();
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, ColCode), c.code);
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, ColQuantity), c.quantity);

        clickOn(f.txtDocCode);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QStringLiteral("D001"));
        pressEnter();
        EXPECT_TRUE(f.lblPatInfo[f.kind().doctorLabel]->text().startsWith(" DR. "))
            << f.lblPatInfo[f.kind().doctorLabel]->text().toStdString();

        clickOn(f.txtRemarks);
        typeKeys(QStringLiteral("wrong strength"));

        RecordingPrintSink printer;
        if (c.accelerator)
            pressAccelerator(QLatin1Char(c.accelerator));
        else
            clickOn(f.cmdSave);

        EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE CreditMemoNum = ? AND "
                                           "ItemID = ? AND RefNum = ? AND Quantity = ? AND DoctorID = 'D001' AND "
                                           "Remarks = 'wrong strength'"),
                            {number, QString::fromLatin1(c.code), QString::fromLatin1(c.slip),
                             QString::fromLatin1(c.quantity).toDouble()}),
                  1);
        if (*c.slipTemplate) {
            ASSERT_EQ(printer.jobs.size(), 1);
            EXPECT_EQ(printer.jobs[0].name(), c.slipTemplate);
            EXPECT_TRUE(printer.jobs[0].text().contains(number)) << printer.jobs[0].text().toStdString();
        } else {
            EXPECT_TRUE(printer.jobs.isEmpty());
        }
        // Ready for the next patient, at the number box.
        EXPECT_TRUE(f.txtFind->text().isEmpty());
        EXPECT_TRUE(nextCodeArrivesWhole(f.txtFind, QString::fromLatin1(c.id), KeyedIn::Typed));
        EXPECT_TRUE(f.patient().loaded);
        pressEscape();
        EXPECT_FALSE(f.isLoaded()) << "Esc closes the form";
    }
}

// The billing refusals in the order of the return forms: a discharged account
// not open for late charges is refused before a bill closed today.
TEST_F(ReturnRoad, ADischargedAccountClosedTodayIsRefusedForLateCharges)
{
    hospital_.sql(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-07-03 08:00:00', "
                                 "BillingDate = '2024-07-03 09:00:00', LateCharges = 0 WHERE IdNum = ?"),
                  {QString::fromLatin1(kAdm)});
    auto& f = ui::defaultForm<frmReturn>();
    f.ReturnOrAdjustment = 1;
    showForInput(f);
    typeKeys(QString::fromLatin1(kAdm));
    pressEnter();
    boxes_.expectPrompts({QStringLiteral("The Patient's account ( with Admission # %1 ) is not open for Late "
                                         "Charges. Kindly coordinate with the PARS Section!")
                              .arg(QString::fromLatin1(kAdm))});
    EXPECT_FALSE(f.patient().loaded);
    EXPECT_FALSE(f.flexMSEntry->isEnabled());
}

// An out-patient's credit memo on a visit discharged and closed to late
// charges is refused by a message that names the visit: the box is cleared
// once the message is answered.
TEST_F(ReturnRoad, AClosedVisitsCreditMemoIsRefusedNamingTheVisit)
{
    hospital_.sql(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = '2024-07-02 18:00:00', "
                                 "LateCharges = 0 WHERE IDNum = ?"),
                  {QString::fromLatin1(kOpd)});
    auto& f = ui::defaultForm<frmReturnOP>();
    f.ReturnOrAdjustment = 1;
    showForInput(f);
    typeKeys(QString::fromLatin1(kOpd));
    pressEnter();
    boxes_.expectPrompts({QStringLiteral("The Patient's account ( with OPD # 1001A ) is not open for Late Charges. "
                                         "Kindly coordinate with the PARS Section!")});
    EXPECT_FALSE(f.patient().loaded);
}

} // namespace
