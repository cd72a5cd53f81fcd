// Garbage written over a few bytes of the demo hospital's ward and inventory
// files, at seeded places and on the pages a ward request's posting reads:
// no trial posts over a changed page. Each is refused at the log-in with the
// file named, or its posting is refused with the file and the page named and
// nothing written, or the posting leaves the changed page as it found it and
// the reading of every page in the background names it (when the database
// uses it), after which nothing more is written. tolbrane-db sql, which ends
// before such a reading would, names every changed page before it writes.
#include "DbToolRun.h"

#include "hospital/components/clsCurrentUser.h"
#include "hospital/components/clsDrug.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/vb/AppError.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>

namespace damagetrials {

using testsupport::tool;

constexpr qint64 kPageSize = 4096;
const char* const kFiles[] = {"Inventory.db", "Patient_Data.db", "Build_File.db", "Billing.db", "password.db",
                              "Station.db", "Session.db"};

QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What SQLite reads from a file, straight: no checksum is verified.
struct RawFile {
    explicit RawFile(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        db::registerTsqlFunctions(db, nullptr); // the columns compare in the TSQL collation
    }
    ~RawFile() { sqlite3_close(db); }
    QVariantList column(const char* sql) const
    {
        QVariantList values;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        return values;
    }
    sqlite3* db = nullptr;
};

// The demo hospital, made once, and what a posting needs of it.
class DamageTrials : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        demo_ = new QTemporaryDir;
        ASSERT_EQ(tool({QStringLiteral("demo"), demo_->path()}).status, 0);
        RawFile station(QDir(demo_->path()).filePath(QStringLiteral("Station.db")));
        const QVariantList request = station.column(
            "SELECT RequestNum || '|' || IDNum || '|' || ItemID || '|' || Quantity FROM tbNurseCommunicationFile "
            "WHERE ifnull(trim(RecordStatus), '') = '' AND PatientType = 'I' AND RevenueID = 'PH' "
            "ORDER BY RequestNum LIMIT 1");
        ASSERT_EQ(request.size(), 1);
        request_ = new QStringList(request.first().toString().split(QLatin1Char('|')));
        // Free pages, in a file the postings do not write.
        hospital::openFolder(demo_->path())
            ->sqlite(QStringLiteral("CREATE TABLE Billing.tbScratch (B BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                    "SELECT i + 1 FROM n WHERE i < 8) INSERT INTO Billing.tbScratch SELECT "
                                    "randomblob(3000) FROM n; DROP TABLE Billing.tbScratch"));
    }
    static void TearDownTestSuite()
    {
        delete demo_;
        delete request_;
    }

    // The pages of a file that hold tables and indexes, and the first page.
    static QSet<qint64> pagesInUse(const QString& file)
    {
        QSet<qint64> pages{1};
        for (const QVariant& page : RawFile(file).column("SELECT pageno FROM dbstat"))
            pages.insert(page.toLongLong());
        return pages;
    }

    static qint64 firstPageOf(const QString& file, const char* object)
    {
        const QByteArray sql = QByteArray("SELECT min(pageno) FROM dbstat WHERE name = '") + object + "'";
        return RawFile(file).column(sql.constData()).value(0).toLongLong();
    }

    // A page of the file on no table's or index's list, past the first.
    static qint64 freePageOf(const QString& file)
    {
        const QSet<qint64> used = pagesInUse(file);
        for (qint64 page = QFileInfo(file).size() / kPageSize; page > 1; --page) {
            if (!used.contains(page))
                return page;
        }
        return 0;
    }

    // A copy of the demo hospital with `bytes` at offset in `file`.
    static void spoiltCopy(const QTemporaryDir& dir, const QString& file, qint64 offset, const QByteArray& bytes)
    {
        for (const char* name : kFiles)
            QFile::copy(QDir(demo_->path()).filePath(QLatin1String(name)), dir.filePath(QLatin1String(name)));
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        f.write(bytes);
    }

    enum class Outcome { RefusedAtLogIn, RefusedAtPosting, Posted, PostedThenNamed };

    // A copy of the demo hospital with `garbage` at offset in `file`, logged
    // into and posted on; the checks every trial must pass are made here.
    Outcome trial(const QString& file, qint64 offset, const QByteArray& garbage)
    {
        QTemporaryDir dir;
        spoiltCopy(dir, file, offset, garbage);
        const QString spoilt = dir.filePath(file);
        QHash<QString, QByteArray> before;
        for (const char* name : kFiles)
            before.insert(QLatin1String(name), contentOf(dir.filePath(QLatin1String(name))));
        auto nothingWritten = [&] {
            for (const char* name : kFiles)
                EXPECT_TRUE(contentOf(dir.filePath(QLatin1String(name))) == before.value(QLatin1String(name)))
                    << name << " was written";
        };

        hospital::clsCurrentUser user;
        user.setPasswordDeptCode(QStringLiteral("15"));
        user.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;HostID=WS01").arg(dir.path()));
        if (user.logIn(QStringLiteral("PH001"), QStringLiteral("pharma1"))
            == hospital::clsCurrentUser::LogInResult::NoDatabase) {
            EXPECT_TRUE(user.lastError().contains(QStringLiteral("the file \"%1\" is damaged").arg(file)))
                << user.lastError().toStdString();
            nothingWritten();
            return Outcome::RefusedAtLogIn;
        }
        std::shared_ptr<db::Connection> connection = user.sharedConnection();
        hospital::clsDrug drug;
        drug.attach(connection);
        hospital::StockCardLine line;
        line.hospitalNumber = QString();
        line.patientId = request_->at(1);
        line.itemId = request_->at(2);
        line.transactionDate = QStringLiteral("07/03/2024 10:15:00");
        line.slip = QStringLiteral("0999001");
        line.quantity = request_->at(3).toDouble();
        line.quantityIssued = 0;
        line.amount = vb::Money::fromDouble(10);
        line.userId = QStringLiteral("PH001");
        line.locationId = QStringLiteral("20");
        line.room = QStringLiteral("201");
        line.shift = 1;
        line.hostId = QStringLiteral("WS01");
        line.requestNumber = request_->at(0);
        line.sourceKind = 1;
        line.slot25 = request_->at(2);
        try {
            connection->beginTransaction();
            drug.Drug().AppendStockCard(line);
            connection->commit();
        } catch (const vb::AppError& e) {
            if (connection->transactionDepth() > 0)
                connection->rollback();
            EXPECT_EQ(e.number(), 824) << e.description().toStdString();
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The file \"%1\" of the hospital database").arg(file)))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String("does not match its checksum")))
                << e.description().toStdString();
            nothingWritten();
            return Outcome::RefusedAtPosting;
        }
        // The posting read, and so verified, every page in use it wrote: the
        // changed page is still as the garbage left it (a free page it may
        // take without reading it).
        const qint64 pageStart = offset / kPageSize * kPageSize;
        const QString sound = QDir(demo_->path()).filePath(file);
        if (contentOf(sound).mid(pageStart, kPageSize) != before.value(file).mid(pageStart, kPageSize)
            && pagesInUse(sound).contains(offset / kPageSize + 1)) {
            EXPECT_TRUE(contentOf(spoilt).mid(pageStart, kPageSize) == before.value(file).mid(pageStart, kPageSize))
                << "the posting wrote over the changed page";
        }
        auto* embedded = dynamic_cast<db::SqliteConnection*>(connection.get());
        if (!embedded)
            ADD_FAILURE() << "not the embedded database";
        else
            embedded->waitForPageVerification();
        if (connection->knownDamage().isEmpty())
            return Outcome::Posted;
        EXPECT_TRUE(connection->knownDamage().startsWith(QStringLiteral("The file \"%1\" of the hospital database").arg(file)))
            << connection->knownDamage().toStdString();
        QHash<QString, QByteArray> posted;
        for (const char* name : kFiles)
            posted.insert(QLatin1String(name), contentOf(dir.filePath(QLatin1String(name))));
        try {
            connection->beginTransaction();
            drug.Drug().AppendStockCard(line);
            connection->commit();
            ADD_FAILURE() << "posted again on a database named damaged";
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.description(), connection->knownDamage());
        }
        for (const char* name : kFiles)
            EXPECT_TRUE(contentOf(dir.filePath(QLatin1String(name))) == posted.value(QLatin1String(name)))
                << name << " was written after the damage was named";
        return Outcome::PostedThenNamed;
    }

    static QTemporaryDir* demo_;
    static QStringList* request_; // RequestNum, IDNum, ItemID, Quantity of a pending in-patient request
};

