// The demo hospital and the tolbrane-db commands.
#include "DbToolRun.h"
#include "support/HospitalDb.h"

#include "hospital/components/clsCurrentUser.h"
#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/SqlRunner.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/AppError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

using testsupport::HospitalDb;

using testsupport::tool;
using testsupport::ToolRun;

TEST(HospitalDemo, HoldsAHospitalToTryEveryMainPathOn)
{
    // The site code given to demo is what tbHospitalInfo.ClientName holds, and the first check
    // reads it back.
    HospitalDb h = HospitalDb::demo(QStringLiteral("KVT"));
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT ClientName FROM Patient_Data.tbHospitalInfo")).toString(),
              QStringLiteral("KVT"));
    // Stock at the three dispensing locations.
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(DISTINCT LocationID) FROM Inventory.tbInvent "
                                      "WHERE LocationID IN ('20', '186', '109') AND OnHand > 0"))
                  .toInt(),
              3);
    // Pending requests of every kind.
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT group_concat(DISTINCT PatientType) FROM (SELECT PatientType FROM "
                                      "Station.tbNurseCommunicationFile WHERE ifnull(trim(RecordStatus), '') = '' "
                                      "ORDER BY PatientType)"))
                  .toString(),
              QStringLiteral("E,I,O"));
    // KVT's pharmacy lists no take-home orders, so its demo has none.
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseHomeMeds")).toInt(), 0);
    // Unit-dose orders are seeded, so the zero count just above holds for take-home orders only.
    EXPECT_GT(h.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseUnitDose")).toInt(), 0);
    // The count procedure is called with the argument 'PH' and must report a reqCount of exactly
    // 3.
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..PharmaCsr_Check_Communication_In_Count 'PH'"))
                  .field(QStringLiteral("reqCount"))
                  .toInt(),
              3);
    // The supervisor passes the supervisor check; the pharmacist does not.
    const QString supervisorCheck = QStringLiteral(
        "Select EmployeeId, Password from password..tbpasswordmain where departmentid in ('15','00') and "
        "Right_Code1 = 'A' and Right_Code2 = 'S' and Employeeid = ? and Password = ?");
    // Returns the password exactly as stored, so the supervisor check below compares each user's
    // stored value with itself and only the department and right codes can decide the result.
    const auto cipher = [&h](const char* id) {
        return h.scalar(QStringLiteral("SELECT Password FROM password.tbpasswordmain WHERE EmployeeId = ?"),
                        {QString::fromLatin1(id)});
    };
    // PH002 passes with its stored password, giving one row.
    EXPECT_EQ(h.execute(supervisorCheck, {QStringLiteral("PH002"), cipher("PH002")}).recordCount(), 1);
    // PH001 gives no row even with its own stored password, so its department or right codes fail
    // the check.
    EXPECT_EQ(h.execute(supervisorCheck, {QStringLiteral("PH001"), cipher("PH001")}).recordCount(), 0);
}

// The tool writes the demo into a folder, and clsCurrentUser then logs in through a connection
// string naming that folder, as the program itself would.
TEST(HospitalDemo, DemoUsersLogInWithTheirPasswords)
{
    QTemporaryDir dir;
    ASSERT_EQ(tool({QStringLiteral("demo"), dir.path()}).status, 0);
    struct Case {
        const char* user;
        const char* password;
        hospital::clsCurrentUser::LogInResult expected;
        bool supervisor;
    };
    using R = hospital::clsCurrentUser::LogInResult;
    // The cases are two right passwords, one password in the wrong case (so the comparison keeps
    // case), and a nurse refused under department code 15; only PH002 is expected to count as a
    // supervisor.
    for (const Case& c : {Case{"PH001", "pharma1", R::LoggedIn, false}, Case{"PH002", "super1", R::LoggedIn, true},
                          Case{"PH001", "PHARMA1", R::Refused, false}, Case{"NS001", "nurse1", R::Refused, false}}) {
        // A fresh user for each case, so no log-in state carries from one case to the next.
        hospital::clsCurrentUser user;
        user.setPasswordDeptCode(QStringLiteral("15"));
        user.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(dir.path()));
        EXPECT_EQ(user.logIn(QString::fromLatin1(c.user), QString::fromLatin1(c.password)), c.expected)
            << c.user << " " << c.password;
        // The supervisor flag is checked for refused users too, and it must be false for them.
        EXPECT_EQ(user.checkusersettings(), c.supervisor) << c.user;
    }
}

