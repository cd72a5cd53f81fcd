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

// Nothing was saved: another workstation is saving the document(s). Raised
// at the lock, and for a lock timeout or a deadlock on any statement of a
// save after it (the connection knows the documents its save holds); the
// transaction is rolled back and the window keeps its lines.
class DocumentBusy : public vb::AppError {
public:
    DocumentBusy(long databaseNumber, const DocumentKey& document);
    DocumentBusy(long databaseNumber, const QList<DocumentKey>& documents, const QString& source = {});

    const QList<DocumentKey>& documents() const { return documents_; }
    [[noreturn]] void raiseWithSource(const QString& source) const override;

private:
    QList<DocumentKey> documents_;
};

// "Nothing was saved: another workstation is saving <documents> now. <next step>"
QString documentBusyMessage(const DocumentKey& document);
QString documentBusyMessage(const QList<DocumentKey>& documents);

} // namespace db
