#include "platform/db/SaveTransaction.h"

#include "platform/db/Connection.h"
#include "platform/db/Parameter.h"

#include <algorithm>

namespace db {

namespace {

// Long enough for another workstation's save to end (a posting pass takes
// well under a second), short enough that a pharmacist is not kept waiting.
int gLockWait = 5000;
// The embedded database's saves queue for its one writer: at a busy ward
// round (sixteen workstations saving at once) a save's turn came after up to
// fifteen seconds. The wait shows with Cancel, so the pharmacist decides;
// the bound only ends a wait nobody attends.
int gWriterWait = 60000;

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

int documentLockWait()
{
    return gLockWait;
}

int setDocumentLockWait(int milliseconds)
{
    return std::exchange(gLockWait, std::max(0, milliseconds));
}

int writerWait()
{
    return gWriterWait;
}

int setWriterWait(int milliseconds)
{
    return std::exchange(gWriterWait, std::max(0, milliseconds));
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
    const QList<DocumentKey> held = connection.savingDocuments();
    const QList<DocumentKey> refused = held.isEmpty() ? QList<DocumentKey>{document} : held;
    try {
        connection.callProcedure(QStringLiteral("sp_getapplock"), params);
    } catch (const DocumentBusy&) {
        throw;
    } catch (const vb::AppError& e) {
        if (e.number() == kDeadlockVictim || e.number() == kLockTimeout)
            throw DocumentBusy(e.number(), refused);
        throw;
    }
    const QVariant answer = params.first().value;
    const int code = answer.isNull() ? -999 : answer.toInt();
    if (code >= 0) // 0 granted; 1 granted after waiting
        return;
    if (code == -1)
        throw DocumentBusy(kLockTimeout, refused);
    if (code == -3)
        throw DocumentBusy(kDeadlockVictim, refused);
    throw vb::AppError(kLockRefused, QStringLiteral("Nothing was saved: the database did not lock %1 for the save "
                                                    "(sp_getapplock answered %2: %3).")
                                         .arg(document.shown, answer.isNull() ? QStringLiteral("nothing")
                                                                              : QString::number(code),
                                              meaningOf(code)));
}

SaveUnderWay::SaveUnderWay(Connection& connection, const DocumentKey& document)
    : connection_(connection)
{
    connection_.beginSave({document});
}

SaveUnderWay::~SaveUnderWay()
{
    try {
        connection_.endSave();
    } catch (...) {
        // A connection that cannot say it reports itself at its next statement.
    }
}

SaveTransaction::SaveTransaction(Connection& connection, const DocumentKey& document)
    : SaveTransaction(connection, QList<DocumentKey>{document})
{
}

namespace {

// The documents a save locks, each once and always in the same order.
QList<DocumentKey> lockOrder(QList<DocumentKey> documents)
{
    documents.removeIf([](const DocumentKey& d) { return d.kind.isEmpty(); });
    std::sort(documents.begin(), documents.end(),
              [](const DocumentKey& a, const DocumentKey& b) { return a.resource() < b.resource(); });
    documents.erase(std::unique(documents.begin(), documents.end(),
                                [](const DocumentKey& a, const DocumentKey& b) { return a.resource() == b.resource(); }),
                    documents.end());
    return documents;
}

} // namespace

SaveTransaction::SaveTransaction(Connection& connection, QList<DocumentKey> documents)
    : connection_(connection)
    , documents_(lockOrder(std::move(documents)))
    // On the embedded database the start waits for the one writer, another
    // workstation's save of whatever document, no longer than the lock would
    // (Connection::beginTransaction): a wait that runs out is refused naming
    // no document.
    , scope_(connection, documents_)
{
    // A lock refused ends the save: the scope rolls the transaction back.
    for (const DocumentKey& document : documents_)
        lockDocument(connection, document);
    if (!documents_.isEmpty()) {
        connection.beginSaving(documents_);
        saving_ = true;
    }
}

SaveTransaction::~SaveTransaction()
{
    endSaving();
}

void SaveTransaction::commit()
{
    scope_.commit();
    endSaving();
}

void SaveTransaction::endSaving()
{
    if (saving_)
        connection_.endSaving();
    saving_ = false;
}

} // namespace db
