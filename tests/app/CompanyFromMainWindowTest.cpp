// From the main window as a pharmacist works: a demo company patient's
// medicines posted at a mark-up and their slip printed, a demo employee's
// medicines charged to the employee's account, and the employee medicine
// report of the demo employees shown.
#include "company/frmEmployee.h"
#include "company/frmEmployeeReport.h"
#include "company/frmEntryMarkup.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "reports/frmReportViewer.h"
#include "shell/MainWindowFixture.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>

namespace {

class CompanyFromMainWindow : public MainWindowFixture {
protected:
    void siteSettings() override { gCompanyMarkup = true; }

    void loadDemo()
    {
        load({});
        showWindowForInput();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gHostID = QStringLiteral("WS01");
    }

    // A click on the cell, the text typed over what it holds, and Enter.
    template <class Form>
    static void commit(Form& f, int row, int col, const QString& text)
    {
        testsupport::activate(f.window()); // after a picker
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
    }
};

TEST_F(CompanyFromMainWindow, ACompanyPatientsMedicinesArePostedAtTheMarkUpAndPrinted)
{
    loadDemo();
    RecordingPrintSink printer;
    // A code that is not a number is looked up by name in the drug picker.
    auto picker = ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog&) {
        testsupport::chooseByKeys(QStringLiteral("Losartan"));
    });
    auto form = ModalDriver::forForm<company::frmEntryMarkup>([&](company::frmEntryMarkup& f) {
        testsupport::activate(f.window());
        testsupport::retype(f.txtFind, QStringLiteral("24000101")); // CRUZ, JUAN, whose company pays
        testsupport::pressEnter();
        testsupport::retype(f.txtMarkUp, QStringLiteral("20"));
        commit(f, 1, 1, QStringLiteral("LOS50"));
        commit(f, 1, 3, QStringLiteral("OD"));
        commit(f, 1, 4, QStringLiteral("10"));
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, 6), "72.00"); // list cost 6.00 + 20 %, ten tablets
        testsupport::clickOn(f.cmdPrintSave);
    });
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuCompanyMeds")));
    EXPECT_EQ(form.count(), 1);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(hospital_->scalar("SELECT count(*) FROM Inventory.tbPharmaCompanyMeds WHERE IdNum = '24000101' "
                              "AND ItemID = 'LOS50' AND MarkUp = 20 AND Amount = 72")
                  .toInt(),
              1);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("CRUZ, JUAN")) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains("Losartan")) << printer.jobs[0].text().toStdString();
}

TEST_F(CompanyFromMainWindow, ADemoEmployeesMedicinesAreChargedToTheEmployeesAccountAndPrinted)
{
    loadDemo();
    RecordingPrintSink printer;
    auto accounts = ModalDriver::forName(QStringLiteral("clsCompanyList"), [](QDialog&) {
        testsupport::chooseByKeys(QStringLiteral("DELA ROSA"));
    });
    auto drugs = ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog&) {
        testsupport::chooseByKeys(QStringLiteral("Metformin"));
    });
    auto form = ModalDriver::forForm<company::frmEmployee>([&](company::frmEmployee& f) {
        testsupport::activate(f.window());
        EXPECT_EQ(testsupport::focusedWidget(), f.txtHospNum.data());
        testsupport::typeKeys(QStringLiteral("1003B")); // DELA ROSA, CARLO, an employee with a visit today
        boxes.answer(vb::vbNo);                         // not a fringe benefit: the employee's own account
        testsupport::pressEnter();
        EXPECT_EQ(f.txtAcctNum->text(), "E1001");
        commit(f, 1, 1, QStringLiteral("MET"));
        commit(f, 1, 3, QStringLiteral("BID"));
        commit(f, 1, 4, QStringLiteral("10"));
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, 6), "45.00"); // the fixed employee price, 4.50
        testsupport::clickOn(f.cmdPrintSave);
    });
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuEmployeesMeds")));
    EXPECT_EQ(form.count(), 1);
    EXPECT_EQ(accounts.count(), 1);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Is this a fringe benefit?")});
    EXPECT_EQ(hospital_->scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = '1003B' "
                              "AND ItemID = 'MET500' AND AccountNum = 'E1001' AND Amount = 45")
                  .toInt(),
              1);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("DELA ROSA, CARLO")) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains("(E1001)")) << printer.jobs[0].text().toStdString();
}

TEST_F(CompanyFromMainWindow, TheEmployeeMedicineReportOfADemoEmployee)
{
    loadDemo();
    hospital_->sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Amount, "
                 "UserID, AccountNum, PatientType, LocationID) VALUES "
                 "('H0002001', '1003B', 'OME20', '2024-07-03 09:00:00', 'C000001M', 2, 28, 'PH001', 'E1001', 'O', '20')");
    QString shown;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>(
        [&](reports::frmReportViewer& v) { shown = v.viewer()->document().text(); });
    auto dialog = ModalDriver::forForm<company::frmEmployeeReport>([&](company::frmEmployeeReport& f) {
        testsupport::retype(f.txtAccount[0], QStringLiteral("E1001"));
        testsupport::clickOn(f.cmdFind);
        testsupport::clickOn(f.optAll);
        testsupport::clickOn(f.optOptions[0]); // "&OK"
    });
    showWindowForInput();
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuEmployeeMedicines")));
    EXPECT_EQ(dialog.count(), 1);
    ASSERT_EQ(viewer.count(), 1);
    EXPECT_TRUE(shown.contains("DELA ROSA, CARLO")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Omeprazole")) << shown.toStdString();
}

} // namespace
