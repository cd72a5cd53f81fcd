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
        showWindowForInput();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHostID = QStringLiteral("WS01");
    }

    // Looks the patient up, picks the first medicine the picker offers,
    // returns one of it and saves (Print/Save prints the slip). The number
    // the document was saved under, "" when it was not.
    // The number typed where the form opens, and Enter; the first line the
    // picker of issued medicines lists clicked and taken with Enter.
    static QString returnOne(returns::frmReturn& f, const QString& patient, bool print)
    {
        using namespace testsupport;
        activate(f.window());
        EXPECT_EQ(focusedWidget(), f.txtFind.data());
        typeKeys(patient);
        pressEnter();
        if (!f.patient().loaded)
            return {};
        activate(f.window());
        ModalDriver picker = ModalDriver::forName(QStringLiteral("clsIssuedMedicines"), [](QDialog& d) {
            QTableWidget* list = static_cast<hospital::PickerDialog&>(d).resultGrid();
            clickAt(list->viewport(), list->visualItemRect(list->item(0, 0)).center());
            pressEnter();
        });
        clickCell(f.flexMSEntry, 1, 1);
        clickOn(f.cmdEntry);
        EXPECT_EQ(picker.count(), 1);
        activate(f.window());
        typeIntoCell(f.flexMSEntry, f.txtEntry.data(), 1, 4, QStringLiteral("1"));
        const QString number = f.lblPatInfo[f.kind().documentLabel]->text().trimmed();
        retype(f.txtDocCode, QStringLiteral("D001"));
        retype(f.txtRemarks, QStringLiteral("returned unopened"));
        clickOn(print ? f.cmdPrintSave : f.cmdSave);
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
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuPostInPatient")));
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
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuAdjustmentOutPatient")));
    EXPECT_EQ(form.count(), 1);
    ASSERT_FALSE(number.isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(memoLines(number, QStringLiteral("1002A")), 1) << boxes.prompts().join('|').toStdString();
}

} // namespace