// The site is given in lower case, yet the printed table must show HUXA.
TEST(HospitalDbTool, CreatesQueriesAndReportsErrors)
{
    QTemporaryDir dir;
    const QString demo = dir.filePath(QStringLiteral("demo"));
    ASSERT_EQ(tool({QStringLiteral("demo"), demo, QStringLiteral("--site"), QStringLiteral("huxa")}).status, 0);

    // One statement through the program's translator, printed as a table.
    ToolRun run = tool({QStringLiteral("sql"), demo,
                        QStringLiteral("Select isnull(ClientName,'') as ClientName, Company from Patient_Data..tbHospitalInfo")});
    // On failure, the error stream is printed to show why.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // A result table starts with its column names joined by " | " and ends with a row-count line.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("ClientName | Company"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("HUXA"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("(1 row(s))\n"))) << run.out.toStdString();

    // Procedures too; a statement without rows says how many it changed.
    run = tool({QStringLiteral("sql"), demo, QStringLiteral("Inventory..Pharma_GetColorCoding")});
    // A procedure's rows are printed like a query's.
    EXPECT_TRUE(run.out.contains(QStringLiteral("RED"))) << run.out.toStdString();
    run = tool({QStringLiteral("sql"), demo,
                QStringLiteral("Update Inventory..tbPharmaSwitch set KeyValue = 1 where IDKey = '9'")});
    // A statement with no result set prints only the affected-row count, and no table.
    EXPECT_EQ(run.out, QStringLiteral("(1 row(s) affected)\n"));

    // A failing statement prints the server's error and fails.
    run = tool({QStringLiteral("sql"), demo, QStringLiteral("Select Nothing from Inventory..tbNowhere")});
    // A statement that fails when run exits with status 1; a bad command line, tested later, exits
    // with 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("tbNowhere"))) << run.err.toStdString();
    run = tool({QStringLiteral("sql"), demo, QStringLiteral("Inventory..Pharma_NoSuchThing")});
    EXPECT_EQ(run.status, 1);
    // A call to an unknown procedure reports the missing procedure, in the wording of the server's
    // own error.
    EXPECT_TRUE(run.err.contains(QStringLiteral("Could not find stored procedure"))) << run.err.toStdString();

    // Neither the demo nor an empty database is made over a hospital.
    EXPECT_EQ(tool({QStringLiteral("demo"), demo}).status, 1);
    // create over an existing hospital is refused with status 1.
    run = tool({QStringLiteral("create"), demo});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("already holds a hospital database"))) << run.err.toStdString();
    // The refusal points the user to the upgrade command.
    EXPECT_TRUE(run.err.contains(QStringLiteral("tolbrane-db upgrade"))) << run.err.toStdString();
    // Nothing goes to standard output on the refusal.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // After the refused demo and create, the hospital still holds exactly one tbHospitalInfo row.
    run = tool({QStringLiteral("sql"), demo, QStringLiteral("select count(*) as n from Patient_Data..tbHospitalInfo")});
    // The "\n1\n" is the value line between the column header and the row-count line.
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n1\n"))) << run.out.toStdString();

    // A folder without a database is not created by a query.
    EXPECT_EQ(tool({QStringLiteral("sql"), dir.filePath(QStringLiteral("none")), QStringLiteral("select 1")}).status, 1);
}

