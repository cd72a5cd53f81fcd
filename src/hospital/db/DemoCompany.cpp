#include "hospital/db/DemoCompany.h"

namespace hospital {

void loadCompanyDemo(HospitalData& h, const SqlRunner& sql, const QDateTime& now)
{
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    h.company("E1001", "DELA ROSA, CARLO (Employee)", "S", 5000, false);
    h.company("E1002", "NAVARRO, GRACE (Employee)", "S", 2000, false);
    h.company("FB1001", "Employee Fringe Benefits", "S", 3000, false);
    sql("UPDATE Build_File.tbCoCompany SET CompanyKind = 'FB' WHERE AccountNum = 'FB1001'", {});
    sql("UPDATE Build_File.tbCoCompany SET DateEmployed = ?1 WHERE AccountNum IN ('E1001', 'E1002', 'FB1001')",
        {now.date().addYears(-6).toString(QStringLiteral("yyyy-MM-dd"))});

    // A registered visit of today for the first employee; the second has none.
    h.patient({"1003B", "H0002001", "DELA ROSA", "CARLO", "MENDEZ", "M", "1988-04-17", true, today + " 07:40:00", "",
               "OPD", "D001", "E1001"});
    sql("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, AccountNum) "
        "VALUES ('H0002002', 'NAVARRO', 'GRACE', 'SY', 'F', '1992-10-03', 'E1002')",
        {});
    // One item sold to employees at a fixed price.
    sql("UPDATE Inventory.tbInvMaster SET FixedEmp = 4.50 WHERE ItemID = 'MET500'", {});
}

} // namespace hospital
