// The company statements against the demo hospital, and an employee's
// registration as a new out-patient: committed whole, or nothing kept.
#include "CompanyFixture.h"
#include "company/CompanyQueries.h"
#include "company/clsEmployeeReg.h"
#include "company/frmEmployeeList.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "support/UserInput.h"

#include <QApplication>

using namespace company;

namespace {

class EmployeeRegistration : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        employeeRegistration().OPD_ID.clear();
    }

    qint64 visitsOf(const QString& hospitalNumber) const
    {
        return scalar("SELECT count(*) FROM Patient_Data.tbOutPatient WHERE HospNum = ?", {hospitalNumber}).toLongLong();
    }
};

TEST_F(EmployeeRegistration, EmployeesAndTheirAccountsAreFoundByNameAndKind)
{
    const QVector<EmployeeRow> found = searchEmployees(QStringLiteral("nav"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].hospitalNumber, "H0002002");
    EXPECT_EQ(found[0].lastName, "NAVARRO");
    EXPECT_EQ(found[0].account, "E1002");
    EXPECT_TRUE(searchEmployees(QStringLiteral("%")).isEmpty()); // a wildcard is a plain character
    EXPECT_TRUE(searchEmployees(QStringLiteral("CRUZ")).isEmpty()); // a company patient is no employee

    EXPECT_EQ(accountOfKind(QStringLiteral(" E1001 "), QStringLiteral("Y")), QString("E1001"));
    EXPECT_FALSE(accountOfKind(QStringLiteral("FB1001"), QStringLiteral("Y")));
    EXPECT_EQ(accountOfKind(QStringLiteral("FB1001"), QStringLiteral("FB")), QString("FB1001"));
    EXPECT_TRUE(isValidAccount(QStringLiteral("E1002"), QStringLiteral("S")));
    EXPECT_FALSE(isValidAccount(QStringLiteral("1001"), QStringLiteral("S")));
}

TEST_F(EmployeeRegistration, ACompanyMedicineRecordKeepsPriceMarkUpAndListCost)
{
    const auto m = [](double x) { return vb::Money::fromDouble(x); };
    insertCompanyMeds({"0000009", "H0001001", "24000101", "LOS50", m(15), 3, m(45), 20, m(12.5)});
    const db::Recordset rs = hospital_.sql(
        "SELECT ChargeSlip, IdNum, ItemID, UnitPrice, Quantity, Amount, MarkUp, ListCost FROM Inventory.tbPharmaCompanyMeds");
    ASSERT_EQ(rs.recordCount(), 1);
    const QVector<QVariant> row = rs.rows().first();
    EXPECT_EQ(row[0].toString(), "0000009");
    EXPECT_EQ(row[1].toString(), "24000101");
    EXPECT_EQ(row[2].toString(), "LOS50");
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 15);
    EXPECT_DOUBLE_EQ(row[4].toDouble(), 3);
    EXPECT_DOUBLE_EQ(row[5].toDouble(), 45);
    EXPECT_DOUBLE_EQ(row[6].toDouble(), 20);
    EXPECT_DOUBLE_EQ(row[7].toDouble(), 12.5);
}

TEST_F(EmployeeRegistration, ANewVisitUnderTheEmployeeAccount)
{
    clsEmployeeReg& reg = employeeRegistration();
    ASSERT_TRUE(reg.SaveData(QStringLiteral(" H0002002 "), QStringLiteral("E1002"), QStringLiteral("C")));
    ASSERT_TRUE(reg.OPD_ID.endsWith('B'));
    const db::Recordset rs = hospital_.sql(
        "SELECT HospNum, AccountNum, PatientType, UserID, AdmDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?",
        {reg.OPD_ID});
    ASSERT_EQ(rs.recordCount(), 1);
    const QVector<QVariant> row = rs.rows().first();
    EXPECT_EQ(row[0].toString(), "H0002002");
    EXPECT_EQ(row[1].toString(), "E1002");
    EXPECT_EQ(row[2].toString(), "C");
    EXPECT_EQ(row[3].toString(), "PH001");
    EXPECT_EQ(row[4].toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(10, 15)));

    const QString first = reg.OPD_ID;
    ASSERT_TRUE(reg.SaveData(QStringLiteral("H0002002"), QStringLiteral("E1002"), QStringLiteral("C")));
    EXPECT_NE(reg.OPD_ID, first); // every registration takes its own number
}

