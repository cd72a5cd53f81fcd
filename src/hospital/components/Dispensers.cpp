#include "hospital/components/Dispensers.h"

#include "hospital/components/ComponentSql.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/components/RecordValues.h"
#include "platform/db/LikePattern.h"

namespace hospital {

namespace {
// Active employees of the pharmacy (a NULL status counts as active).
const char* const kDispensers = "From password..tbPasswordMaster m "
                                "Where m.departmentid = ? And isnull(m.Status, 'A') = 'A' ";
} // namespace

bool Dispensers::search(const QString& code)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return false;
    db::Recordset rs = connection().execute(
        QStringLiteral("Select m.EmployeeID, m.LastName, m.FirstName, m.MiddleName %1And m.EmployeeID = ?")
            .arg(QLatin1String(kDispensers)),
        {kPharmacyDepartment, key});
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    using namespace values;
    code_ = text(rs, QStringLiteral("EmployeeID"));
    name_ = personName(text(rs, QStringLiteral("LastName")), text(rs, QStringLiteral("FirstName")),
                       text(rs, QStringLiteral("MiddleName")));
    return true;
}

QString DispenserList::ShowList(const QString& text)
{
    auto session = sharedConnection();
    connection(); // raises when not connected
    PickerSpec spec;
    spec.objectName = QStringLiteral("frmDispenserList");
    spec.searchLength = 60; // LastName and FirstName
    spec.title = QStringLiteral("Dispensers");
    spec.prompt = QStringLiteral("Code or name:");
    spec.columns = {{QStringLiteral("Code"), QStringLiteral("Code"), 90},
                    {QStringLiteral("Name"), QStringLiteral("Name"), 300}};
    spec.keyField = QStringLiteral("Code");
    spec.search = [session](const QString& typed) {
        const QString like = db::likeBeginsWith(typed.trimmed());
        return session->execute(
            QStringLiteral("Select top 200 m.EmployeeID [Code], %2 [Name] %1"
                           "And (m.EmployeeID Like ? Or m.LastName Like ? Or m.FirstName Like ?) "
                           "Order By m.LastName, m.FirstName, m.EmployeeID")
                .arg(QLatin1String(kDispensers), sql::personName(QStringLiteral("m"))),
            {kPharmacyDepartment, like, like, like});
    };
    return runPicker(spec, text.trimmed()).key;
}

} // namespace hospital