QTemporaryDir* DamageTrials::demo_ = nullptr;
QStringList* DamageTrials::request_ = nullptr;

TEST_F(DamageTrials, NoTrialPostsOverAChangedPageAndEveryChangedPageInUseIsNamed)
{
    EXPECT_EQ(trial(QStringLiteral("Station.db"), 0, contentOf(QDir(demo_->path()).filePath("Station.db")).left(16)),
              Outcome::Posted)
        << "the posting works on the sound hospital";

    struct Trial {
        const char* file;
        const char* object; // the first page of this table or index
        bool read;          // the posting reads that page (its index's other pages it may)
    };
    const Trial targeted[] = {
        {"Station.db", "tbNurseCommunicationFile", true},  {"Station.db", "ixNurseCommPending", true},
        {"Station.db", "ixNurseCommWaitingPatient", true}, {"Inventory.db", "tbInvent", true},
        {"Inventory.db", "tbInvStockCard", true},          {"Inventory.db", "ixStockCardPatient", true},
        {"Inventory.db", "tbInvMaster", true},             {"Inventory.db", "ixInventLocation", false},
    };
    std::mt19937 random(51);
    auto garbage = [&] {
        QByteArray bytes(8, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random() & 0xff);
        return bytes;
    };
    int trials = 0;
    int named = 0;
    auto run = [&](const QString& file, qint64 offset) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(file).arg(offset).toStdString());
        ++trials;
        const Outcome outcome = trial(file, offset, garbage());
        if (outcome != Outcome::Posted) {
            ++named;
            return outcome;
        }
        const qint64 page = offset / kPageSize + 1;
        EXPECT_FALSE(pagesInUse(QDir(demo_->path()).filePath(file)).contains(page))
            << "page " << page << " was changed and never named";
        return outcome;
    };
    for (const Trial& t : targeted) {
        const QString file = QLatin1String(t.file);
        const qint64 page = firstPageOf(QDir(demo_->path()).filePath(file), t.object);
        ASSERT_GT(page, 1) << t.object;
        SCOPED_TRACE(t.object);
        // A page the posting reads is verified as it is read; the others the
        // background reading names, before the posting's commit or after.
        const Outcome outcome = run(file, (page - 1) * kPageSize + qint64(random() % (kPageSize - 8)));
        if (t.read) {
            EXPECT_EQ(outcome, Outcome::RefusedAtPosting);
        } else {
            EXPECT_NE(outcome, Outcome::Posted);
        }
    }
    for (const char* file : {"Station.db", "Inventory.db"}) {
        const qint64 size = QFileInfo(QDir(demo_->path()).filePath(QLatin1String(file))).size();
        for (int i = 0; i < 16; ++i)
            run(QLatin1String(file), qint64(random() % quint64(size - 8)));
    }
    // Most of a fresh database's pages are in use: most trials are named.
    EXPECT_GE(named, trials * 3 / 4);
}

