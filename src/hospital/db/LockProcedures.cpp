// The server's application locks, as the program's saves take them: one
// lock a document, held by the save's transaction until it ends. Here every
// transaction already holds the database's one writer from its start, so no
// other workstation's transaction runs while a lock is held: a lock asked
// inside a transaction is granted at once, and a second workstation waits
// at its own transaction's start (a crashed holder's file locks go with its
// process). What the procedures answer is the server's: the return codes,
// and -999 for a call the server would refuse.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

constexpr int kGranted = 0;
constexpr int kCallError = -999;

bool oneOf(const QString& value, std::initializer_list<const char*> allowed)
{
    for (const char* a : allowed)
        if (value.compare(QLatin1String(a), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The locks of the caller's transaction; nullptr when the call cannot take
// one: a lock owned by a transaction outside any, or one owned by the
// session, which this database holds for no longer than a transaction.
QHash<QString, int>* heldBy(db::ProcedureContext& ctx, const QString& owner)
{
    if (owner.compare(QLatin1String("Transaction"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return ctx.transactionLocks();
}

} // namespace

void registerLockProcedures()
{
    add("Inventory..sp_getapplock",
        {{"@Resource", std::nullopt, false, QStringLiteral("varchar(255)")},
         {"@LockMode", std::nullopt, false, QStringLiteral("varchar(32)")},
         {"@LockOwner", QVariant(QStringLiteral("Transaction")), false, QStringLiteral("varchar(32)")},
         {"@LockTimeout", QVariant(-1), false, QStringLiteral("int")},
         {"@DbPrincipal", QVariant(QStringLiteral("public")), false, QStringLiteral("varchar(128)")}},
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            const QString resource = c.text(QStringLiteral("@Resource"));
            const QString mode = c.text(QStringLiteral("@LockMode"));
            QHash<QString, int>* held = heldBy(ctx, c.text(QStringLiteral("@LockOwner")));
            const QVariant timeout = c.arg(QStringLiteral("@LockTimeout"));
            if (resource.isEmpty() || !held || (!timeout.isNull() && timeout.toLongLong() < -1)
                || !oneOf(mode, {"Shared", "Update", "IntentShared", "IntentExclusive", "Exclusive"})) {
                c.setReturnCode(kCallError);
                return db::Recordset();
            }
            // Compared as written, as the server compares it; taken again by
            // its owner, it is held until released as many times.
            ++(*held)[resource];
            c.setReturnCode(kGranted);
            return db::Recordset();
        });

    add("Inventory..sp_releaseapplock",
        {{"@Resource", std::nullopt, false, QStringLiteral("varchar(255)")},
         {"@LockOwner", QVariant(QStringLiteral("Transaction")), false, QStringLiteral("varchar(32)")},
         {"@DbPrincipal", QVariant(QStringLiteral("public")), false, QStringLiteral("varchar(128)")}},
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            QHash<QString, int>* held = heldBy(ctx, c.text(QStringLiteral("@LockOwner")));
            const QString resource = c.text(QStringLiteral("@Resource"));
            // Each release undoes one get; released as often as it was got, it
            // no longer counts as held. The writer stays this transaction's
            // until it ends, which only waits others longer.
            const auto it = held ? held->find(resource) : QHash<QString, int>::iterator();
            if (!held || it == held->end()) {
                c.setReturnCode(kCallError);
                return db::Recordset();
            }
            if (--it.value() == 0)
                held->erase(it);
            c.setReturnCode(kGranted);
            return db::Recordset();
        });
}

} // namespace hospital::proc