// check reports each database file of the folder as sound or damaged, and exits with 1 if any file
// is damaged.
TEST(HospitalDbTool, ChecksEveryFileAndAWriteOnceEveryPageWasReadNamesADamagedOne)
{
    QTemporaryDir dir;
    ASSERT_EQ(tool({QStringLiteral("demo"), dir.path()}).status, 0);
    ToolRun run = tool({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(run.status, 0) << run.out.toStdString();
    // The demo consists of six files, each reported sound.
    EXPECT_EQ(run.out.count(QStringLiteral(" is sound\n")), 6) << run.out.toStdString();

    // Garbage over a page in the middle: the header and the length stay right.
    const QString station = QDir(dir.path()).filePath(QStringLiteral("Station.db"));
    // Page numbers count from 1, as check reports them.
    qint64 page = 0;
    {
        QFile f(station);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // At least five 4096-byte pages, so the middle page chosen next is never the header page.
        ASSERT_GE(f.size(), 5 * 4096);
        // For example, a 40-page file of 163840 bytes gives page 40 / 2 + 1 = 21, which starts at
        // offset 20 * 4096 = 81920.
        page = f.size() / 4096 / 2 + 1;
        ASSERT_TRUE(f.seek((page - 1) * 4096));
        // The page is overwritten in place and the file size stays the same; QFile closes at the
        // end of the block, so the bytes are on disk before check runs.
        f.write(QByteArray(4096, 'x'));
    }
    run = tool({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Station.db is damaged:\n  page %1 does not match its checksum\n").arg(page)))
        << run.out.toStdString();
    // Damage in Station.db leaves the other files reported sound.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Inventory.db is sound\n"))) << run.out.toStdString();

    // The log-in reads sound pages only; once the reading of every page has
    // come to the damaged one, a write names the file, its folder and what to
    // do, and writes nothing.
    hospital::clsCurrentUser user;
    user.setPasswordDeptCode(QStringLiteral("15"));
    user.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(dir.path()));
    ASSERT_EQ(user.logIn(QStringLiteral("PH001"), QStringLiteral("pharma1")),
              hospital::clsCurrentUser::LogInResult::LoggedIn);
    // This blocks until the connection's background reading of every page is done, so the write
    // below always finds the damage already known; the reference dynamic_cast throws std::bad_cast
    // if the connection is of another type.
    dynamic_cast<db::SqliteConnection&>(user.SQLConnection()).waitForPageVerification();
    std::optional<vb::AppError> refused;
    try {
        // The write goes to a table in a sound file, yet it is refused because Station.db is
        // damaged.
        user.SQLConnection().execute(QStringLiteral("Update Inventory..tbPharmaSwitch set KeyValue = 1 where IDKey = '9'"));
    } catch (const vb::AppError& e) {
        refused = e;
    }
    ASSERT_TRUE(refused.has_value());
    // The refusal carries error number 824.
    EXPECT_EQ(refused->number(), 824);
    // The folder appears twice in the message, both times with native separators.
    EXPECT_EQ(refused->description().toStdString(),
              QStringLiteral("The file \"Station.db\" of the hospital database in the folder \"%1\" is damaged: page %2 "
                             "does not match its checksum. Close Tolbrane on every workstation, list the damage with "
                             "tolbrane-db check \"%1\" and restore the file from the last backup.")
                  .arg(QDir::toNativeSeparators(dir.path()))
                  .arg(page)
                  .toStdString());
    // Releasing the user's connection lets the tool open the folder on its own.
    user.release();
    run = tool({QStringLiteral("sql"), dir.path(),
                QStringLiteral("Select KeyValue from Inventory..tbPharmaSwitch where IDKey = '9'")});
    // KeyValue is not 1 afterwards, which shows the refused update wrote nothing.
    EXPECT_FALSE(run.out.contains(QStringLiteral("\n1\n"))) << run.out.toStdString();
}

// generate fills a new folder with the given numbers of patients, requests, items and stock-card
// lines.
TEST(HospitalDbTool, GeneratesLargeHospitalsAndRefusesBadCommandLines)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big"));
    ToolRun run = tool({QStringLiteral("generate"), big, QStringLiteral("--patients"), QStringLiteral("300"),
                        QStringLiteral("--requests"), QStringLiteral("900"), QStringLiteral("--items"),
                        QStringLiteral("50"), QStringLiteral("--stock-card"), QStringLiteral("2000")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    HospitalDb check = HospitalDb::inFolder(big, true);
    // Generated rows are told apart from the demo's own by their key prefixes: patients start with
    // 9, items with G0, and stock-card references with G.
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT count(*) FROM Patient_Data.tbPatient WHERE IdNum LIKE '9%'")).toInt(), 300);
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvMaster WHERE ItemID LIKE 'G0%'")).toInt(), 50);
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum LIKE 'G%'")).toInt(),
              2000);
    // Every generated request names a generated patient and item.
    EXPECT_EQ(check.scalar(QStringLiteral(
                               "SELECT count(*) FROM Station.tbNurseCommunicationFile n WHERE n.ItemID LIKE 'G%' AND "
                               "(n.ItemID NOT IN (SELECT ItemID FROM Inventory.tbInvMaster) OR (n.IDNum NOT IN "
                               "(SELECT IdNum FROM Patient_Data.tbPatient) AND n.IDNum NOT IN "
                               "(SELECT IDNum FROM Patient_Data.tbOutPatient)))"))
                  .toInt(),
              0);

    // Every generated request gets a HospNum.
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseCommunicationFile WHERE HospNum IS NULL"))
                  .toInt(),
              0);
    // The planner has statistics of what was generated.
    EXPECT_GT(check.scalar(QStringLiteral("SELECT count(*) FROM Station.sqlite_stat1 WHERE tbl = 'tbNurseCommunicationFile'"))
                  .toInt(),
              0);

    // Each command line here exits with status 2 and prints usage: no command, a folder missing,
    // the unknown command drop, generate without counts, a count that is not a number, --site
    // without a value, and sql without a statement.
    for (const QStringList& bad : {QStringList{}, QStringList{QStringLiteral("demo")},
                                   QStringList{QStringLiteral("drop"), big},
                                   QStringList{QStringLiteral("generate"), big},
                                   QStringList{QStringLiteral("generate"), big, QStringLiteral("--patients"),
                                               QStringLiteral("many")},
                                   QStringList{QStringLiteral("demo"), big, QStringLiteral("--site")},
                                   QStringList{QStringLiteral("sql"), big}}) {
        run = tool(bad);
        EXPECT_EQ(run.status, 2) << bad.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage:"))) << run.err.toStdString();
    }
}

// Everything generated, row for row, as a text to compare.
QString generatedRows(const HospitalDb& h)
{
    // Requests are ordered by RequestNum and stock-card lines by rowid, so two databases compare
    // equal only if they hold the same values in the same insertion order.
    return h.scalar(QStringLiteral(
                        "SELECT (SELECT group_concat(IDNum || ItemID || Quantity || RequestDate, ',') FROM "
                        "(SELECT * FROM Station.tbNurseCommunicationFile WHERE ItemID LIKE 'G%' ORDER BY RequestNum)) "
                        "|| ';' || (SELECT group_concat(IdNum || ItemID || RefNum || Quantity || TransDate, ',') FROM "
                        "(SELECT * FROM Inventory.tbInvStockCard WHERE RefNum LIKE 'G%' ORDER BY rowid))"))
        .toString();
}

// With batches of 7, 50 requests make seven full batches and a remainder of 1, and 23 stock-card
// lines make three full batches and a remainder of 2, so the last short batch is exercised too.
TEST(HospitalGenerator, BatchesMakeTheSameRowsAsOneInsert)
{
    hospital::GenerateOptions whole;
    whole.patients = 20;
    whole.items = 5;
    whole.requests = 50;
    whole.stockCardLines = 23;
    hospital::GenerateOptions batched = whole;
    batched.batchRows = 7; // no divisor of either count
    HospitalDb one = HospitalDb::demo();
    HospitalDb many = HospitalDb::demo();
    // The time-out is set only on this connection, and the check below reads it back after
    // generation.
    one.connection().setCommandTimeout(30);
    hospital::generate(one.connection(), whole);
    hospital::generate(many.connection(), batched);
    EXPECT_EQ(many.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum LIKE 'G%'")).toInt(),
              23);
    EXPECT_EQ(many.scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseCommunicationFile WHERE ItemID LIKE 'G%'"))
                  .toInt(),
              50);
    // Inserting in batches must not change any value or the order of the rows.
    EXPECT_EQ(generatedRows(many), generatedRows(one));
    // The time-out the connection had is back once the generation is done.
    EXPECT_EQ(one.connection().commandTimeout(), 30);
}

// A time-out inside inSavepoint must surface as the time-out's error and not as an error from
// closing the savepoint.
TEST(HospitalSavepoint, AFailureInsideIsReportedAndNotTheSavepointsOwn)
{
    HospitalDb h(true);
    h.sql(QStringLiteral("CREATE TABLE Inventory.tbLong (N INT)"));
    const hospital::SqlRunner sql = hospital::runnerFor(h.connection());
    // A statement stopped by the time-out takes the whole transaction with it,
    // the savepoint included.
    h.connection().setCommandTimeout(1);
    // The time-out of 1 leaves the unbounded statement below no way to finish.
    std::optional<vb::AppError> error;
    try {
        hospital::inSavepoint(sql, [&] {
            sql(QStringLiteral("INSERT INTO Inventory.tbLong (N) VALUES (0)"), {});
            // The recursive CTE has no end condition, so only the time-out can stop this insert.
            sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                               "INSERT INTO Inventory.tbLong (N) SELECT i FROM n"),
                {});
        });
    } catch (const vb::AppError& e) {
        error = e;
    }
    ASSERT_TRUE(error.has_value());
    // The time-out's own message is what reaches the caller.
    EXPECT_EQ(error->description().toStdString(), "Query timeout expired");
    // The first insert, made before the time-out, is rolled back with the rest.
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbLong")).toInt(), 0);
    // The connection goes on.
    hospital::inSavepoint(sql, [&] { sql(QStringLiteral("INSERT INTO Inventory.tbLong (N) VALUES (1)"), {}); });
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbLong")).toInt(), 1);
}

} // namespace