// Every kind of page of the six files spoilt in turn, and a write to the
// ward requests and to the counters run on each with tolbrane-db sql: every
// run names the file and the page and fails, and nothing is written.
TEST_F(DamageTrials, EveryWriteOfTheToolOnADamagedHospitalNamesTheFileAndPageAndWritesNothing)
{
    const QStringList writes = {
        QStringLiteral("Update Station..tbNurseCommunicationFile set Remarks = 'seen' where RequestNum = %1")
            .arg(request_->at(0)),
        QStringLiteral("Update Inventory..tbPharmaCounter set NextNumber = NextNumber + 1 where CounterName = "
                       "'ChargeSlip'")};
    {
        QTemporaryDir sound;
        spoiltCopy(sound, QStringLiteral("Station.db"), 0, contentOf(QDir(demo_->path()).filePath("Station.db")).left(16));
        for (const QString& write : writes) {
            const testsupport::ToolRun run = tool({QStringLiteral("sql"), sound.path(), write});
            EXPECT_EQ(run.status, 0) << "the write works on the sound hospital: " << run.err.toStdString();
        }
    }

    struct Damage {
        const char* what;
        const char* file;
        const char* object; // on the first page of this table or index; else on `page`
        qint64 page;        // -1: the file's last page; 0: a free page
        int at;             // in the page
        QByteArray bytes;
    };
    const Damage damages[] = {
        {"a row of the ward requests", "Station.db", "tbNurseCommunicationFile", 0, 1500, QByteArray("\x5a\x5a", 2)},
        {"an index of the ward requests", "Station.db", "ixNurseCommPending", 0, 700, QByteArray(1, '\x01')},
        {"the counters' table", "Inventory.db", "tbPharmaCounter", 0, 2000, QByteArray(1, '9')},
        {"the stock card's index", "Inventory.db", "ixStockCardPatient", 0, 300, QByteArray(4, '\xff')},
        {"the file header", "Patient_Data.db", nullptr, 1, 60, QByteArray(1, '\x07')},
        {"a free page", "Billing.db", nullptr, 0, 500, QByteArray(1, '\x33')},
        {"the last page", "Build_File.db", nullptr, -1, 1000, QByteArray(1, '\x02')},
        {"a page's checksum itself", "password.db", "tbPasswordMaster", 0, int(kPageSize) - 3, QByteArray(1, '\x5a')},
        {"a whole page of zeros", "Inventory.db", "tbInvMaster", 0, 0, QByteArray(int(kPageSize), '\0')},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        const QString file = QLatin1String(d.file);
        const QString sound = QDir(demo_->path()).filePath(file);
        const qint64 page = d.object ? firstPageOf(sound, d.object)
                            : d.page < 0 ? QFileInfo(sound).size() / kPageSize
                            : d.page == 0 ? freePageOf(sound)
                                          : d.page;
        ASSERT_GE(page, 1);
        for (const QString& write : writes) {
            SCOPED_TRACE(write.toStdString());
            QTemporaryDir dir;
            spoiltCopy(dir, file, (page - 1) * kPageSize + d.at, d.bytes);
            QHash<QString, QByteArray> before;
            for (const char* name : kFiles)
                before.insert(QLatin1String(name), contentOf(dir.filePath(QLatin1String(name))));

            const testsupport::ToolRun run = tool({QStringLiteral("sql"), dir.path(), write});
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.err.contains(QStringLiteral("the file \"%1\" ").arg(file), Qt::CaseInsensitive)
                        && run.err.contains(QStringLiteral("page %1 does not match its checksum").arg(page))
                        && run.err.contains(QStringLiteral("restore the file from the last backup")))
                << run.err.toStdString();
            EXPECT_EQ(run.out, QString());
            for (const char* name : kFiles)
                EXPECT_TRUE(contentOf(dir.filePath(QLatin1String(name))) == before.value(QLatin1String(name)))
                    << name << " was written";
        }
    }
}

} // namespace damagetrials
