// From the main window as a pharmacist works: the cash assessment command
// opens the assessment form on the demo hospital, which prices lines for a
// walk-in buyer and then for a registered in-patient; a walk-in's purchase is
// assessed with the senior's discount, printed and found stored.
#include "assessment/frmCashEntry.h"
#include "assessment/frmChargeslip.h"
#include "platform/ui/EntryGridEditor.h"
#include "shell/MainWindowFixture.h"
#include "support/PrintSink.h"

#include <QDir>
#include <optional>

namespace {

using namespace assessment;

using AssessmentFromMainWindow = MainWindowFixture;

// A click on a cell, the text typed over what the editor holds and Enter;
// a code opens the drug picker, where Enter takes the first item it finds.
void type(frmCashEntry& f, int row, int col, const QString& text)
{
    std::optional<ModalDriver> picker;
    if (col == column::Code)
        picker.emplace(ModalDriver::forName(QStringLiteral("frmListDrugs"),
                                            [](QDialog&) { testsupport::chooseByKeys(QString()); }));
    testsupport::activate(f.window());
    testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
}

TEST_F(AssessmentFromMainWindow, PricesAWalkInAndARegisteredPatient)
{
    load();
    showWindowForInput();
    QStringList walkIn;
    QStringList inPatient;
    auto form = ModalDriver::forForm<frmCashEntry>([&](frmCashEntry& f) {
        type(f, 1, column::Code, QStringLiteral("PAR500"));
        type(f, 1, column::Quantity, QStringLiteral("4"));
        walkIn << f.lblCaption->text() << f.flexMSEntry->textMatrix(1, column::UnitPrice) << f.lblTotal->text();

        testsupport::clickOn(f.chkInPatient);
        testsupport::retype(f.txtIdNumber, QStringLiteral("24000101"));
        testsupport::pressEnter();
        type(f, 1, column::Code, QStringLiteral("PAR500"));
        type(f, 1, column::Quantity, QStringLiteral("2"));
        inPatient << f.lblCaption->text() << f.txtPatName->text() << f.flexMSEntry->textMatrix(1, column::UnitPrice)
                  << f.lblTotal->text();
        boxes.answer(vb::vbYes); // leave the unsaved lines
        testsupport::clickOn(f.cmdClose);
    });
    clickButton(16); // the toolbar's Assessment Entry
    EXPECT_EQ(form.count(), 1);
    EXPECT_EQ(walkIn, (QStringList{"WALK-IN", "3.00", "12.00"}));
    EXPECT_EQ(inPatient, (QStringList{"IN-PATIENT", "CRUZ, JUAN PEREZ", "3.50", "7.00"}));
    EXPECT_EQ(boxes.prompts(), QStringList{"You have unsaved entry.  Do you wish to exit?"});
}

TEST_F(AssessmentFromMainWindow, AWalkInsSeniorPurchaseIsPrintedAndStored)
{
    load();
    showWindowForInput();
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    gIsPharmaOptDiscountType = true; // the site discounts through the option panel
    gSeniorCitizenDiscount = 20;
    gVATRate = 12;
    RecordingPrintSink printer;
    QString shownNumber;
    QStringList afterPrint;
    auto display = ModalDriver::forForm<frmChargeslip>([&](frmChargeslip& d) {
        shownNumber = d.lblChargeslip->text();
        testsupport::clickOn(d.cmdOK);
    });
    auto form = ModalDriver::forForm<frmCashEntry>([&](frmCashEntry& f) {
        type(f, 1, column::Code, QStringLiteral("PAR500"));
        type(f, 1, column::Quantity, QStringLiteral("4"));
        testsupport::clickOn(f.optSeniorCitizen);
        afterPrint << f.flexMSEntry->textMatrix(1, column::Amount) << f.flexMSEntry->textMatrix(1, column::DiscountAmount)
                   << f.lblDiscount->text();
        testsupport::clickOn(f.cmdPrintSave);
        afterPrint << f.flexMSEntry->textMatrix(1, column::Code);
        testsupport::activate(f.window());
        testsupport::clickOn(f.cmdClose);
    });
    clickButton(16); // the toolbar's Assessment Entry
    ASSERT_EQ(form.count(), 1);
    EXPECT_EQ(display.count(), 1);
    // 4 at 3.00 are 12.00, without their VAT 10.7143; the senior's 20 % of
    // it is 2.14 and the rest 8.57, each rounded from its own figure.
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
    // The price without its VAT as the line is charged at it, 2.6786 (4 of it
    // make the 10.71 the discount and the rest add to), its discount and
    // what is left.
    EXPECT_TRUE(slip.contains(QStringLiteral("4 2.6786 2.14 8.57"))) << slip.toStdString();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
}

} // namespace
