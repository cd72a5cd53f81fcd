#include "core/clsAssessInfo.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"

namespace core {

namespace {

db::Recordset cashAssessmentInfo(int option1, int option2, const QString& search)
{
    return core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_CashAssessmentInfo ?, ?, ?"),
                                         {QString::number(option1), QString::number(option2), search});
}

std::optional<db::Recordset> rowsOrNothing(db::Recordset rs)
{
    if (!core::field::hasRow(rs))
        return std::nullopt;
    return rs;
}

} // namespace

clsAssessInfo& gAssessInfo()
{
    static clsAssessInfo instance;
    return instance;
}

bool clsAssessInfo::PatientInformationFound(int Option1, int Option2, const QString& Search)
{
    db::Recordset rs = cashAssessmentInfo(Option1, Option2, Search);
    if (!core::field::hasRow(rs))
        return false;
    rs.moveFirst();
    const auto text = [&rs](const char* name) { return core::field::textOr(rs, QString::fromLatin1(name)); };
    IDnumber = text("IDNum");
    HospNumber = text("HospNum");
    FirstName = text("FirstName");
    LastName = text("LastName");
    MiddleName = text("MiddleName");
    return true;
}

std::optional<db::Recordset> clsAssessInfo::PatientList(int Option1, int Option2, const QString& Search)
{
    return rowsOrNothing(cashAssessmentInfo(Option1, Option2, Search));
}

std::optional<db::Recordset> clsAssessInfo::PatientListCashReturn(const QString& Search)
{
    return rowsOrNothing(core::SQLConnection().execute(
        QStringLiteral("Inventory..Pharma_SearchCashTransbyName ?, 'PH'"), {Search}));
}

QString clsAssessInfo::GetGeneric(const QString& ItemID)
{
    const db::Recordset rs =
        core::SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_GetGeneric ?"), {ItemID});
    return core::field::hasRow(rs) ? core::field::textOr(rs, QStringLiteral("Generic")) : QString();
}

} // namespace core
