#include "platform/db/SuperJournals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {

namespace {

// SQLite names them "<main>-mj" and nine hexadecimal digits (eight in older
// versions); nothing else in the folder is touched.
bool isSuperJournalName(const QString& name, const QString& mainFile)
{
    static const QRegularExpression suffix(QStringLiteral("^-mj[0-9A-Fa-f]{8,9}$"));
    return name.startsWith(mainFile) && suffix.match(QStringView(name).mid(mainFile.size())).hasMatch();
}

} // namespace

QStringList superJournalsOf(const QString& folder, const QString& mainFile)
{
    QStringList out;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({mainFile + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (isSuperJournalName(name, mainFile))
            out << dir.filePath(name);
    }
    return out;
}

bool isStaleSuperJournal(const QString& superJournal, const QString& folder)
{
    QFile file(superJournal);
    if (!file.open(QIODevice::ReadOnly))
        return false; // unreadable: keep it
    // The journals' names, each ended by a zero byte; a list cut short by the
    // crash still names every journal written before it.
    const QByteArray content = file.readAll();
    const QDir dir(folder);
    for (const QByteArray& entry : content.split('\0')) {
        if (entry.isEmpty())
            continue;
        const QString journal = QFile::decodeName(entry);
        if (QFileInfo::exists(journal) || QFileInfo::exists(dir.filePath(QFileInfo(journal).fileName())))
            return false;
    }
    return true;
}

int sweepStaleSuperJournals(const QString& folder, const QString& mainFile)
{
    int removed = 0;
    for (const QString& path : superJournalsOf(folder, mainFile)) {
        if (isStaleSuperJournal(path, folder) && QFile::remove(path))
            ++removed;
    }
    return removed;
}

} // namespace db
