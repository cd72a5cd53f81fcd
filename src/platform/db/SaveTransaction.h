#pragma once
// A save's transaction, holding the lock of the document it writes from its
// start to its end. Every save that asks again what it depends on (the bill
// still open, the request still pending, the quantity still left, ...)
// opens one, so that two workstations saving one document in the same
// instant take turns: the second waits for the first to end, then asks
// again and reads what the first wrote. Under the server's READ COMMITTED a
// re-check keeps nothing of what it read; the lock is what holds it.
//
// The lock is the server's application lock, taken as the transaction's
// first statement, on both connections alike:
//   {? = call sp_getapplock(?, ?, ?, ?)}
//   @Resource = '<kind>:<number>', @LockMode = 'Exclusive',
//   @LockOwner = 'Transaction', @LockTimeout = documentLockWait()
// It ends with the transaction, committed or rolled back.
//
// A lock not granted in time (-1, or the transaction's start waiting as
// long on the embedded database) and a deadlock victim (-3, or error 1205
// at the lock) raise DocumentBusy with nothing written; the form keeps its
// lines and the pharmacist saves again. Any other answer raises a vb::AppError
// naming it.
#include "platform/db/Connection.h"
#include "platform/vb/AppError.h"

#include <QList>
#include <QString>
#include <utility>

namespace db {


// The document a save writes, as its lock names it. No kind: the save
// writes no document another workstation may save (a walk-in's cash sale),
// and its transaction takes no lock.
struct DocumentKey {
    QString kind;   // "patient", "receipt", ...
    QString number; // the document's own number
    QString shown;  // how a refusal names it: "patient 24000101"
    QString resource() const { return kind + QLatin1Char(':') + number.trimmed(); }
};

// The database's numbers for a lock not granted in time and a deadlock victim.
constexpr long kLockTimeout = 1222;
constexpr long kDeadlockVictim = 1205;
// Any other answer to the lock.
constexpr long kLockRefused = 50000;

// Nothing was saved: another workstation is saving the document.
class DocumentBusy : public vb::AppError {
public:
    DocumentBusy(long databaseNumber, const DocumentKey& document);
};

QString documentBusyMessage(const DocumentKey& document);

// How long a save waits for another workstation's save of its document, in
// milliseconds; the setter returns the wait it replaces.
int documentLockWait();
int setDocumentLockWait(int milliseconds);

class SaveTransaction {
public:
    SaveTransaction(Connection& connection, const DocumentKey& document);
    // A save of several documents (a credit advice over several receipts)
    // locks each, always in the same order, so that two such saves never
    // wait on each other.
    SaveTransaction(Connection& connection, QList<DocumentKey> documents);
    void commit() { scope_.commit(); }

private:
    QList<DocumentKey> documents_; // each once, in the order they are locked
    // Ended as every transaction is: rolled back unless committed.
    TransactionScope scope_;
};

// The document's lock, in the transaction already open (a save running
// inside another's adds its own document's lock to it).
void lockDocument(Connection& connection, const DocumentKey& document);

} // namespace db
