// From the main window as a pharmacist works: the cash assessment command
// opens the assessment form on the demo hospital, which prices lines for a
// walk-in buyer and then for a registered in-patient.
#include "assessment/frmCashEntry.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/EntryGridEditor.h"
#include "shell/MainWindowFixture.h"

#include <QTest>

namespace {

using namespace assessment;

class AssessmentFromMainWindow : public MainWindowFixture {
protected:
    void TearDown() override
    {
        gListDrugs.reset();
        MainWindowFixture::TearDown();
    }
};

// Types text into the editor on a cell and presses Enter, the drug picker
// taking the first item its search finds.
void type(frmCashEntry& f, int row, int col, const QString& text)
{
    const ModalDriver picker = ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog& d) {
        dynamic_cast<hospital::PickerDialog&>(d).chooseCurrent();
    });
    f.flexMSEntry->setCurrentCellRC(row, col);
    f.editor()->putTextBox(row, col);
    f.txtEntry->setText(text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

TEST_F(AssessmentFromMainWindow, PricesAWalkInAndARegisteredPatient)
{
    load();
    // The drug picker start-up makes once the site's settings are known.
    gListDrugs = std::make_shared<hospital::clsListDrugs>();
    gListDrugs->attach(hospital_->shared());
    QStringList walkIn;
    QStringList inPatient;
    auto form = ModalDriver::forForm<frmCashEntry>([&](frmCashEntry& f) {
        type(f, 1, column::Code, QStringLiteral("PAR500"));
        type(f, 1, column::Quantity, QStringLiteral("4"));
        walkIn << f.lblCaption->text() << f.flexMSEntry->textMatrix(1, column::UnitPrice) << f.lblTotal->text();

        f.chkInPatient->setChecked(true);
        f.txtIdNumber->setText(QStringLiteral("24000101"));
        QTest::keyClick(f.txtIdNumber, Qt::Key_Return);
        type(f, 1, column::Code, QStringLiteral("PAR500"));
        type(f, 1, column::Quantity, QStringLiteral("2"));
        inPatient << f.lblCaption->text() << f.txtPatName->text() << f.flexMSEntry->textMatrix(1, column::UnitPrice)
                  << f.lblTotal->text();
        boxes.answer(vb::vbYes); // leave the unsaved lines
        f.cmdClose_Click();
    });
    window->action(QStringLiteral("mnuAssessment"))->trigger();
    EXPECT_EQ(form.count(), 1);
    EXPECT_EQ(walkIn, (QStringList{"WALK-IN", "3.00", "12.00"}));
    EXPECT_EQ(inPatient, (QStringList{"IN-PATIENT", "CRUZ, JUAN PEREZ", "3.50", "7.00"}));
    EXPECT_EQ(boxes.prompts(), QStringList{"You have unsaved entry.  Do you wish to exit?"});
}

} // namespace
