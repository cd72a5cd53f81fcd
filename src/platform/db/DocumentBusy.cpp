#include "platform/db/DocumentBusy.h"

#include "platform/db/LoggedStatements.h"

#include <QStringList>

namespace db {

namespace {

QString againOf(const QList<DocumentKey>& documents)
{
    return documents.isEmpty() || documents.first().again.isEmpty() ? QStringLiteral("Save again.")
                                                                    : documents.first().again;
}

} // namespace

DocumentBusy::DocumentBusy(long databaseNumber, const DocumentKey& document)
    : DocumentBusy(databaseNumber, QList<DocumentKey>{document})
{
}

DocumentBusy::DocumentBusy(long databaseNumber, const QList<DocumentKey>& documents, const QString& source,
                           BusyWith with)
    : vb::AppError(databaseNumber, documentBusyMessage(documents, with), source)
    , documents_(documents)
    , with_(with)
{
    // Raised here; passed on under a routine's name (raiseWithSource), it
    // is the same refusal, already written.
    if (source.isEmpty())
        logRefusedSave(databaseNumber, description());
}

void DocumentBusy::raiseWithSource(const QString& source) const
{
    throw DocumentBusy(number(), documents_, source, with_);
}

WaitRanOut::WaitRanOut(BusyWith with, const QString& source)
    : vb::AppError(kLockTimeout,
                   with == BusyWith::Readers
                       ? QStringLiteral("The hospital database is busy: other workstations are reading now. Try again.")
                       : QStringLiteral("The hospital database is busy: another workstation is saving now. Try again."),
                   source)
    , with_(with)
{
}

void WaitRanOut::raiseWithSource(const QString& source) const
{
    throw WaitRanOut(with_, source);
}

QString documentBusyMessage(const DocumentKey& document)
{
    return documentBusyMessage(QList<DocumentKey>{document});
}

QString documentBusyMessage(const QList<DocumentKey>& documents, BusyWith with)
{
    const QString again = againOf(documents);
    switch (with) {
    case BusyWith::Writer:
        return QStringLiteral("Nothing was saved: another workstation is saving now. %1").arg(again);
    case BusyWith::Readers:
        return QStringLiteral("Nothing was saved: other workstations are reading the hospital database now. %1")
            .arg(again);
    case BusyWith::Document:
        break;
    }
    QStringList shown;
    for (const DocumentKey& d : documents)
        shown << d.shown;
    const QString named = shown.size() > 1
        ? QStringList(shown.mid(0, shown.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") + shown.last()
        : shown.value(0);
    return QStringLiteral("Nothing was saved: another workstation is saving %1 now. %2").arg(named, again);
}

} // namespace db
