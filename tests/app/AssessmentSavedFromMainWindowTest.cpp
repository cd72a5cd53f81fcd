// From the main window as a pharmacist works: a walk-in buyer's purchase is
// assessed with the senior citizen's discount, printed, and found in the
// cashier's assessment table under the number the form showed.
#include "assessment/frmCashEntry.h"
#include "assessment/frmChargeslip.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/EntryGridEditor.h"
#include "shell/MainWindowFixture.h"
#include "support/PrintSink.h"

#include <QDir>
#include <QTest>

namespace {

using namespace assessment;

class AssessmentSavedFromMainWindow : public MainWindowFixture {
protected:
    void TearDown() override
    {
        gListDrugs.reset();
        MainWindowFixture::TearDown();
    }
};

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

TEST_F(AssessmentSavedFromMainWindow, AWalkInsSeniorPurchaseIsPrintedAndStored)
{
    load();
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    gListDrugs = std::make_shared<hospital::clsListDrugs>();
    gListDrugs->attach(hospital_->shared());
    gIsPharmaOptDiscountType = true; // the site discounts through the option panel
    gSeniorCitizenDiscount = 20;
    gVATRate = 12;
    RecordingPrintSink printer;
    QString shownNumber;
    QStringList afterPrint;
    auto display = ModalDriver::forForm<frmChargeslip>([&](frmChargeslip& d) {
        shownNumber = d.lblChargeslip->text();
        d.cmdOK->click();
    });
    auto form = ModalDriver::forForm<frmCashEntry>([&](frmCashEntry& f) {
        type(f, 1, column::Code, QStringLiteral("PAR500"));
        type(f, 1, column::Quantity, QStringLiteral("4"));
        f.optSeniorCitizen->click();
        afterPrint << f.flexMSEntry->textMatrix(1, column::Amount) << f.flexMSEntry->textMatrix(1, column::DiscountAmount)
                   << f.lblDiscount->text();
        f.cmdPrintSave->click();
        afterPrint << f.flexMSEntry->textMatrix(1, column::Code);
        f.cmdClose_Click();
    });
    window->action(QStringLiteral("mnuAssessment"))->trigger();
    ASSERT_EQ(form.count(), 1);
    EXPECT_EQ(display.count(), 1);
    // 12.00 without its VAT is 10.71; the senior's 20 % of it is 2.14.
    EXPECT_EQ(afterPrint, (QStringList{"8.57", "2.14", "2.14", ""}));
    ASSERT_TRUE(shownNumber.startsWith(QStringLiteral("PH")));

    const db::Recordset rows = hospital_->sql("SELECT ItemID, Quantity, Amount, Discount, DiscountName, IdNum, HospNum "
                                              "FROM Billing.tbCashAssessment WHERE RefNum = ?",
                                              {shownNumber});
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value(0, 0).toString(), "PAR500");
    EXPECT_EQ(rows.value(0, 1).toDouble(), 4);
    EXPECT_EQ(rows.value(0, 2).toDouble(), 8.57);
    EXPECT_EQ(rows.value(0, 3).toDouble(), 2.14);
    EXPECT_EQ(rows.value(0, 4).toString(), "CF-SENIOR CITIZENS DISCOUNT");
    EXPECT_EQ(rows.value(0, 5).toString(), "ASSESS");
    EXPECT_EQ(rows.value(0, 6).toString(), "CASH");

    ASSERT_EQ(printer.jobs.size(), 1) << boxes.prompts().join('|').toStdString();
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains(shownNumber)) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("Senior Citizen"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("8.57"))) << slip.toStdString();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
}

} // namespace
