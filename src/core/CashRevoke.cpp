#include "core/CashRevoke.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "hospital/components/DocumentKeys.h"
#include "platform/db/Connection.h"

namespace core {

namespace {

// The document's lines as they stand.
struct DocumentState {
    int lines = 0;
    int revoked = 0;
    int paid = 0; // paid and not revoked
    QString receipt;
};

DocumentState documentState(const QString& refNum)
{
    const db::Recordset rs = SQLConnection().execute(
        QStringLiteral("Select count(*) [Lines], sum(case when RecordStatus = 'R' then 1 else 0 end) [Revoked], "
                       "sum(case when isnull(RecordStatus, '') <> 'R' and ORNumber is not null then 1 else 0 end) "
                       "[Paid], max(ORNumber) [Receipt] From Billing..tbCashAssessment Where RefNum = ?"),
        {refNum});
    DocumentState s;
    if (!field::hasRow(rs))
        return s;
    s.lines = int(field::doubleOr(rs, QStringLiteral("Lines")));
    s.revoked = int(field::doubleOr(rs, QStringLiteral("Revoked")));
    s.paid = int(field::doubleOr(rs, QStringLiteral("Paid")));
    s.receipt = field::textOr(rs, QStringLiteral("Receipt")).trimmed();
    return s;
}

QString nothingRevoked(const QString& refNum, const QString& what, const DocumentState& s)
{
    QString why;
    if (s.lines == 0)
        why = QStringLiteral("%1 %2 is no longer in the list.").arg(what, refNum);
    else if (s.paid > 0)
        why = QStringLiteral("%1 %2 was paid meanwhile").arg(what, refNum)
            + (s.receipt.isEmpty() ? QString() : QStringLiteral(" (receipt %1)").arg(s.receipt))
            + QStringLiteral(", and a paid %1 stays as it is.").arg(what);
    else if (s.revoked == s.lines)
        why = QStringLiteral("%1 %2 was already revoked.").arg(what, refNum);
    else
        why = QStringLiteral("the database kept %1 %2 as it was.").arg(what, refNum);
    return QStringLiteral("Nothing was revoked: ") + why;
}

} // namespace

RevokeOutcome revokeCashDocument(const QString& refNum, const QString& what, bool paidLinesLeftAlone,
                                 const std::function<void()>& statement)
{
    const QString number = refNum.trimmed();
    db::SaveTransaction revoke(SQLConnection(), hospital::assessmentKey(number).savedAgainBy(
                                                    QStringLiteral("Revoke the %1 again.").arg(what)));
    const DocumentState before = documentState(number);
    RevokeOutcome outcome;
    if (before.paid > 0 && !paidLinesLeftAlone) {
        outcome.nothingWhy = nothingRevoked(number, what, before);
        return outcome;
    }
    statement();
    const DocumentState after = documentState(number);
    outcome.revoked = after.revoked - before.revoked;
    if (outcome.revoked <= 0) {
        outcome.revoked = 0;
        outcome.nothingWhy = nothingRevoked(number, what, after);
    }
    revoke.commit();
    return outcome;
}

} // namespace core
