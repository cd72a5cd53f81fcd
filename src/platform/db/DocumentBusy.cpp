#include "platform/db/DocumentBusy.h"

#include "platform/db/LoggedStatements.h"

#include <QStringList>

namespace db {

DocumentBusy::DocumentBusy(long databaseNumber, const DocumentKey& document)
    : DocumentBusy(databaseNumber, QList<DocumentKey>{document})
{
}

DocumentBusy::DocumentBusy(long databaseNumber, const QList<DocumentKey>& documents, const QString& source)
    : vb::AppError(databaseNumber, documentBusyMessage(documents), source)
    , documents_(documents)
{
    // Raised here; passed on under a routine's name (raiseWithSource), it
    // is the same refusal, already written.
    if (source.isEmpty())
        logRefusedSave(databaseNumber, description());
}

void DocumentBusy::raiseWithSource(const QString& source) const
{
    throw DocumentBusy(number(), documents_, source);
}

QString documentBusyMessage(const DocumentKey& document)
{
    return documentBusyMessage(QList<DocumentKey>{document});
}

QString documentBusyMessage(const QList<DocumentKey>& documents)
{
    QStringList shown;
    for (const DocumentKey& d : documents)
        shown << d.shown;
    const QString named = shown.size() > 1
        ? QStringList(shown.mid(0, shown.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") + shown.last()
        : shown.value(0);
    const QString again = documents.isEmpty() || documents.first().again.isEmpty() ? QStringLiteral("Save again.")
                                                                                   : documents.first().again;
    return QStringLiteral("Nothing was saved: another workstation is saving %1 now. %2").arg(named, again);
}

} // namespace db