TEST_F(EmployeeRegistration, AFailedRegistrationKeepsNothingAndLeavesNoTransactionOpen)
{
    hospital_.sql("CREATE TRIGGER Patient_Data.refuseVisits BEFORE INSERT ON tbOutPatient "
                  "BEGIN SELECT RAISE(ABORT, 'the visit table is locked'); END");
    const qint64 before = visitsOf("H0002002");
    EXPECT_THROW(employeeRegistration().SaveData("H0002002", "E1002", "C"), vb::AppError);
    EXPECT_EQ(core::SQLConnection().transactionDepth(), 0);
    EXPECT_EQ(visitsOf("H0002002"), before);
    EXPECT_TRUE(employeeRegistration().OPD_ID.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(EmployeeRegistrationText, ToStringWritesNumbersPlainly)
{
    EXPECT_EQ(clsEmployeeReg::ToString(QVariant()), "");
    EXPECT_EQ(clsEmployeeReg::ToString(QStringLiteral("  ")), "");
    EXPECT_EQ(clsEmployeeReg::ToString(12345.0), "12345");
    EXPECT_EQ(clsEmployeeReg::ToString(QStringLiteral("007")), "7");
    EXPECT_EQ(clsEmployeeReg::ToString(QStringLiteral("abc")), "abc");
}

TEST_F(EmployeeRegistration, TheListRegistersTheHighlightedEmployee)
{
    frmEmployeeList& list = ui::defaultForm<frmEmployeeList>();
    list.search = QStringLiteral("NAVARRO");
    testsupport::showForInput(list);
    EXPECT_EQ(list.txtSearch->text(), "NAVARRO");
    ASSERT_EQ(list.flexMSHList->textMatrix(1, 0), "H0002002");
    EXPECT_EQ(list.flexMSHList->textMatrix(1, 4), "E1002");

    testsupport::clickOn(list.cmdRegister);
    EXPECT_FALSE(list.isLoaded());
    const QString visit = employeeRegistration().OPD_ID;
    ASSERT_FALSE(visit.isEmpty());
    EXPECT_EQ(scalar("SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?", {visit}).toString(), "H0002002");
    EXPECT_TRUE(boxes_.boxes().isEmpty());

    // Shown again: no registration yet in this showing; a text that finds
    // nobody keeps the rows; OK notes the account without registering.
    list.search.clear();
    testsupport::showForInput(list);
    EXPECT_TRUE(employeeRegistration().OPD_ID.isEmpty());
    testsupport::retype(list.txtSearch, QStringLiteral("NAV"));
    testsupport::typeKeys(QStringLiteral("X"));
    EXPECT_EQ(list.flexMSHList->textMatrix(1, 0), "H0002002");
    testsupport::clickOn(list.cmdOK);
    EXPECT_EQ(list.CompanyID, "E1002");
    EXPECT_TRUE(employeeRegistration().OPD_ID.isEmpty());
}

// Enter on the list, or a double-click on a row, registers the employee of
// that row as Register does; OK's account is not taken.
TEST_F(EmployeeRegistration, EnterOrADoubleClickOnTheListRegisters)
{
    frmEmployeeList& list = ui::defaultForm<frmEmployeeList>();
    testsupport::showForInput(list);
    testsupport::typeKeys(QStringLiteral("nav"));
    testsupport::pressKey(Qt::Key_Down);
    ASSERT_EQ(testsupport::focusedWidget(), list.flexMSHList.data());
    testsupport::pressEnter();
    EXPECT_FALSE(list.isLoaded());
    EXPECT_TRUE(list.CompanyID.isEmpty());
    const QString typed = employeeRegistration().OPD_ID;
    EXPECT_EQ(scalar("SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?", {typed}).toString(), "H0002002");

    testsupport::showForInput(list);
    ASSERT_EQ(list.flexMSHList->textMatrix(1, 0), "H0002001");
    testsupport::doubleClickCell(list.flexMSHList, 1, 1);
    EXPECT_FALSE(list.isLoaded());
    const QString clicked = employeeRegistration().OPD_ID;
    EXPECT_EQ(scalar("SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?", {clicked}).toString(), "H0002001");
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
}

TEST_F(EmployeeRegistration, RegisterWithoutAnEmployeeRowIsRefused)
{
    frmEmployeeList& list = ui::defaultForm<frmEmployeeList>();
    list.search = QStringLiteral("NOBODY");
    testsupport::showForInput(list);
    const qint64 before = scalar("SELECT count(*) FROM Patient_Data.tbOutPatient").toLongLong();
    testsupport::clickOn(list.cmdRegister);
    EXPECT_EQ(boxes_.last().prompt, "Account Not Valid, Employee doesnt have Advances Account");
    EXPECT_EQ(boxes_.last().title, "MESSAGE");
    EXPECT_FALSE(list.isLoaded());
    EXPECT_TRUE(employeeRegistration().OPD_ID.isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM Patient_Data.tbOutPatient").toLongLong(), before);
}

TEST_F(EmployeeRegistration, TheListReportsAFailedRegistrationAndStaysOpen)
{
    hospital_.sql("CREATE TRIGGER Patient_Data.refuseVisits BEFORE INSERT ON tbOutPatient "
                  "BEGIN SELECT RAISE(ABORT, 'the visit table is locked'); END");
    frmEmployeeList& list = ui::defaultForm<frmEmployeeList>();
    list.search = QStringLiteral("NAVARRO");
    testsupport::showForInput(list);
    testsupport::clickOn(list.cmdRegister);
    EXPECT_TRUE(boxes_.last().prompt.startsWith("The employee could not be registered")) << boxes_.last().prompt.toStdString();
    EXPECT_TRUE(list.isLoaded());
    EXPECT_TRUE(employeeRegistration().OPD_ID.isEmpty());
    EXPECT_EQ(core::SQLConnection().transactionDepth(), 0);
    list.unload();
}

} // namespace
