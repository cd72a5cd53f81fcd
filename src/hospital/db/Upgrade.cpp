#include "hospital/db/Upgrade.h"

#include "hospital/db/AddedColumns.h"
#include "hospital/db/DbTool.h"
#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/KeyColumns.h"
#include "hospital/db/LineCosts.h"
#include "hospital/db/SqlRunner.h"
#include "hospital/db/StockMovement.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/FolderVersion.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/vb/AppError.h"

#include <QDir>
#include <QTextStream>
#include <sqlite3.h>

namespace hospital {

namespace {

QStringList databaseFiles()
{
    QStringList files;
    for (const QString& name : db::TsqlTranslator::databases())
        files << name + QStringLiteral(".db");
    return files;
}

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

QString upgradeCommand(const QString& folder)
{
    return QStringLiteral("tolbrane-db upgrade \"%1\"").arg(QDir::toNativeSeparators(folder));
}

// The full check of every file, before anything is changed: an upgrade that
// cannot go through whole changes nothing. Pages an earlier version wrote
// without their checksums are no damage: the upgrade gives them their
// checksums again.
void checkEveryFile(const QString& folder)
{
    for (const QString& name : databaseFiles()) {
        const db::FileCheck check = db::checkDatabaseFile(QDir(folder).filePath(name));
        if (!check.checked)
            throw vb::AppError(1222, QStringLiteral("Nothing was upgraded: the file \"%1\" is in use (%2). Close "
                                                    "Tolbrane on every workstation and run %3 again.")
                                         .arg(name, check.reason, upgradeCommand(folder)));
        if (!check.findings.isEmpty() && !check.writtenWithoutChecksums)
            throw vb::AppError(824, QStringLiteral("Nothing was upgraded: the file \"%1\" is damaged (%2). Restore it "
                                                   "from the last backup and run %3 again.")
                                        .arg(name, check.findings.first(), upgradeCommand(folder)));
    }
}

// Whether another connection (a workstation, any other program) reads or
// writes the file: it cannot be locked for writing, as a commit locks it,
// within the time a commit elsewhere takes.
bool inUse(const QString& path)
{
    constexpr int kCommitWaitMs = 2000;
    sqlite3* d = nullptr;
    bool busy = false;
    if (sqlite3_open_v2(db::databaseUri(path, false).constData(), &d, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI,
                        nullptr)
        == SQLITE_OK) {
        sqlite3_busy_timeout(d, kCommitWaitMs);
        const int rc = sqlite3_exec(d, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(d);
    return busy;
}

// Each file is given its checksums in a transaction of its own, which needs
// the file alone: with a file in use the upgrade stops before anything is
// changed, naming every such file, rather than after some of the files.
void refuseWhileInUse(const QString& folder)
{
    QStringList used;
    for (const QString& name : databaseFiles()) {
        if (inUse(QDir(folder).filePath(name)))
            used << name;
    }
    if (!used.isEmpty())
        throw vb::AppError(1222, QStringLiteral("Nothing was upgraded: %1 %2 in use (another workstation or program "
                                                "is reading or writing it). Close Tolbrane on every workstation "
                                                "and any other program that uses the folder, then run %3 again.")
                                     .arg(quotedList(used), used.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                                          upgradeCommand(folder)));
}

// Every table, index and trigger of the six databases, as one text.
QString schemaObjects(db::SqliteConnection& connection)
{
    QStringList selects;
    for (const QString& name : db::TsqlTranslator::databases())
        selects << QStringLiteral("SELECT type, name FROM \"%1\".sqlite_master").arg(name);
    return connection
        .sqlite(QStringLiteral("SELECT group_concat(type || ' ' || name) FROM (%1 ORDER BY 1, 2)")
                    .arg(selects.join(QStringLiteral(" UNION ALL "))))
        .field(0)
        .toString();
}

QString closedToEarlierVersions(const QString& name)
{
    return QStringLiteral("%1 can no longer be written by an earlier version of Tolbrane.").arg(name);
}

// What one file's step of the upgrade did, as a line; empty when nothing.
QString reported(const QString& name, const db::FileUpgrade& done)
{
    switch (done.step) {
    case db::FileUpgrade::Step::None: return {};
    case db::FileUpgrade::Step::ChecksumsAdded: return QStringLiteral("%1 now carries page checksums.").arg(name);
    case db::FileUpgrade::Step::Sealed: return closedToEarlierVersions(name);
    case db::FileUpgrade::Step::ChecksumsRestored: {
        QStringList pages;
        for (const qint64 page : done.pages)
            pages << QString::number(page);
        return QStringLiteral("%1: the pages written without their checksums (%2) were given them again, keeping what "
                              "they hold, and the file can no longer be written by an earlier version of Tolbrane.")
            .arg(name, pages.join(QStringLiteral(", ")));
    }
    }
    return {};
}

// A table made again keeps no row without its key: such rows stop the
// tables' step before it changes anything, named for the administrator to
// give them their key or delete them.
void refuseRowsWithoutTheirKey(db::SqliteConnection& connection, const QString& folder)
{
    const QStringList rows = rowsWithoutTheirKey(connection, keysTakingNull(connection));
    if (!rows.isEmpty())
        throw vb::AppError(515, QStringLiteral("The upgrade stopped before the tables were brought up to date: a key "
                                               "takes no NULL in this version's tables, as on the hospital's server, "
                                               "and %1. Give each such row its key or delete it (tolbrane-db sql), "
                                               "then run %2 again to finish it.")
                                    .arg(rows.join(QStringLiteral("; ")), upgradeCommand(folder)));
}

} // namespace

QStringList olderParts(db::SqliteConnection& connection)
{
    QStringList parts;
    const QStringList unchecked = connection.filesWithoutPageChecksums();
    if (!unchecked.isEmpty())
        parts << QStringLiteral("%1 %2 no page checksums")
                     .arg(quotedList(unchecked), unchecked.size() == 1 ? QStringLiteral("carries") : QStringLiteral("carry"));
    const QStringList open = connection.filesOpenToEarlierVersions();
    if (!open.isEmpty())
        parts << QStringLiteral("%1 can still be written by an earlier version").arg(quotedList(open));
    if (!stock::followsTheCard(runnerFor(connection)))
        parts << QStringLiteral("its stock on hand does not follow the stock card");
    if (!keysTakingNull(connection).isEmpty())
        parts << QStringLiteral("the keys of some of its tables take NULL");
    if (const QStringList missing = missingColumns(connection); !missing.isEmpty())
        parts << QStringLiteral("its tables lack %1").arg(missing.join(QStringLiteral(", ")));
    return parts;
}

QString olderDatabaseMessage(db::Connection& connection)
{
    auto* embedded = dynamic_cast<db::SqliteConnection*>(&connection);
    const QStringList parts = embedded ? olderParts(*embedded) : QStringList();
    if (parts.isEmpty())
        return {};
    return QStringLiteral("The hospital database in the folder \"%1\" was made by an earlier version of Tolbrane "
                          "(%2). Close Tolbrane on every workstation and run %3 to bring it up to date.")
        .arg(QDir::toNativeSeparators(embedded->folder()), parts.join(QStringLiteral("; ")),
             upgradeCommand(embedded->folder()));
}

QString laterDatabaseMessage(db::Connection& connection)
{
    auto* embedded = dynamic_cast<db::SqliteConnection*>(&connection);
    return embedded && embedded->folder() != QLatin1String(":memory:")
        ? db::laterVersionMessage(embedded->folder(), databaseFiles())
        : QString();
}

bool upgradeDatabase(const QString& folder, QTextStream& out)
{
    if (!holdsDatabase(folder))
        throw vb::AppError(4060, QStringLiteral("The folder \"%1\" holds no hospital database.")
                                     .arg(QDir::toNativeSeparators(folder)));
    const QStringList problems = db::folderProblems(folder, databaseFiles());
    if (!problems.isEmpty())
        throw vb::AppError(4060, db::openProblemMessage(folder, problems));
    if (const QString later = db::laterVersionMessage(folder, databaseFiles()); !later.isEmpty())
        throw vb::AppError(3906, later);
    checkEveryFile(folder);
    refuseWhileInUse(folder);

    bool changed = false;
    for (const QString& name : databaseFiles()) {
        try {
            const QString line = reported(name, db::upgradeFile(QDir(folder).filePath(name)));
            if (!line.isEmpty()) {
                out << line << "\n";
                changed = true;
            }
        } catch (const vb::AppError& e) {
            // Opened by another program since the upgrade began.
            if (e.number() != 1222)
                throw;
            throw vb::AppError(1222, QStringLiteral("The upgrade stopped before it was done: %1 The files given "
                                                    "checksums keep them and nothing else was changed. Close Tolbrane "
                                                    "on every workstation and any other program that uses the folder, "
                                                    "then run %2 again to finish it.")
                                         .arg(e.description(), upgradeCommand(folder)));
        }
    }

    auto connection = openFolder(folder);
    const SqlRunner sql = runnerFor(*connection);
    connection->beginTransaction();
    try {
        const bool followed = stock::followsTheCard(sql);
        const QString before = schemaObjects(*connection);
        refuseRowsWithoutTheirKey(*connection, folder);
        const int keyed = makeKeysTakeNoNull(*connection);
        const QStringList added = addMissingColumns(*connection);
        // The lines written before costs were kept: their item's average cost now.
        const int costed = added.isEmpty() ? 0 : giveLinesTheirCost(sql);
        createSchema(*connection);
        const int rebased = followed ? 0 : stock::openingCountsFromCard(sql);
        const QString after = schemaObjects(*connection);
        if (after != before) {
            out << "The tables, indexes and triggers that were missing were added.\n";
            changed = true;
        }
        if (keyed > 0) {
            out << "The keys of " << keyed << " table(s) now take no NULL, as on the hospital's server (each table "
                << "made again with its rows, indexes and triggers).\n";
            changed = true;
        }
        if (!added.isEmpty()) {
            out << "The columns " << added.join(QStringLiteral(", ")) << " were added. The cost each line is sold "
                << "at is kept from now on; the " << costed << " line(s) written before were given their item's "
                << "average cost now.\n";
            changed = true;
        }
        if (after != before || keyed > 0 || !added.isEmpty())
            gatherStatistics(*connection);
        // Sealed by an earlier upgrade, a file records the oldest version
        // allowed to write it from now on.
        for (const QString& name : db::recordOldestWriter(*connection)) {
            out << closedToEarlierVersions(name) << "\n";
            changed = true;
        }
        if (!followed)
            out << "The stock on hand now follows the stock card: the opening counts of " << rebased
                << " item-location(s) were set so that each one's stock on hand, as it stands, is its opening count "
                   "and the movements of its card.\n";
        connection->commit();
    } catch (...) {
        if (connection->transactionDepth() > 0)
            connection->rollback();
        throw;
    }
    out << "The hospital database in the folder " << QDir::toNativeSeparators(folder)
        << (changed ? " is up to date.\n" : " was up to date already.\n");
    return changed;
}

} // namespace hospital
