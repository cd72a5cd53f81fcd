// Finding the person of an employee purchase: a visit typed, an employee
// registered from the employee list when the picker finds nobody, a master
// record taken even under an employee account.
#include "CompanyFixture.h"
#include "company/EmployeePatientLookup.h"
#include "company/clsEmployeeReg.h"
#include "company/frmEmployeeList.h"
#include "hospital/components/OPDList.h"
#include "hospital/components/PickerDialog.h"
#include "support/UserInput.h"

using namespace company;
using Outcome = entry::OutpatientLookup::Outcome;

namespace {

class EmployeePatientLookup : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        testsupport::attachComponent(gOPDPatient, sent_.connection());
        testsupport::attachComponent(gOPDListPrevious, sent_.connection());
        employeeRegistration().OPD_ID.clear();
    }

    // The out-patient picker chooses what `text` finds first, or is cancelled.
    static ModalDriver picker(const QString& text)
    {
        return ModalDriver::forName(QStringLiteral("frmOPDListPreviousPicker"), [text](QDialog&) {
            if (text.isEmpty())
                testsupport::pressEscape();
            else
                testsupport::chooseByKeys(text);
        });
    }

    // The employee list registers its first employee, or is closed.
    static ModalDriver employeeList(bool registers, QString* searched)
    {
        return ModalDriver::forForm<frmEmployeeList>([registers, searched](frmEmployeeList& list) {
            *searched = list.txtSearch->text();
            testsupport::clickOn(registers ? list.cmdRegister : list.cmdCancel);
        });
    }
};

TEST_F(EmployeePatientLookup, ATypedVisitIsTakenAsFound)
{
    const ModalDriver none = picker(QString()).optional(); // counted: none should open
    const entry::OutpatientLookup found = findEmployeePatient(QStringLiteral("1003B"));
    EXPECT_EQ(none.count(), 0);
    ASSERT_EQ(found.outcome, Outcome::Visit);
    EXPECT_EQ(found.visit.HospitalNumber, "H0002001");
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
}

TEST_F(EmployeePatientLookup, NobodyPickedOpensTheEmployeeListWhoseRegistrationIsTaken)
{
    QString searched;
    {
        const ModalDriver cancel = picker(QString());
        const ModalDriver list = employeeList(true, &searched);
        const entry::OutpatientLookup found = findEmployeePatient(QStringLiteral("NAVARRO"));
        EXPECT_EQ(list.count(), 1);
        ASSERT_EQ(found.outcome, Outcome::Visit);
        EXPECT_EQ(found.visit.OPDNumber, employeeRegistration().OPD_ID);
        EXPECT_EQ(found.visit.HospitalNumber, "H0002002");
    }
    EXPECT_EQ(searched, "NAVARRO");

    // Closed without registering: nothing chosen, nothing said.
    const ModalDriver cancel = picker(QString());
    const ModalDriver list = employeeList(false, &searched);
    EXPECT_EQ(findEmployeePatient(QStringLiteral("NOBODY")).outcome, Outcome::NothingChosen);
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
}

TEST_F(EmployeePatientLookup, AMasterRecordUnderAnEmployeeAccountIsTaken)
{
    const ModalDriver master = picker(QStringLiteral("H0002002"));
    const entry::OutpatientLookup found = findEmployeePatient(QStringLiteral("H0002002X"));
    ASSERT_EQ(found.outcome, Outcome::MasterRecord);
    EXPECT_EQ(found.master.hospitalNumber, "H0002002");
    EXPECT_EQ(found.master.accountCode.trimmed(), "E1002");
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
}

} // namespace
