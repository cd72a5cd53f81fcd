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
// A lock not granted in time (-1) and a deadlock victim (-3, or error 1205
// at the lock) raise DocumentBusy naming the document, with nothing written;
// the form keeps its lines and the pharmacist saves again. Any other answer
// raises a vb::AppError naming it. From its locks to its end the save's
// connection knows the documents it holds, so that a lock timeout or a
// deadlock on any later statement of the save, its commit too, is the same
// refusal (Connection::beginSaving).
//
// Every save, whether it locks a document or not, waits for another
// workstation (Connection::beginTransaction): on the server for a lock no
// longer than the document's lock would; on the embedded database for its
// one writer at its start (another workstation saving anything) and for
// other workstations' reads before its commit as long as the pharmacist lets
// it, up to writerWait(), since every save there waits its turn, whatever
// its document. Such a wait shows its window with Cancel after half a second
// (db/StatementWait.h), and one that runs out is the refusal, naming no
// document on the embedded database, where none was refused.
#include "platform/db/Connection.h"
#include "platform/db/DocumentBusy.h"
#include "platform/vb/AppError.h"

#include <QList>
#include <QString>
#include <utility>

namespace db {


// Any other answer to the lock.
constexpr long kLockRefused = 50000;

// How long a save waits for another workstation's save of its document, in
// milliseconds; the setter returns the wait it replaces. The server's locks
// wait so long.
int documentLockWait();
int setDocumentLockWait(int milliseconds);

// How long a save on the embedded database waits for its one writer
// (another workstation saving anything) and, at its commit, for other
// workstations' reads, in milliseconds: as long as the pharmacist lets it
// (the wait shows with Cancel half a second after the key), up to a minute;
// the setter returns the wait it replaces.
int writerWait();
int setWriterWait(int milliseconds);

class SaveTransaction {
public:
    SaveTransaction(Connection& connection, const DocumentKey& document);
    // A save of several documents (a credit advice over several receipts)
    // locks each, always in the same order, so that two such saves never
    // wait on each other.
    SaveTransaction(Connection& connection, QList<DocumentKey> documents);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;
    void commit();

private:
    void endSaving();

    Connection& connection_;
    QList<DocumentKey> documents_; // each once, in the order they are locked
    // Ended as every transaction is: rolled back unless committed.
    TransactionScope scope_;
    bool saving_ = false; // the connection knows the documents held
};

// A save from the key that began it to its end, its transaction included:
// every statement it sends before its transaction too (the checks it asks,
// the items it looks up) waits for another workstation no longer than its
// transaction's statements would (on the embedded database the writer's
// wait, writerWait(); on the server a document lock's), and a wait that runs
// out is the save's refusal, the same the transaction gives: DocumentBusy
// naming no document ("Nothing was saved: another workstation is saving now.
// Save again."), whose next step is `document`'s (DocumentKey::again).
class SaveUnderWay {
public:
    explicit SaveUnderWay(Connection& connection, const DocumentKey& document = {});
    ~SaveUnderWay();
    SaveUnderWay(const SaveUnderWay&) = delete;
    SaveUnderWay& operator=(const SaveUnderWay&) = delete;

private:
    Connection& connection_;
};

// The document's lock, in the transaction already open (a save running
// inside another's adds its own document's lock to it; refused, it names
// what the outer save holds, the window's own documents).
void lockDocument(Connection& connection, const DocumentKey& document);

} // namespace db
