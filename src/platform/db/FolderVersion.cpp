#include "platform/db/FolderVersion.h"

#include "platform/db/PageChecksums.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/vb/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace db {

namespace {

constexpr int kUserVersionOffset = 60;

} // namespace

int recordedVersion(const QString& path)
{
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(100) : QByteArray();
    if (header.size() < 100 || !header.startsWith("SQLite format 3"))
        return 0;
    return qFromBigEndian<qint32>(header.constData() + kUserVersionOffset);
}

QString laterVersionMessage(const QString& folder, const QStringList& fileNames)
{
    const int own = vb::kProgramVersion.code();
    int later = 0;
    bool sealed = false;
    for (const QString& name : fileNames) {
        const QString path = QDir(folder).filePath(name);
        const int recorded = recordedVersion(path);
        if (recorded > own)
            later = std::max(later, recorded);
        else if (fileSealedByLaterVersion(path))
            sealed = true;
    }
    if (later == 0 && !sealed)
        return {};
    const QString folderText = QDir::toNativeSeparators(folder);
    if (later == 0)
        return QStringLiteral("The hospital database in the folder \"%1\" was brought up to date by a later version of "
                              "Tolbrane, and this version (%2) can no longer write it. Use that version or a later "
                              "one on this workstation.")
            .arg(folderText, vb::kProgramVersion.text());
    const QString version = vb::ProgramVersion::fromCode(later).text();
    return QStringLiteral("The hospital database in the folder \"%1\" was brought up to date by a later version of "
                          "Tolbrane (%2), and this version (%3) can no longer write it. Use Tolbrane %2 or later on "
                          "this workstation.")
        .arg(folderText, version, vb::kProgramVersion.text());
}

QStringList recordOldestWriter(SqliteConnection& connection)
{
    QStringList raised;
    for (const QString& name : TsqlTranslator::databases()) {
        const QString pragma = QStringLiteral("PRAGMA \"%1\".user_version").arg(name);
        if (connection.sqlite(pragma).field(0).toInt() >= vb::kOldestWriter.code())
            continue;
        connection.sqlite(pragma + QStringLiteral(" = %1").arg(vb::kOldestWriter.code()));
        raised << name + QStringLiteral(".db");
    }
    return raised;
}

} // namespace db
