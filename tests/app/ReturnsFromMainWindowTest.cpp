// From the main window as a pharmacist works: Post Returned Medicines takes
// back a demo in-patient's issued medicine on a credit memo, and Correction
// Entry corrects a demo out-patient's on an adjustment slip.
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"
#include "shell/MainWindowFixture.h"
#include "support/PrintSink.h"

#include <QDir>
#include <QTableWidget>

namespace {

class ReturnsFromMainWindow : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        load({});
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHostID = QStringLiteral("WS01");
    }

    // Looks the patient up, picks the first medicine the picker offers,
    // returns one of it and saves (Print/Save prints the slip). The number
    // the document was saved under, "" when it was not.
    static QString returnOne(returns::frmReturn& f, const QString& patient, bool print)
    {
        f.txtFind->setText(patient);
        f.cmdFind_Click();
        if (!f.patient().loaded)
            return {};
        ModalDriver picker = ModalDriver::forName(QStringLiteral("clsIssuedMedicines"), [](QDialog& d) {
            auto& p = static_cast<hospital::PickerDialog&>(d);
            p.resultGrid()->setCurrentCell(0, 0);
            p.chooseCurrent();
        });
        f.flexMSEntry->setCurrentCellRC(1, 1);
        f.editor()->place();
        f.cmdEntry_Click();
        f.flexMSEntry->setCurrentCellRC(1, 4);
        f.editor()->place();
        f.txtEntry->setText(QStringLiteral("1"));
        f.txtEntry_DblClick();
        const QString number = f.lblPatInfo[f.kind().documentLabel]->text().trimmed();
        f.txtDocCode->setText(QStringLiteral("D001"));
        f.txtRemarks->setPlainText(QStringLiteral("returned unopened"));
        if (print)
            f.cmdPrintSave_Click();
        else
            f.cmdSave_Click();
        return number;
    }

    int memoLines(const QString& number, const QString& patient)
    {
        return hospital_->scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE CreditMemoNum = ? "
                                               "AND IdNum = ? AND Quantity = 1"),
                                {number, patient})
            .toInt();
    }
};

TEST_F(ReturnsFromMainWindow, AnInPatientsMedicineComesBackOnACreditMemo)
{
    RecordingPrintSink printer;
    QString number;
    auto form = ModalDriver::forForm<returns::frmReturn>([&](returns::frmReturn& f) {
        EXPECT_EQ(f.ReturnOrAdjustment, 1);
        number = returnOne(f, QStringLiteral("24000101"), true);
    });
    window->action(QStringLiteral("mnuPostInPatient"))->trigger();
    EXPECT_EQ(form.count(), 1);
    ASSERT_FALSE(number.isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(memoLines(number, QStringLiteral("24000101")), 1) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains(number));
}

TEST_F(ReturnsFromMainWindow, AnOutPatientsMedicineIsCorrectedOnAnAdjustmentSlip)
{
    QString number;
    auto form = ModalDriver::forForm<returns::frmReturnOP>([&](returns::frmReturnOP& f) {
        EXPECT_EQ(f.ReturnOrAdjustment, 2);
        number = returnOne(f, QStringLiteral("1002A"), false);
    });
    window->action(QStringLiteral("mnuAdjustmentOutPatient"))->trigger();
    EXPECT_EQ(form.count(), 1);
    ASSERT_FALSE(number.isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(memoLines(number, QStringLiteral("1002A")), 1) << boxes.prompts().join('|').toStdString();
}

} // namespace
