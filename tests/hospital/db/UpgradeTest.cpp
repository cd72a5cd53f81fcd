// An embedded database made by an earlier version brought up to date by
// tolbrane-db upgrade: checksums on every file, sealed so that no earlier
// version writes to it after, the stock on hand following the card with
// today's stock kept, nothing changed when a file is damaged, pages an
// earlier version wrote without their checksums told from damage, and a run
// stopped at any write leaving the data whole and finished by the next run.
#include "DbToolRun.h"
#include "support/EarlierVersion.h"
#include "support/LedgerCheck.h"
#include "support/OlderHospital.h"

#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/Upgrade.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/FolderVersion.h"
#include "platform/db/PageChecksums.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/vb/AppError.h"
#include "platform/vb/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace upgrade {

using testsupport::tool;
using testsupport::ToolRun;

const QStringList kUpgradedFiles = {QStringLiteral("Inventory.db"), QStringLiteral("Patient_Data.db"),
                            QStringLiteral("Build_File.db"), QStringLiteral("Billing.db"),
                            QStringLiteral("password.db"),  QStringLiteral("Station.db")};

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of every table and the names of every index and trigger, as the
// program's own open reads them (a journal a stop left behind rolled back).
QString dump(const QString& folder)
{
    auto c = hospital::openFolder(folder);
    QString text;
    for (const QString& database : db::TsqlTranslator::databases()) {
        const db::Recordset objects = c->sqlite(
            QStringLiteral("SELECT type, name FROM \"%1\".sqlite_master ORDER BY type, name").arg(database));
        for (const auto& object : objects.rows()) {
            const QString type = object.value(0).toString();
            const QString name = object.value(1).toString();
            text += database + QLatin1Char(' ') + type + QLatin1Char(' ') + name + QLatin1Char('\n');
            if (type != QLatin1String("table"))
                continue;
            const db::Recordset rows =
                c->sqlite(QStringLiteral("SELECT * FROM \"%1\".\"%2\" ORDER BY rowid").arg(database, name));
            for (const auto& row : rows.rows()) {
                QStringList cells;
                for (const QVariant& cell : row)
                    cells << (cell.isNull() ? QStringLiteral("NULL") : cell.toString());
                text += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
    }
    return text;
}

QString stockOnHand(db::SqliteConnection& c)
{
    return c.sqlite(QStringLiteral("SELECT group_concat(ItemID || '@' || LocationID || '=' || OnHand, ' ') FROM "
                                   "(SELECT * FROM Inventory.tbInvent ORDER BY ItemID, LocationID)"))
        .field(0)
        .toString();
}

QString switches(db::SqliteConnection& c)
{
    return c.sqlite(QStringLiteral("SELECT group_concat(rowid || ' ' || IDKey || '=' || KeyValue, '; ') FROM (SELECT "
                                   "rowid, * FROM Inventory.tbPharmaSwitch ORDER BY rowid)"))
        .field(0)
        .toString();
}

QString indexesOfItems(db::SqliteConnection& c)
{
    return c.sqlite(QStringLiteral("SELECT group_concat(name || ': ' || ifnull(sql, ''), '; ') FROM (SELECT * FROM "
                                   "Inventory.sqlite_master WHERE tbl_name = 'tbInvMaster' AND type = 'index' "
                                   "ORDER BY name)"))
        .field(0)
        .toString();
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) << name.toStdString();
}

TEST(Upgrade, BringsAnOlderHospitalUpToDateKeepingTodaysStock)
{
    QTemporaryDir dir;
    testsupport::makeOlderHospital(dir.path());
    QString stock;
    QString indexes;
    QString switchRows;
    {
        auto older = hospital::openFolder(dir.path());
        stock = stockOnHand(*older);
        indexes = indexesOfItems(*older);
        switchRows = switches(*older);
        ASSERT_FALSE(switchRows.isEmpty());
        ASSERT_FALSE(testsupport::stockOffItsCard(*older).isEmpty()) << "the older hospital's stock is off its card";
        EXPECT_EQ(hospital::olderParts(*older),
                  (QStringList{QStringLiteral("\"Inventory.db\", \"Patient_Data.db\", \"Build_File.db\", \"Billing.db\", "
                                              "\"password.db\", \"Station.db\" carry no page checksums"),
                               QStringLiteral("its stock on hand does not follow the stock card"),
                               QStringLiteral("the keys of some of its tables take NULL"),
                               QStringLiteral("its tables lack Inventory.tbInvStockCard.UnitCost, "
                                              "Billing.tbCashAssessment.UnitCost")}));
    }
    ToolRun run = tool({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(run.out.count(QStringLiteral(" is sound (its pages carry no checksums: tolbrane-db upgrade adds them)\n")), 6)
        << run.out.toStdString();

    // A statement run on it names each file whose pages it could not verify.
    run = tool({QStringLiteral("sql"), dir.path(), QStringLiteral("Select count(*) from Inventory..tbPharmaSwitch")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.count(QStringLiteral(" carries no page checksums: its pages were not verified (tolbrane-db "
                                           "upgrade adds them).\n")),
              6)
        << run.err.toStdString();

    // Nothing is generated on it before it is upgraded.
    run = tool({QStringLiteral("generate"), dir.path(), QStringLiteral("--patients"), QStringLiteral("1")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("tolbrane-db upgrade"))) << run.err.toStdString();

    run = tool({QStringLiteral("upgrade"), dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QStringLiteral(" now carries page checksums.\n")), 6) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("The stock on hand now follows the stock card: the opening counts of ")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(" table(s) now take no NULL, as on the hospital's server")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("The columns Inventory.tbInvStockCard.UnitCost, "
                                                "Billing.tbCashAssessment.UnitCost were added. The cost each line is "
                                                "sold at is kept from now on; the ")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral(" is up to date.\n"))) << run.out.toStdString();

    {
        auto today = hospital::openFolder(dir.path());
        EXPECT_EQ(hospital::olderParts(*today), QStringList());
        EXPECT_EQ(stockOnHand(*today), stock) << "today's stock on hand is kept";
        EXPECT_EQ(testsupport::stockOffItsCard(*today), QStringList());
        // The lines written before kept no cost: each has its item's average cost now.
        EXPECT_EQ(today->sqlite(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard s JOIN "
                                               "Inventory.tbInvMaster m ON m.ItemID = s.ItemID WHERE "
                                               "m.AverageCost IS NOT NULL AND s.UnitCost IS NOT m.AverageCost"))
                      .field(0)
                      .toInt(),
                  0);
        EXPECT_GT(today->sqlite(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE UnitCost IS NOT "
                                               "NULL"))
                      .field(0)
                      .toInt(),
                  0);
        // A table made again keeps its rows and indexes, and its key now takes no NULL.
        EXPECT_EQ(switches(*today), switchRows);
        EXPECT_EQ(indexesOfItems(*today), indexes);
        try {
            today->execute(QStringLiteral("insert into Inventory..tbPharmaSwitch (IDKey, KeyValue) values (null, 1)"));
            ADD_FAILURE() << "a NULL key was stored";
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.number(), 515);
        }
        // From now on a line moves the stock.
        const double before = today->sqlite(QStringLiteral("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = "
                                                           "'PAR500' AND LocationID = '20'"))
                                  .field(0)
                                  .toDouble();
        today->sqlite(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (ItemID, Quantity, Amount, LocationID) "
                                     "VALUES ('PAR500', 4, 14, '20')"));
        EXPECT_DOUBLE_EQ(today->sqlite(QStringLiteral("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = 'PAR500' "
                                                      "AND LocationID = '20'"))
                             .field(0)
                             .toDouble(),
                         before - 4);
    }
    run = tool({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(run.out.count(QStringLiteral(" is sound\n")), 6) << run.out.toStdString();
    run = tool({QStringLiteral("upgrade"), dir.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral(" was up to date already.\n"))) << run.out.toStdString();
}

// A table whose key an earlier version let be NULL is made again only once
// no row lacks its key: such rows stop the upgrade's tables step, named,
// until the administrator gives them their key or deletes them.
TEST(Upgrade, RowsWithoutTheirKeyStopItNamedUntilTheyAreGone)
{
    QTemporaryDir dir;
    testsupport::makeOlderHospital(dir.path());
    hospital::openFolder(dir.path())->sqlite(
        QStringLiteral("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES (NULL, 1), (NULL, 2)"));
    ToolRun run = tool({QStringLiteral("upgrade"), dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Inventory.tbPharmaSwitch holds 2 rows whose IDKey is NULL. Give each "
                                                "such row its key or delete it (tolbrane-db sql)")))
        << run.err.toStdString();
    EXPECT_TRUE(hospital::olderParts(*hospital::openFolder(dir.path()))
                    .contains(QStringLiteral("the keys of some of its tables take NULL")));

    run = tool({QStringLiteral("sql"), dir.path(),
                QStringLiteral("delete from Inventory..tbPharmaSwitch where IDKey is null")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    run = tool({QStringLiteral("upgrade"), dir.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(hospital::olderParts(*hospital::openFolder(dir.path())), QStringList());
}

QHash<QString, QByteArray> contentsOf(const QString& folder)
{
    QHash<QString, QByteArray> contents;
    for (const QString& name : kUpgradedFiles)
        contents.insert(name, bytesOf(QDir(folder).filePath(name)));
    return contents;
}

// A workstation of an earlier version, left open and idle while the folder is
// upgraded, and an earlier version's tool run on it after: they read it on and
// write nothing to it, while today's version works on it.
TEST(Upgrade, AnEarlierVersionLeftOpenThroughItWritesNothingAfterIt)
{
    QTemporaryDir dir;
    testsupport::makeOlderHospital(dir.path());
    const QString station = QDir(dir.path()).filePath(QStringLiteral("Station.db"));
    const char* const count = "SELECT count(*) FROM tbNurseCommunicationFile";
    sqlite3* earlier = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(station).constData(), &earlier), SQLITE_OK);
    db::registerTsqlFunctions(earlier, nullptr);
    ASSERT_EQ(sqlite3_exec(earlier, count, nullptr, nullptr, nullptr), SQLITE_OK);

    ToolRun run = tool({QStringLiteral("upgrade"), dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QHash<QString, QByteArray> upgraded = contentsOf(dir.path());
    EXPECT_EQ(sqlite3_exec(earlier, count, nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(earlier, "UPDATE tbNurseCommunicationFile SET Remarks = 'earlier'", nullptr, nullptr, nullptr),
              SQLITE_READONLY);
    sqlite3_close(earlier);
    for (const QString& name : kUpgradedFiles)
        EXPECT_EQ(testsupport::writeAsAnEarlierVersion(QDir(dir.path()).filePath(name), "PRAGMA user_version = 7"),
                  SQLITE_READONLY)
            << name.toStdString();
    EXPECT_TRUE(contentsOf(dir.path()) == upgraded) << "an earlier version wrote to the upgraded folder";

    run = tool({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(run.out.count(QStringLiteral(" is sound\n")), 6) << run.out.toStdString();
    run = tool({QStringLiteral("sql"), dir.path(),
                QStringLiteral("Update Inventory..tbPharmaSwitch set KeyValue = 1 where IDKey = '9'")});
    EXPECT_EQ(run.out, QStringLiteral("(1 row(s) affected)\n")) << run.err.toStdString();
}

// The upgrade records in every file the oldest version allowed to write it;
// a folder a later version brought up to date is refused, by a write and by
// the upgrade alike, with both versions named and nothing written.
TEST(Upgrade, AFolderALaterVersionBroughtUpToDateIsNamedAsSuchNotAsReadOnly)
{
    QTemporaryDir dir;
    testsupport::makeOlderHospital(dir.path());
    ASSERT_EQ(tool({QStringLiteral("upgrade"), dir.path()}).status, 0);
    for (const QString& name : kUpgradedFiles)
        EXPECT_EQ(db::recordedVersion(QDir(dir.path()).filePath(name)), vb::kOldestWriter.code()) << name.toStdString();

    const vb::ProgramVersion later{vb::kProgramVersion.major, vb::kProgramVersion.minor + 1, 0};
    testsupport::recordALaterWriter(QDir(dir.path()).filePath(QStringLiteral("Station.db")), later.code());
    const QHash<QString, QByteArray> before = contentsOf(dir.path());
    const QString told = QStringLiteral("was brought up to date by a later version of Tolbrane (%1), and this version "
                                        "(%2) can no longer write it. Use Tolbrane %1 or later on this workstation.")
                             .arg(later.text(), vb::kProgramVersion.text());
    const ToolRun write = tool({QStringLiteral("sql"), dir.path(),
                                QStringLiteral("Update Station..tbNurseCommunicationFile set Remarks = 'earlier'")});
    EXPECT_NE(write.status, 0);
    EXPECT_TRUE(write.err.contains(told)) << write.err.toStdString();
    EXPECT_FALSE(write.err.contains(QStringLiteral("read-only"))) << write.err.toStdString();
    const ToolRun upgradeAgain = tool({QStringLiteral("upgrade"), dir.path()});
    EXPECT_NE(upgradeAgain.status, 0);
    EXPECT_TRUE(upgradeAgain.err.contains(told)) << upgradeAgain.err.toStdString();
    EXPECT_TRUE(contentsOf(dir.path()) == before) << "this version wrote to a later version's folder";
}

// Whether SQLite alone, given each file as that version's layer hands it
// over, writes to a copy of folder: the version's workstations read and
// write so.
bool theVersionBeforeTheRecordWrites(const QString& folder)
{
    QTemporaryDir seen;
    copyFolder(folder, seen.path());
    testsupport::asTheVersionBeforeTheRecordSeesIt(seen.path());
    bool writes = true;
    for (const QString& name : kUpgradedFiles) {
        const QString file = QDir(seen.path()).filePath(name);
        EXPECT_EQ(testsupport::writeAsAnEarlierVersion(file, "SELECT count(*) FROM sqlite_master"), SQLITE_OK)
            << name.toStdString() << " cannot be read";
        writes = writes && testsupport::writeAsAnEarlierVersion(file, "PRAGMA user_version = 7") == SQLITE_OK;
    }
    return writes;
}

// A hospital made or brought forward by this version records the oldest
// version allowed to write it (this one's, whose saves check what earlier
// ones let through): the version before the record, which reads only the
// seal, finds every file read-only, and the version it is told to install
// is the one recorded. A folder that version sealed is refused here, naming
// the upgrade, which closes it to that version.
TEST(Upgrade, TheVersionBeforeTheRecordWritesNoHospitalThisVersionBroughtForward)
{
    QTemporaryDir dir;
    ASSERT_EQ(tool({QStringLiteral("demo"), dir.path()}).status, 0);
    for (const QString& name : kUpgradedFiles)
        EXPECT_EQ(db::recordedVersion(QDir(dir.path()).filePath(name)), vb::kOldestWriter.code()) << name.toStdString();
    EXPECT_FALSE(theVersionBeforeTheRecordWrites(dir.path()));

    testsupport::leaveAsTheVersionBeforeTheRecord(dir.path());
    EXPECT_TRUE(theVersionBeforeTheRecordWrites(dir.path())) << "the copy stands for that version's folder";
    EXPECT_TRUE(hospital::olderDatabaseMessage(*hospital::openFolder(dir.path()))
                    .contains(QStringLiteral("\"Station.db\" can still be written by an earlier version")))
        << hospital::olderDatabaseMessage(*hospital::openFolder(dir.path())).toStdString();
    const ToolRun run = tool({QStringLiteral("upgrade"), dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QStringLiteral(" can no longer be written by an earlier version of Tolbrane.\n")), 6)
        << run.out.toStdString();
    EXPECT_FALSE(theVersionBeforeTheRecordWrites(dir.path()));
    EXPECT_EQ(hospital::olderDatabaseMessage(*hospital::openFolder(dir.path())), QString());
    EXPECT_EQ(tool({QStringLiteral("sql"), dir.path(),
                    QStringLiteral("Update Inventory..tbPharmaSwitch set KeyValue = 1 where IDKey = '9'")})
                  .out,
              QStringLiteral("(1 row(s) affected)\n"));
}

// A folder as the version before the seal left it: checked files an earlier
// version can still write. Pages it wrote without their checksums are named
// as such, with what to do and no restore advised, and the upgrade gives them
// their checksums again keeping what they hold; a page damaged in the same
// form of file, which leaves it no longer whole, is damage.
TEST(Upgrade, PagesAnEarlierVersionWroteWithoutChecksumsAreToldFromDamage)
{
    QTemporaryDir dir;
    ASSERT_EQ(tool({QStringLiteral("demo"), dir.path()}).status, 0);
    testsupport::unsealFolder(dir.path());
    EXPECT_EQ(hospital::olderParts(*hospital::openFolder(dir.path())),
              QStringList{QStringLiteral("\"Inventory.db\", \"Patient_Data.db\", \"Build_File.db\", \"Billing.db\", "
                                         "\"password.db\", \"Station.db\" can still be written by an earlier version")});
    QTemporaryDir damaged;
    copyFolder(dir.path(), damaged.path());

    const QString station = QDir(dir.path()).filePath(QStringLiteral("Station.db"));
    ASSERT_EQ(testsupport::writeAsAnEarlierVersion(
                  station, "UPDATE tbNurseCommunicationFile SET Remarks = 'EARLIER' WHERE rowid = 1"),
              SQLITE_OK);
    try {
        hospital::openFolder(dir.path());
        ADD_FAILURE() << "opened";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.description().toStdString(),
                  (db::openProblemMessage(dir.path(), {QStringLiteral("the file \"Station.db\" does not match its "
                                                                      "checksums (page 1 does not match its checksum)")})
                   + QLatin1Char(' ') + db::earlierVersionAdvice(dir.path()))
                      .toStdString());
    }
    ToolRun run = tool({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Station.db reads whole (every table and index sound), but these pages "
                                                "were written without their checksums, as an earlier version of "
                                                "Tolbrane writes them:\n  page 1 does not match its checksum\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("Close Tolbrane on every workstation and run tolbrane-db upgrade \"%1\": "
                                                "it gives these pages their checksums again, keeping what they hold, and "
                                                "closes the folder to earlier versions.\n")
                                     .arg(dir.path())))
        << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String("damaged"))) << run.out.toStdString();

    run = tool({QStringLiteral("upgrade"), dir.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Station.db: the pages written without their checksums (1, ")))
        << run.out.toStdString();
    EXPECT_EQ(run.out.count(QStringLiteral(" can no longer be written by an earlier version of Tolbrane.\n")), 6)
        << run.out.toStdString();
    run = tool({QStringLiteral("sql"), dir.path(),
                QStringLiteral("Select Remarks from Station..tbNurseCommunicationFile where Remarks = 'EARLIER'")});
    EXPECT_TRUE(run.out.contains(QStringLiteral("(1 row(s))"))) << "what the earlier version wrote is kept: "
                                                                  << run.out.toStdString() << run.err.toStdString();
    run = tool({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(run.out.count(QStringLiteral(" is sound\n")), 6) << run.out.toStdString();

    // The header of an index page overwritten.
    const QString spoilt = QDir(damaged.path()).filePath(QStringLiteral("Station.db"));
    qint64 page = 0;
    {
        auto c = hospital::openFolder(damaged.path());
        page = c->sqlite(QStringLiteral("SELECT min(pageno) FROM dbstat('Station') WHERE name = 'ixNurseCommPending'"))
                   .field(0)
                   .toLongLong();
    }
    ASSERT_GT(page, 1);
    {
        QFile f(spoilt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((page - 1) * 4096);
        f.write(QByteArray(8, 'x'));
    }
    const QHash<QString, QByteArray> before = contentsOf(damaged.path());
    run = tool({QStringLiteral("check"), damaged.path()});
    EXPECT_TRUE(run.out.contains(QStringLiteral("Station.db is damaged:\n  page %1 does not match its checksum\n").arg(page)))
        << run.out.toStdString();
    run = tool({QStringLiteral("upgrade"), damaged.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.toStdString(),
              QStringLiteral("Error 824: Nothing was upgraded: the file \"Station.db\" is damaged (page %1 does not match "
                             "its checksum). Restore it from the last backup and run tolbrane-db upgrade \"%2\" again.\n")
                  .arg(page)
                  .arg(damaged.path())
                  .toStdString());
    EXPECT_TRUE(contentsOf(damaged.path()) == before) << "the upgrade changed a damaged folder";
}

// One character of a ward request's row changed on its table's page, not on
// its indexes: only the full check sees it in a file without checksums.
void changeRowBehindItsIndexes(const QString& station)
{
    constexpr char kTableLeaf = 0x0d; // the first byte of a page of a table's rows
    constexpr qint64 kPageSize = 4096;
    const QByteArray content = bytesOf(station);
    for (qint64 at = content.indexOf("ZZ99990001"); at >= 0; at = content.indexOf("ZZ99990001", at + 1)) {
        if (content.at(at / kPageSize * kPageSize) == kTableLeaf) {
            QFile f(station);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(at + 9);
            f.write("7");
            return;
        }
    }
    FAIL() << "no page of the table holds the row";
}

TEST(Upgrade, ADamagedFileStopsItBeforeAnythingIsChanged)
{
    QTemporaryDir dir;
    testsupport::makeOlderHospital(dir.path());
    hospital::openFolder(dir.path())->sqlite(QStringLiteral(
        "INSERT INTO Station.tbNurseCommunicationFile (IDNum, ItemID, RevenueID, PatientType) "
        "VALUES ('ZZ99990001', 'PAR500', 'PH', 'I')"));
    changeRowBehindItsIndexes(QDir(dir.path()).filePath(QStringLiteral("Station.db")));
    QHash<QString, QByteArray> before;
    for (const QString& name : kUpgradedFiles)
        before.insert(name, bytesOf(QDir(dir.path()).filePath(name)));

    const ToolRun run = tool({QStringLiteral("upgrade"), dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Error 824: Nothing was upgraded: the file \"Station.db\" is damaged (")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Restore it from the last backup and run tolbrane-db upgrade \"%1\" again.")
                                     .arg(dir.path())))
        << run.err.toStdString();
    for (const QString& name : kUpgradedFiles)
        EXPECT_TRUE(bytesOf(QDir(dir.path()).filePath(name)) == before.value(name)) << name.toStdString() << " changed";
}

// Another connection reads one of the files (the last the upgrade would
// convert) all through: the upgrade changes nothing and says which file and
// what to do; once the file is free it runs whole.
TEST(Upgrade, AFileInUseStopsItBeforeAnythingIsChanged)
{
    QTemporaryDir dir;
    testsupport::makeOlderHospital(dir.path());
    QHash<QString, QByteArray> before;
    for (const QString& name : kUpgradedFiles)
        before.insert(name, bytesOf(QDir(dir.path()).filePath(name)));

    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("Station.db"))).constData(), &reader),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK);
    ToolRun run = tool({QStringLiteral("upgrade"), dir.path()});
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.toStdString(),
              QStringLiteral("Error 1222: Nothing was upgraded: \"Station.db\" is in use (another workstation or program "
                             "is reading or writing it). Close Tolbrane on every workstation and any other program that "
                             "uses the folder, then run tolbrane-db upgrade \"%1\" again.\n")
                  .arg(dir.path())
                  .toStdString());
    for (const QString& name : kUpgradedFiles)
        EXPECT_TRUE(bytesOf(QDir(dir.path()).filePath(name)) == before.value(name)) << name.toStdString() << " changed";

    run = tool({QStringLiteral("upgrade"), dir.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QStringLiteral(" now carries page checksums.\n")), 6) << run.out.toStdString();
}

// The machine stops in the middle of an upgrade: a child process ends itself
// at its `step`th change of a file (a write, a truncation or a deletion, of a
// database, a journal or a super-journal). The count of changes a whole
// upgrade makes is written to `countFile` when step is 0.
namespace stopping {
sqlite3_vfs* system = nullptr;
int (*systemOpen)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*) = nullptr;
int (*systemDelete)(sqlite3_vfs*, const char*, int) = nullptr;
const sqlite3_io_methods* systemMethods = nullptr;
sqlite3_io_methods counting{};
long stepsLeft = 0;
long steps = 0;

void step()
{
    ++steps;

    if (--stepsLeft == 0)
        _exit(77);
}

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    step();
    return systemMethods->xWrite(file, data, amount, offset);
}

int truncate(sqlite3_file* file, sqlite3_int64 size)
{
    step();
    return systemMethods->xTruncate(file, size);
}

int remove(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    step();

    return systemDelete(vfs, name, syncDir);
}

int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = systemOpen(vfs, name, file, flags, outFlags);
    if (rc == SQLITE_OK && file->pMethods) {
        if (!systemMethods) {
            systemMethods = file->pMethods;
            counting = *file->pMethods;
            counting.xWrite = write;
            counting.xTruncate = truncate;
        }
        if (file->pMethods == systemMethods)
            file->pMethods = &counting;
    }
    return rc;
}
} // namespace stopping

