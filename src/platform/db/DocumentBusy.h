#pragma once
// The document a save writes, and the refusal a save meets when another
// workstation is saving the same document (db::SaveTransaction).
#include "platform/vb/AppError.h"

#include <QList>
#include <QString>

namespace db {

// The document a save writes, as its lock names it. No kind: the save
// writes no document another workstation may save (a walk-in's cash sale),
// and its transaction takes no lock.
struct DocumentKey {
    QString kind;   // "patient", "receipt", ...
    QString number; // the document's own number
    QString shown;  // how a refusal names it: "patient 24000101"
    // The refusal's last sentence: the saving window's own command, pressed
    // again ("Cancel the request again."). Empty: "Save again.".
    QString again;
    QString resource() const { return kind + QLatin1Char(':') + number.trimmed(); }
    // The same document, saved from a window whose command is not Save.
    DocumentKey savedAgainBy(const QString& nextStep) const
    {
        DocumentKey key = *this;
        key.again = nextStep;
        return key;
    }
};

// The database's numbers for a lock not granted in time and a deadlock victim.
constexpr long kLockTimeout = 1222;
constexpr long kDeadlockVictim = 1205;

// What held a save up: another workstation's save of its document (a lock
// refused, on either database), or, on the embedded database, which has one
// writer whatever the document, another workstation's save of anything (the
// writer), or other workstations' reads before its commit (readers).
enum class BusyWith { Document, Writer, Readers };

// Nothing was saved: another workstation is saving the document(s), or
// holds the embedded database's writer, or reads before the commit. Raised
// at the lock or the transaction's start, and for a lock timeout or a
// deadlock on any statement of a save after it, its commit too (the
// connection knows the documents its save holds); the transaction is rolled
// back and the window keeps its lines. A refusal names a document only where
// that document's lock was refused.
class DocumentBusy : public vb::AppError {
public:
    DocumentBusy(long databaseNumber, const DocumentKey& document);
    // `documents`: those refused (BusyWith::Document), else the save's own,
    // which give the refusal its next step only.
    DocumentBusy(long databaseNumber, const QList<DocumentKey>& documents, const QString& source = {},
                 BusyWith with = BusyWith::Document);

    // The documents named (none unless a document's lock was refused).
    QList<DocumentKey> documents() const { return with_ == BusyWith::Document ? documents_ : QList<DocumentKey>{}; }
    BusyWith with() const { return with_; }
    [[noreturn]] void raiseWithSource(const QString& source) const override;

private:
    QList<DocumentKey> documents_;
    BusyWith with_;
};

// A wait on the embedded database that ran out (error 1222): the writer or
// the readers were not free within the statement's wait. Inside a save it
// becomes the save's DocumentBusy, naming no document.
class WaitRanOut : public vb::AppError {
public:
    explicit WaitRanOut(BusyWith with, const QString& source = {});
    BusyWith with() const { return with_; }
    [[noreturn]] void raiseWithSource(const QString& source) const override;

private:
    BusyWith with_;
};

// "Nothing was saved: another workstation is saving <documents> now. <next step>";
// for the writer "Nothing was saved: another workstation is saving now. <next step>".
QString documentBusyMessage(const DocumentKey& document);
QString documentBusyMessage(const QList<DocumentKey>& documents, BusyWith with = BusyWith::Document);

} // namespace db
