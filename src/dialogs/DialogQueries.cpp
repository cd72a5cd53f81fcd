#include "dialogs/DialogQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/db/LikePattern.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Text.h"

namespace dialogs::queries {

namespace {

// frmLookup's types.
constexpr int kCardType = 1;
constexpr int kCardNumber = 2;
constexpr int kBusinessClass = 3;

struct Query {
    QString sql;
    QVariantList params;
};

// The statement of a search. Card types are searched by code when the whole
// text is numeric; cards and business classes when its first two characters
// are. A search by name matches names beginning with the text.
Query queryFor(int type, const QString& text)
{
    const QString t = vb::ucase(vb::trim(text));
    const QString cardHolder = QStringLiteral(
        "isnull(LastName, '') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName,'')");
    switch (type) {
    case kCardType: {
        const bool byCode = vb::isNumeric(text);
        return {QStringLiteral("Select DISTINCT CardTypeName as CardTypeName,CardTypeID As Code From "
                               "Inventory..tbPharmaCardType  Where %1 and Status = 'A' ORDER by CardTypeName")
                    .arg(byCode ? QStringLiteral("CardTypeID = ?") : QStringLiteral("CardTypeName Like ?")),
                {byCode ? t : db::likeBeginsWith(t)}};
    }
    case kCardNumber: {
        const bool byCode = vb::isNumeric(vb::left(text, 2));
        return {QStringLiteral("Select DISTINCT %1 as [CardHolder Name] , CardNum as Code, isnull(CardTypeID,'') "
                               "as CardTypeID  From Inventory..tbPharmaCardMaster  Where %2 Order by %1")
                    .arg(cardHolder, byCode ? QStringLiteral("CardNum = ?") : QStringLiteral("LastName Like ?")),
                {byCode ? t : db::likeBeginsWith(t)}};
    }
    case kBusinessClass: {
        // The medicine filter applies only to the search by description.
        const bool byCode = vb::isNumeric(vb::left(text, 2));
        return {byCode ? QStringLiteral("Select Description, Code from Build_File..tbcoBusinessClass Where Code = ? "
                                        "Order by Description")
                       : QStringLiteral("Select Description, Code from Build_File..tbcoBusinessClass Where "
                                        "isMedicine = 1 and Description Like ? Order by Description"),
                {byCode ? t : db::likeBeginsWith(t)}};
    }
    default:
        throw vb::runtimeError(vb::err::InvalidProcedureCall);
    }
}

} // namespace

bool isSupervisorPassword(const QString& employeeId, const QString& cipher)
{
    return core::field::hasRow(core::SQLConnection().execute(
        QStringLiteral("Select EmployeeId, Password from password..tbpasswordmain where departmentid in ('15','00') "
                       "and Right_Code1 = 'A' and Right_Code2 = 'S' and Employeeid = ? and Password = ?"),
        {employeeId, cipher}));
}

db::Recordset lookupRows(int lookupType, const QString& text)
{
    const Query q = queryFor(lookupType, text);
    return core::SQLConnection().execute(q.sql, q.params);
}

} // namespace dialogs::queries
