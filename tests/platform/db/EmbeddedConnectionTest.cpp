// The embedded connection: comparison and date rules, clock and workstation
// id, bound values, transactions, time-out and the files on disk.
#include "SmallSchema.h"

#include "platform/db/LikePattern.h"
#include "platform/db/StatementWait.h"
#include "platform/vb/NestedLoop.h"
#include "platform/vb/WorkCancelled.h"

#include <QDir>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {

class EmbeddedConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection_ = dbtest::openMemory();
        dbtest::createSmallSchema(*connection_);
    }

    QString run(const QString& tsql, const QVariantList& params = {})
    {
        return dbtest::rowsText(connection_->execute(tsql, params));
    }
    QString count(const QString& where, const QVariantList& params = {})
    {
        return run(QStringLiteral("Select count(*) from Inventory..tbItem where ") + where, params);
    }

    std::unique_ptr<db::SqliteConnection> connection_;
};

TEST_F(EmbeddedConnection, TextComparesWithoutLetterCaseOrTrailingBlanks)
{
    // On columns (affinity and collation) and on computed values alike.
    EXPECT_EQ(count(QStringLiteral("ItemID = 'a1'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("ItemID = 'C3'")), QStringLiteral("1")); // stored "C3 "
    EXPECT_EQ(count(QStringLiteral("ItemID = ?"), {QStringLiteral("A1   ")}), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("ItemID <> 'A1 '")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("rtrim(ItemID) + 'x' = 'C3X'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("ItemName > 'PARA' and ItemName < 'parb'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("ItemName like 'PARA%500'")), QStringLiteral("1"));
    EXPECT_EQ(run(QStringLiteral("Select case when '' = ' ' then 1 else 0 end, case when 'ab' = 'AB  ' then 1 else 0 "
                                 "end, case when ' a' = 'a' then 1 else 0 end")),
              QStringLiteral("1|1|0"));
    // Accents are kept apart but sort beside their letter.
    EXPECT_EQ(count(QStringLiteral("ItemName like 'nandu%'")), QStringLiteral("0"));
    EXPECT_EQ(run(QStringLiteral("Select ItemID from Inventory..tbItem where ItemName >= 'N' and ItemName < 'O'")),
              QStringLiteral("C3 "));
}

TEST_F(EmbeddedConnection, DatesCompareAsDatesWhetherIsoOrMonthFirst)
{
    // Expiry holds A1 2024-07-10, b2 2024-06-30 08:00.
    EXPECT_EQ(count(QStringLiteral("Expiry > '06/30/2024'")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("Expiry < '7/4/2024'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("Expiry = '07/10/2024'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("Expiry = '2024-07-10'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("Expiry <= ?"), {QDateTime(QDate(2024, 6, 30), QTime(8, 0))}),
              QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("Expiry >= ?"), {QDate(2024, 7, 10)}), QStringLiteral("1"));
    // A date read back is a date; month-first text written to a date column is stored as one.
    const db::Recordset rs = connection_->execute(QStringLiteral("Select Expiry from Inventory..tbItem where ItemID = 'A1'"));
    EXPECT_EQ(rs.field(0).toDateTime(), QDateTime(QDate(2024, 7, 10), QTime(0, 0)));
    connection_->execute(QStringLiteral("Update Inventory..tbItem set Expiry = ? where ItemID = 'b2'"),
                         {QStringLiteral("12/31/2017 23:59:59.99")});
    EXPECT_EQ(connection_->sqlite(QStringLiteral("SELECT Expiry FROM Inventory.tbItem WHERE ItemID = 'b2'")).field(0),
              QVariant(QDateTime(QDate(2017, 12, 31), QTime(23, 59, 59, 990))));
    // Text that is no date is refused when written to a date column.
    const vb::AppError e = dbtest::errorOf([&] {
        connection_->execute(QStringLiteral("Update Inventory..tbItem set Expiry = 'soon' where ItemID = 'b2'"));
    });
    EXPECT_EQ(e.number(), 241);
    // Date functions on stored dates.
    EXPECT_EQ(run(QStringLiteral("Select datediff(day, Expiry, '07/13/2024'), month(Expiry), "
                                 "convert(varchar(10), dateadd(day, 1, Expiry), 101) from Inventory..tbItem "
                                 "where ItemID = 'A1'")),
              QStringLiteral("3|7|07/11/2024"));
}

TEST_F(EmbeddedConnection, GetdateReadsTheConnectionsClock)
{
    EXPECT_EQ(run(QStringLiteral("Select GetDate() As CurDate, convert(varchar(10), getdate(), 101)")),
              QStringLiteral("2024-07-03 10:15:00|07/03/2024"));
    EXPECT_EQ(count(QStringLiteral("Expiry > getdate()")), QStringLiteral("1"));
    connection_->setFixedTime(QDateTime(QDate(2024, 7, 11), QTime(8, 0)));
    EXPECT_EQ(count(QStringLiteral("Expiry > getdate()")), QStringLiteral("0"));
    // Without a fixed time: the system clock.
    connection_->setFixedTime(std::nullopt);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime now = connection_->execute(QStringLiteral("Select getdate()")).field(0).toDateTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime().addSecs(1));
    // A fixed time that is no date is refused when the connection opens.
    const vb::AppError e = dbtest::errorOf([] {
        db::SqliteConnection(QStringLiteral("Provider=SQLite;Data Source=:memory:;FixedTime=tomorrow"));
    });
    EXPECT_TRUE(e.description().contains(QStringLiteral("tomorrow")));
}

TEST_F(EmbeddedConnection, HostIdIsTheConfiguredWorkstationElseTheHostName)
{
    EXPECT_EQ(run(QStringLiteral("Select Host_ID() [HostID]")), QStringLiteral("WS07"));
    db::SqliteConnection plain(QStringLiteral("Provider=SQLite;Data Source=:memory:"));
    EXPECT_EQ(plain.execute(QStringLiteral("Select Host_ID()")).field(0).toString(), QSysInfo::machineHostName());
}

TEST_F(EmbeddedConnection, BoundValuesNeverBreakTheStatement)
{
    const QString name = QStringLiteral("O'Brien'); Delete Inventory..tbItem --");
    connection_->execute(QStringLiteral("Update Inventory..tbItem set ItemName = ? where ItemID = ?"),
                         {name, QStringLiteral("A1")});
    EXPECT_EQ(run(QStringLiteral("Select ItemID from Inventory..tbItem where ItemName = ?"), {name}),
              QStringLiteral("A1"));
    EXPECT_EQ(run(QStringLiteral("Select count(*) from Inventory..tbItem")), QStringLiteral("3"));
    // In a LIKE pattern the user's own wildcards match only themselves.
    connection_->execute(QStringLiteral("Update Inventory..tbItem set ItemName = ? where ItemID = 'b2'"),
                         {QStringLiteral("50%_[off]")});
    EXPECT_EQ(run(QStringLiteral("Select ItemID from Inventory..tbItem where ItemName like ?"),
                  {db::likeBeginsWith(QStringLiteral("50%_[o"))}),
              QStringLiteral("b2"));
    EXPECT_EQ(count(QStringLiteral("ItemName like ?"), {db::likeContains(QStringLiteral("%"))}), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("ItemName like ?"), {db::likeContains(QStringLiteral("_"))}), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("ItemName like ?"), {db::likeContains(QStringLiteral("'"))}), QStringLiteral("1"));
    // The number of values must match the markers.
    const vb::AppError e = dbtest::errorOf([&] {
        connection_->execute(QStringLiteral("Select * from Inventory..tbItem where ItemID = ?"));
    });
    EXPECT_TRUE(e.description().contains(QStringLiteral("where ItemID = ?")));
}

TEST_F(EmbeddedConnection, TransactionsNestAndARollbackLeavesNothing)
{
    auto items = [&] { return run(QStringLiteral("Select count(*) from Inventory..tbItem")); };
    auto patients = [&] { return run(QStringLiteral("Select count(*) from Patient_Data..tbPatient")); };
    const QString insertItem = QStringLiteral("Insert into Inventory..tbItem (ItemID) values (?)");
    const QString insertPatient = QStringLiteral("Insert into Patient_Data..tbPatient (IdNum) values (?)");

    // Only the outermost commit writes; a rollback at any depth undoes it all.
    connection_->beginTransaction();
    connection_->execute(insertItem, {QStringLiteral("N1")});
    connection_->beginTransaction();
    connection_->execute(insertPatient, {QStringLiteral("N2")});
    EXPECT_EQ(connection_->transactionDepth(), 2);
    connection_->rollback();
    EXPECT_EQ(connection_->transactionDepth(), 0);
    EXPECT_EQ(items(), QStringLiteral("3"));
    EXPECT_EQ(patients(), QStringLiteral("3"));

    connection_->beginTransaction();
    connection_->execute(insertItem, {QStringLiteral("N1")});
    connection_->beginTransaction();
    connection_->execute(insertPatient, {QStringLiteral("N2")});
    connection_->commit();
    EXPECT_EQ(connection_->transactionDepth(), 1);
    connection_->commit();
    EXPECT_EQ(items(), QStringLiteral("4"));
    EXPECT_EQ(patients(), QStringLiteral("4"));

    // A scope left by an exception rolls back; a failed statement inside a
    // transaction leaves the transaction open for the caller to decide.
    try {
        db::TransactionScope scope(*connection_);
        connection_->execute(insertItem, {QStringLiteral("N3")});
        EXPECT_THROW(connection_->execute(QStringLiteral("Select 1/0")), vb::AppError);
        EXPECT_EQ(connection_->transactionDepth(), 1);
        throw std::runtime_error("save failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(connection_->transactionDepth(), 0);
    EXPECT_EQ(items(), QStringLiteral("4"));

    EXPECT_EQ(dbtest::errorOf([&] { connection_->commit(); }).number(), 3902);
    EXPECT_EQ(dbtest::errorOf([&] { connection_->rollback(); }).number(), 3903);
}

TEST_F(EmbeddedConnection, AFailingProcedureLeavesNothingHalfWritten)
{
    db::ProcedureRegistry::instance().add(
        {QStringLiteral("Inventory..dbtest_WriteThenFail"),
         {{QStringLiteral("@id"), std::nullopt, false}},
         [](db::ProcedureContext& ctx, db::ProcedureCall& call) -> db::Recordset {
             ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbItem (ItemID) VALUES (?)"), {call.arg(0)});
             throw vb::AppError(50000, QStringLiteral("Stock is short."));
         }});
    const vb::AppError e = dbtest::errorOf(
        [&] { connection_->execute(QStringLiteral("Inventory..dbtest_WriteThenFail 'N9'")); });
    EXPECT_EQ(e.number(), 50000);
    EXPECT_EQ(e.description(), QStringLiteral("Stock is short."));
    EXPECT_EQ(count(QStringLiteral("ItemID = 'N9'")), QStringLiteral("0"));
    // Inside a caller's transaction, the caller's earlier work stays until it decides.
    connection_->beginTransaction();
    connection_->execute(QStringLiteral("Insert into Inventory..tbItem (ItemID) values ('N8')"));
    EXPECT_THROW(connection_->execute(QStringLiteral("Inventory..dbtest_WriteThenFail 'N9'")), vb::AppError);
    connection_->commit();
    EXPECT_EQ(count(QStringLiteral("ItemID in ('N8', 'N9')")), QStringLiteral("1"));
}

TEST_F(EmbeddedConnection, CommandsPassTypedParametersAndReadOutputsBack)
{
    db::ProcedureRegistry::instance().add(
        {QStringLiteral("Patient_Data..dbtest_NextId"),
         {{QStringLiteral("@Prefix"), std::nullopt, false},
          {QStringLiteral("@Count"), std::nullopt, false},
          {QStringLiteral("@IdNum"), QVariant(), true}},
         [](db::ProcedureContext&, db::ProcedureCall& call) {
             call.setOutput(QStringLiteral("@IdNum"),
                            call.text(QStringLiteral("@Prefix")) + QString::number(call.arg(1).toLongLong() + 1));
             return db::Recordset();
         }});
    QList<db::Parameter> params{
        {QStringLiteral("@Prefix"), db::DataType::VarChar, db::Direction::Input, 10, QStringLiteral("O'P")},
        {QStringLiteral("@Count"), db::DataType::Integer, db::Direction::Input, 0, QStringLiteral("41")},
        {QStringLiteral("@IdNum"), db::DataType::VarChar, db::Direction::Output, 10, QString()},
    };
    const db::Recordset rs = connection_->callProcedure(QStringLiteral("Patient_Data..dbtest_NextId"), params);
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(params.at(2).value.toString(), QStringLiteral("O'P42"));
    QList<db::Parameter> none;
    EXPECT_EQ(dbtest::errorOf([&] { connection_->callProcedure(QStringLiteral("Inventory.dbo.Missing"), none); })
                  .description(),
              QStringLiteral("Could not find stored procedure 'Inventory.dbo.Missing'."));
}

TEST_F(EmbeddedConnection, ALongStatementStopsAtTheCommandTimeout)
{
    connection_->setCommandTimeout(1);
    const vb::AppError e = dbtest::errorOf([&] {
        connection_->sqlite(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n"));
    });
    EXPECT_EQ(e.number(), -2147217871);
    EXPECT_EQ(e.description(), QStringLiteral("Query timeout expired"));
    // The next statement runs normally.
    EXPECT_EQ(run(QStringLiteral("Select count(*) from Inventory..tbItem")), QStringLiteral("3"));
    connection_->setCommandTimeout(240);
    EXPECT_EQ(connection_->commandTimeout(), 240);
}

// Long work waits on a running statement between its steps (the window
// painting, Cancel): a statement sent from there (a handler the wait let
// run) is refused, ending that handler, and the running one goes on; the
// wait's answer "stop" stops it as cancelled, and the next statement runs
// normally.
TEST_F(EmbeddedConnection, ARunningStatementWaitsOnLongWorkAndStopsWhenToldTo)
{
    const QString counting = QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 200000) SELECT count(*) FROM n");
    int waits = 0;
    int refused = 0;
    db::StatementWaitHook previous = db::setStatementWaitHook([&] {
        if (++waits == 1) {
            try {
                run(QStringLiteral("Select count(*) from Inventory..tbItem"));
            } catch (const vb::HandlerStopped&) {
                ++refused;
            }
        }
        return true;
    });
    EXPECT_EQ(dbtest::rowsText(connection_->sqlite(counting)), QStringLiteral("200000"));
    EXPECT_GT(waits, 10);
    EXPECT_EQ(refused, 1);

    int left = 3;
    db::setStatementWaitHook([&] { return --left > 0; });
    EXPECT_THROW(connection_->sqlite(counting), vb::WorkCancelled);
    EXPECT_EQ(left, 0);
    db::setStatementWaitHook(std::move(previous));
    EXPECT_EQ(run(QStringLiteral("Select count(*) from Inventory..tbItem")), QStringLiteral("3"));
}

// A report reads its rows forward: in batches, in order, the columns named
// even when there is no row, and the time the reader takes between batches
// is not the statement's.
TEST_F(EmbeddedConnection, AForwardReadHandsTheRowsOverInBatches)
{
    connection_->sqlite(QStringLiteral("INSERT INTO Inventory.tbItem (ItemID, ItemName) VALUES ('D4', 'x'), ('E5', 'y')"));
    const struct {
        const char* where;
        QVector<long> batches;
    } cases[] = {{"1 = 0", {0}}, {"ItemID <> 'A1'", {2, 2}}, {"1 = 1", {2, 2, 1}}};
    for (const auto& c : cases) {
        const QString sql = QStringLiteral("Select ItemID, Price From Inventory..tbItem Where %1 Order By ItemID")
                                .arg(QLatin1String(c.where));
        QVector<long> batches;
        QStringList rows;
        connection_->executeForward(sql, {}, 2, [&](const db::Recordset& batch) {
            EXPECT_EQ(batch.columns(), (QStringList{"ItemID", "Price"}));
            batches.append(batch.recordCount());
            if (batch.recordCount() > 0) rows << dbtest::rowsText(batch);
        });
        EXPECT_EQ(batches, c.batches) << c.where;
        EXPECT_EQ(rows.join(u';'), run(sql)) << c.where;
    }

    // 5^5 rows in batches of 1,000, the reader taking 2.4 s in all: longer
    // than the statement may run.
    connection_->setCommandTimeout(1);
    long read = 0;
    connection_->executeForward(QStringLiteral("Select a.ItemID From Inventory..tbItem a, Inventory..tbItem b, "
                                               "Inventory..tbItem c, Inventory..tbItem d, Inventory..tbItem e"),
                                {}, 1000, [&](const db::Recordset& batch) {
                                    read += batch.recordCount();
                                    QThread::msleep(600);
                                });
    EXPECT_EQ(read, 3125);
}

// A reader may send the statement it is reading again between two batches:
// the run under way reads on where it was, the one sent again runs whole.
TEST_F(EmbeddedConnection, AStatementSentAgainWhileItIsReadRunsApart)
{
    connection_->sqlite(QStringLiteral("INSERT INTO Inventory.tbItem (ItemID, ItemName) VALUES ('D4', 'x'), ('E5', 'y')"));
    const QString sql = QStringLiteral("Select ItemID From Inventory..tbItem Where ItemID > ? Order By ItemID");
    const QString all = run(sql, {QStringLiteral("A")});
    QStringList read;
    QStringList again;
    connection_->executeForward(sql, {QStringLiteral("A")}, 2, [&](const db::Recordset& batch) {
        read << dbtest::rowsText(batch);
        if (again.size() < 3) // a fault would start the run under way again
            again << run(sql, {QStringLiteral("A")});
    });
    EXPECT_EQ(read.join(u';'), all);
    EXPECT_EQ(again, QStringList(3, all));
}

TEST(EmbeddedFiles, SixFilesInOneFolderCommitTogether)
{
    QTemporaryDir dir;
    const QString cs = QStringLiteral("Provider=SQLite;Data Source=%1;HostID=WS01").arg(dir.path());
    {
        db::SqliteConnection first(cs, db::SqliteConnection::OpenMode::Create);
        dbtest::createSmallSchema(first);
        first.beginTransaction();
        first.execute(QStringLiteral("Insert into Inventory..tbItem (ItemID) values ('N1')"));
        first.execute(QStringLiteral("Insert into Patient_Data..tbPatient (IdNum) values ('N2')"));
        first.commit();
    }
    for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"})
        EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(QLatin1String(name) + QStringLiteral(".db")))) << name;
    db::SqliteConnection second(cs);
    EXPECT_EQ(dbtest::rowsText(second.execute(QStringLiteral(
                  "Select i.ItemID, p.IdNum from Inventory..tbItem i, Patient_Data..tbPatient p "
                  "where i.ItemID = 'N1' and p.IdNum = 'N2'"))),
              QStringLiteral("N1|N2"));
    const vb::AppError e = dbtest::errorOf(
        [&] { db::SqliteConnection(QStringLiteral("Provider=SQLite;Data Source=%1/missing").arg(dir.path())); });
    EXPECT_TRUE(e.description().contains(QStringLiteral("does not exist")));
    // And what to do: make the demo there, or name the hospital's database.
    EXPECT_TRUE(e.description().contains(QStringLiteral("tolbrane-db demo \"%1/missing\"").arg(dir.path())))
        << e.description().toStdString();
    EXPECT_TRUE(e.description().contains(QStringLiteral("Database/ConnectionString"))) << e.description().toStdString();
}

// The first start's word names the settings files where this workstation
// keeps them: XDG_CONFIG_HOME and XDG_CONFIG_DIRS move them.
TEST(EmbeddedFiles, AMissingFolderNamesTheSettingsFilesWhereTheWorkstationKeepsThem)
{
    QTemporaryDir dir;
    const auto restore = qScopeGuard([was = std::pair{qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_CONFIG_DIRS")},
                                      set = std::pair{qEnvironmentVariableIsSet("XDG_CONFIG_HOME"),
                                                      qEnvironmentVariableIsSet("XDG_CONFIG_DIRS")}] {
        set.first ? qputenv("XDG_CONFIG_HOME", was.first) : qunsetenv("XDG_CONFIG_HOME");
        set.second ? qputenv("XDG_CONFIG_DIRS", was.second) : qunsetenv("XDG_CONFIG_DIRS");
    });
    qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath(QStringLiteral("user")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", QDir(dir.path()).filePath(QStringLiteral("site")).toUtf8());
    const vb::AppError e = dbtest::errorOf(
        [&] { db::SqliteConnection(QStringLiteral("Provider=SQLite;Data Source=%1/missing").arg(dir.path())); });
    EXPECT_TRUE(e.description().contains(dir.path() + QStringLiteral("/user/Tolbrane/Tolbrane.conf (or in the "
                                                                     "workstation's ")
                                         + dir.path() + QStringLiteral("/site/Tolbrane/Tolbrane.conf)")))
        << e.description().toStdString();
    EXPECT_FALSE(e.description().contains(QStringLiteral("~/"))) << e.description().toStdString();
}

} // namespace
