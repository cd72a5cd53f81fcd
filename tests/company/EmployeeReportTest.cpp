// The employee medicine report dialog on the demo hospital: the account and
// business-class look-ups, the eight values handed to the template, and the
// report shown in the viewer.
#include "CompanyFixture.h"
#include "company/clsBusinessClass.h"
#include "company/frmEmployeeReport.h"
#include "hospital/components/PickerDialog.h"
#include "reports/frmReportViewer.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QTest>

using namespace company;

namespace {

class EmployeeReport : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // Two out-patient charges: one to the employee's account, one to a company's.
        hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Amount, "
                      "UserID, AccountNum, PatientType, LocationID) VALUES "
                      "('H0002001', '1003B', 'LOS50', '2024-07-03 09:00:00', 'C000001M', 2, 30, 'PH001', 'E1001', 'O', '20'), "
                      "('H0001006', '1001A', 'PAR500', '2024-07-03 09:30:00', 'C000002M', 5, 15, 'PH001', '3001', 'O', '20')");
    }

    frmEmployeeReport& open()
    {
        frmEmployeeReport& f = ui::defaultForm<frmEmployeeReport>();
        testsupport::showForInput(f);
        return f;
    }
};

TEST_F(EmployeeReport, OneAccountsChargesInTheViewer)
{
    frmEmployeeReport& f = open();
    EXPECT_EQ(f.dtpBeginningDate->value().date(), QDate(2024, 7, 3));
    EXPECT_EQ(f.dtpBeginningDate->maxDate(), QDate(2024, 7, 3));
    EXPECT_TRUE(f.optInPatient->isChecked());
    EXPECT_FALSE(f.txtAccount[3]->isEnabled());

    f.txtAccount[0]->setText(QStringLiteral("E1001"));
    f.validateAccount();
    EXPECT_EQ(f.txtAccount[1]->text(), " DELA ROSA, CARLO (Employee)");
    testsupport::clickOn(f.optOutPatient);
    const frmEmployeeReport::ReportRequest r = f.request();
    EXPECT_EQ(r.templateName, "EmployeeMed_Summary.rpt");
    EXPECT_EQ(r.values, (QVariantList{"E1001", "Mabini Avenue, San Isidro, Laguna", "DELA ROSA, CARLO (EMPLOYEE)", "",
                                      "07/03/2024", "07/03/2024", "O", ""}));

    QString shown;
    QString caption;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>([&](reports::frmReportViewer& v) {
        shown = v.viewer()->document().text();
        caption = v.window()->windowTitle();
    });
    testsupport::clickOn(f.optOptions[0]); // "&OK"
    ASSERT_EQ(viewer.count(), 1);
    EXPECT_TRUE(shown.contains("Losartan")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Paracetamol")) << shown.toStdString();
    EXPECT_TRUE(f.isLoaded()); // stays open for the next report
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
    f.unload();
}

// As the pharmacist asks for it from the report menu: the account typed and
// Enter, out-patients clicked, OK. The report is headed by the hospital's
// name and address; the viewer's window carries the report's caption.
TEST_F(EmployeeReport, TheReportAskedForWithKeysIsHeadedByTheHospital)
{
    gHospitalName = QStringLiteral("San Isidro General Hospital");
    frmEmployeeReport& f = ui::defaultForm<frmEmployeeReport>();
    testsupport::showForInput(f);
    testsupport::clickOn(f.txtAccount[0]);
    testsupport::typeKeys(QStringLiteral("e1001"));
    testsupport::pressEnter();
    EXPECT_EQ(f.txtAccount[1]->text(), " DELA ROSA, CARLO (Employee)");
    testsupport::clickOn(f.optOutPatient);

    QStringList heading;
    QString caption;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>([&](reports::frmReportViewer& v) {
        heading = v.viewer()->document().text().split(QLatin1Char('\n')).mid(0, 3);
        caption = v.window()->windowTitle();
    });
    testsupport::clickOn(f.optOptions[0]);
    ASSERT_EQ(viewer.count(), 1);
    EXPECT_EQ(heading.join(QStringLiteral(" | ")).toStdString(),
              "San Isidro General Hospital | Mabini Avenue, San Isidro, Laguna | EMPLOYEE MEDICINES SUMMARY");
    EXPECT_EQ(caption, "Employee Medicines");
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
    f.unload();
}

TEST_F(EmployeeReport, TheKeyboardAloneGoesFromTheDatesToTheCompanyAndTheReport)
{
    using namespace testsupport;
    frmEmployeeReport& f = ui::defaultForm<frmEmployeeReport>();
    showForInput(f);
    ASSERT_EQ(focusedWidget(), f.dtpBeginningDate.data());
    typeKeys(QStringLiteral("06012024"));
    pressEnter();
    ASSERT_EQ(focusedWidget(), f.dtpEndDate.data()) << "Enter moves on from the date";
    pressTab();
    ASSERT_EQ(focusedWidget(), f.txtAccount[0]) << "Tab leaves the picker, not only its month";
    typeKeys(QStringLiteral("e1001"));
    pressEnter();
    EXPECT_EQ(f.txtAccount[1]->text(), " DELA ROSA, CARLO (Employee)");
    EXPECT_NE(focusedWidget(), f.txtAccount[0]);

    auto viewer = ModalDriver::forForm<reports::frmReportViewer>([](reports::frmReportViewer&) {});
    pressAccelerator('o');
    EXPECT_EQ(viewer.count(), 1);
    const frmEmployeeReport::ReportRequest r = f.request();
    EXPECT_EQ(r.values.value(0).toString(), "E1001");
    EXPECT_EQ(r.values.value(4).toString(), "06/01/2024");
    EXPECT_EQ(r.values.value(5).toString(), "07/03/2024");
    activate(f.window()); // the viewer closed: the desktop makes the dialog active again
    pressEscape();
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(EmployeeReport, AnEmptyOrUnknownAccountGoesThroughThePicker)
{
    frmEmployeeReport& f = open();
    {
        auto cancel = ModalDriver::forName(QStringLiteral("clsCompanyList"), [](QDialog& d) { d.reject(); });
        f.txtAccount[1]->setText(QStringLiteral(" old name"));
        f.validateAccount();
        EXPECT_EQ(cancel.count(), 1);
    }
    EXPECT_TRUE(f.txtAccount[0]->text().isEmpty());
    EXPECT_TRUE(f.txtAccount[1]->text().isEmpty());
    EXPECT_TRUE(boxes_.boxes().isEmpty());
    // Not an ordinary account: the picker finds nothing to offer either.
    {
        auto cancel = ModalDriver::forName(QStringLiteral("clsCompanyList"), [](QDialog& d) { d.reject(); });
        f.txtAccount[0]->setText(QStringLiteral("FB1001"));
        f.validateAccount();
    }
    EXPECT_TRUE(f.txtAccount[0]->text().isEmpty());
    f.unload();
}

TEST_F(EmployeeReport, ByBusinessClassPassesNoAccountAndTheClass)
{
    frmEmployeeReport& f = open();
    f.txtAccount[0]->setText(QStringLiteral("E1001"));
    f.chkBC->setChecked(true);
    f.chkBC_Click();
    EXPECT_TRUE(f.txtAccount[0]->text().isEmpty());
    EXPECT_FALSE(f.txtAccount[0]->isEnabled());
    EXPECT_TRUE(f.txtAccount[3]->isEnabled());

    f.txtAccount[3]->setText(QStringLiteral("02")); // not a medicine class
    f.validateBusinessClass();
    EXPECT_EQ(boxes_.last().prompt, "Business Class doesn't exists.");
    EXPECT_EQ(boxes_.last().title, "MESSAGE");
    EXPECT_EQ(f.txtAccount[3]->text(), "02");

    f.txtAccount[3]->setText(QStringLiteral("PHARMA")); // by description: one match is taken at once
    f.validateBusinessClass();
    EXPECT_EQ(f.txtAccount[3]->text(), "01");
    EXPECT_EQ(f.txtAccount[2]->text(), "Pharmaceuticals");

    testsupport::clickOn(f.optAll);
    const frmEmployeeReport::ReportRequest r = f.request();
    EXPECT_EQ(r.templateName, "EmployeeMedBC_Summary.rpt");
    EXPECT_EQ(r.values.value(0).toString(), "");
    EXPECT_EQ(r.values.value(6).toString(), "A");
    EXPECT_EQ(r.values.value(7).toString(), "01");

    QString shown;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>(
        [&](reports::frmReportViewer& v) { shown = v.viewer()->document().text(); });
    testsupport::clickOn(f.optOptions[0]); // "&OK"
    EXPECT_TRUE(shown.contains("DELA ROSA, CARLO (Employee)")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Luzon Power")) << shown.toStdString();
    f.unload();
}

TEST_F(EmployeeReport, ABusinessClassRecordLoadsOnlyMedicineClasses)
{
    clsBusinessClass bc;
    EXPECT_TRUE(bc.LoadBusinessClass(QStringLiteral("03")));
    EXPECT_EQ(bc.Description, "Medical Devices");
    EXPECT_TRUE(bc.LoadBusinessClass(QStringLiteral("03"))); // the one held: no query
    EXPECT_FALSE(bc.LoadBusinessClass(QStringLiteral("02")));
    EXPECT_TRUE(bc.Code.isEmpty());
    EXPECT_TRUE(bc.LoadBusinessClass(QString()));
}

// The account left for Cancel (which does not check it) is checked before OK
// acts: the report comes with the company the dialog shows.
TEST_F(EmployeeReport, AnAccountLeftForCancelIsCheckedBeforeOKActs)
{
    frmEmployeeReport& f = ui::defaultForm<frmEmployeeReport>();
    testsupport::showForInput(f);
    testsupport::clickOn(f.txtAccount[0]);
    testsupport::typeKeys(QStringLiteral("e1001"));
    auto* cancel = f.optOptions[1];
    QTest::mousePress(cancel, Qt::LeftButton);
    QTest::mouseRelease(cancel, Qt::LeftButton, {}, QPoint(-30, -30)); // let go beside it: no click
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.txtAccount[1]->text(), QString());

    QString shownBeside;
    auto viewer = ModalDriver::forForm<reports::frmReportViewer>(
        [&](reports::frmReportViewer&) { shownBeside = f.txtAccount[1]->text(); });
    testsupport::clickOn(f.optOptions[0]);
    ASSERT_EQ(viewer.count(), 1);
    EXPECT_EQ(shownBeside, " DELA ROSA, CARLO (Employee)");
}

} // namespace