int upgradeStoppingAt(const QString& folder, long step, const QString& countFile = {})
{
    const pid_t child = fork();
    if (child == 0) {
        // Below the checked file layer: the system's own files.
        stopping::system = sqlite3_vfs_find("unix");
        stopping::systemOpen = stopping::system->xOpen;
        stopping::systemDelete = stopping::system->xDelete;
        stopping::system->xOpen = stopping::open;
        stopping::system->xDelete = stopping::remove;
        stopping::stepsLeft = step;
        QString out;
        QTextStream stream(&out);
        try {
            hospital::upgradeDatabase(folder, stream);
        } catch (...) {
            _exit(1);
        }
        if (!countFile.isEmpty()) {
            QFile f(countFile);
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray::number(qlonglong(stopping::steps)));
        }
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Upgrade, StoppedAtAnyWriteItLeavesTheDataWholeAndTheNextRunFinishesIt)
{
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("older"));
    testsupport::makeOlderHospital(older);
    const QString olderRows = dump(older);

    const QString whole = dir.filePath(QStringLiteral("whole"));
    copyFolder(older, whole);
    const QString countFile = dir.filePath(QStringLiteral("steps"));
    ASSERT_EQ(upgradeStoppingAt(whole, 0, countFile), 0);
    const long steps = bytesOf(countFile).toLong();
    ASSERT_GT(steps, 100);
    const QString upgradedRows = dump(whole);
    ASSERT_NE(upgradedRows, olderRows);

    // Stops spread over the whole run, and at every change of its last part
    // (the one transaction that adds the triggers and sets the opening counts,
    // and its commit across the six files).
    QList<long> stops;
    for (int i = 1; i <= 12; ++i)
        stops << steps * i / 13;
    for (long s = std::max(1L, steps - 40); s <= steps; ++s)
        stops << s;
    // Each file is sealed together with the version that sealed it, or
    // neither: what an older workstation is told of it goes with the seal.
    const auto sealsAsRecorded = [&older](const QString& folder) {
        QStringList apart;
        for (const QString& name : kUpgradedFiles) {
            const QString path = QDir(folder).filePath(name);
            const int recorded = db::recordedVersion(path);
            const int before = db::recordedVersion(QDir(older).filePath(name));
            if (recorded != (db::fileIsSealed(path) ? vb::kOldestWriter.code() : before))
                apart << QStringLiteral("%1 sealed %2, version %3")
                             .arg(name, db::fileIsSealed(path) ? QStringLiteral("yes") : QStringLiteral("no"))
                             .arg(recorded);
        }
        return apart.join(QStringLiteral("; ")).toStdString();
    };
    ASSERT_EQ(sealsAsRecorded(whole), "");
    for (const long stop : stops) {
        SCOPED_TRACE(stop);
        const QString folder = dir.filePath(QStringLiteral("stopped%1").arg(stop));
        copyFolder(older, folder);
        ASSERT_EQ(upgradeStoppingAt(folder, stop), 77);
        const QString rows = dump(folder);
        EXPECT_TRUE(rows == olderRows || rows == upgradedRows) << "a stop left the data half upgraded";
        EXPECT_EQ(sealsAsRecorded(folder), "") << "a stop sealed a file apart from its version";
        QString out;
        QTextStream stream(&out);
        hospital::upgradeDatabase(folder, stream);
        EXPECT_EQ(dump(folder), upgradedRows);
        EXPECT_EQ(hospital::olderParts(*hospital::openFolder(folder)), QStringList());
        for (const QString& name : kUpgradedFiles)
            EXPECT_EQ(db::recordedVersion(QDir(folder).filePath(name)), vb::kOldestWriter.code()) << name.toStdString();
        QDir(folder).removeRecursively();
    }
}

} // namespace upgrade
