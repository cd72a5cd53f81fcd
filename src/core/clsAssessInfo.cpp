#include "core/clsAssessInfo.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/db/BoundList.h"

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

QHash<QString, QString> clsAssessInfo::GetGenerics(const QStringList& itemIds)
{
    QHash<QString, QString> names;
    QStringList codes;
    for (const QString& id : itemIds)
        codes << id.trimmed();
    for (const db::BoundPart& part : db::boundParts(codes)) {
        const db::Recordset rs = core::SQLConnection().execute(
            QStringLiteral("Select m.ItemID, g.GenericName From Inventory..tbInvMaster m "
                           "Left Join Inventory..tbInvGeneric g On g.GenericID = m.GenericID Where m.ItemID In (%1)")
                .arg(part.marks),
            part.values);
        for (long i = 0; i < rs.recordCount(); ++i)
            names.insert(core::field::textOr(rs.value(i, 0)).trimmed().toUpper(), core::field::textOr(rs.value(i, 1)));
    }
    return names;
}

} // namespace core
