#include "platform/db/SaveTransaction.h"

#include "platform/db/Connection.h"
#include "platform/db/Parameter.h"

#include <algorithm>

namespace db {

namespace {

// Long enough for another workstation's save to end (a posting pass takes
// well under a second), short enough that a pharmacist is not kept waiting.
int gLockWait = 5000;

// What sp_getapplock's other answers mean.
QString meaningOf(int code)
{
    switch (code) {
    case -2: return QStringLiteral("the lock request was cancelled");
    case -999: return QStringLiteral("the call was refused (a parameter or call error)");
    default: return QStringLiteral("an answer the program does not know");
    }
}

} // namespace

DocumentBusy::DocumentBusy(long databaseNumber, const DocumentKey& document)
    : vb::AppError(databaseNumber, documentBusyMessage(document))
{
}

QString documentBusyMessage(const DocumentKey& document)
{
    return QStringLiteral("Nothing was saved: another workstation is saving %1 now. Save again.").arg(document.shown);
}

int documentLockWait()
{
    return gLockWait;
}

int setDocumentLockWait(int milliseconds)
{
    return std::exchange(gLockWait, std::max(0, milliseconds));
}

void lockDocument(Connection& connection, const DocumentKey& document)
{
    QList<Parameter> params{
        {QStringLiteral("@RETURN_VALUE"), DataType::Integer, Direction::ReturnValue, 0, QVariant()},
        {QStringLiteral("@Resource"), DataType::VarChar, Direction::Input, 255, document.resource()},
        {QStringLiteral("@LockMode"), DataType::VarChar, Direction::Input, 32, QStringLiteral("Exclusive")},
        {QStringLiteral("@LockOwner"), DataType::VarChar, Direction::Input, 32, QStringLiteral("Transaction")},
        {QStringLiteral("@LockTimeout"), DataType::Integer, Direction::Input, 0, gLockWait},
    };
    try {
        connection.callProcedure(QStringLiteral("sp_getapplock"), params);
    } catch (const vb::AppError& e) {
        if (e.number() == kDeadlockVictim || e.number() == kLockTimeout)
            throw DocumentBusy(e.number(), document);
        throw;
    }
    const QVariant answer = params.first().value;
    const int code = answer.isNull() ? -999 : answer.toInt();
    if (code >= 0) // 0 granted; 1 granted after waiting
        return;
    if (code == -1)
        throw DocumentBusy(kLockTimeout, document);
    if (code == -3)
        throw DocumentBusy(kDeadlockVictim, document);
    throw vb::AppError(kLockRefused, QStringLiteral("Nothing was saved: the database did not lock %1 for the save "
                                                    "(sp_getapplock answered %2: %3).")
                                         .arg(document.shown, answer.isNull() ? QStringLiteral("nothing")
                                                                              : QString::number(code),
                                              meaningOf(code)));
}

SaveTransaction::SaveTransaction(Connection& connection, const DocumentKey& document)
    : SaveTransaction(connection, QList<DocumentKey>{document})
{
}

SaveTransaction::SaveTransaction(Connection& connection, QList<DocumentKey> documents)
    : connection_(connection)
{
    documents.removeIf([](const DocumentKey& d) { return d.kind.isEmpty(); });
    std::sort(documents.begin(), documents.end(),
              [](const DocumentKey& a, const DocumentKey& b) { return a.resource() < b.resource(); });
    // The refusal of a transaction's start names the first document.
    const DocumentKey first = documents.isEmpty() ? DocumentKey{} : documents.first();
    // On the embedded database a transaction's start waits for another
    // workstation's to end: it waits no longer than the lock would.
    const int timeout = connection.commandTimeout();
    if (!documents.isEmpty())
        connection.setCommandTimeout(std::max(1, (gLockWait + 999) / 1000));
    try {
        connection.beginTransaction();
    } catch (const vb::AppError& e) {
        connection.setCommandTimeout(timeout);
        if (e.number() == kLockTimeout && !documents.isEmpty())
            throw DocumentBusy(kLockTimeout, first);
        throw;
    }
    connection.setCommandTimeout(timeout);
    try {
        for (const DocumentKey& document : documents)
            lockDocument(connection, document);
    } catch (...) {
        try {
            if (connection.transactionDepth() > 0)
                connection.rollback();
        } catch (...) {
            // The lock's own error says what happened.
        }
        throw;
    }
}

SaveTransaction::~SaveTransaction()
{
    if (done_)
        return;
    try {
        if (connection_.transactionDepth() > 0)
            connection_.rollback();
    } catch (...) {
        // Leaving by an exception already: the rollback's own failure adds nothing.
    }
}

void SaveTransaction::commit()
{
    done_ = true;
    connection_.commit();
}

} // namespace db
