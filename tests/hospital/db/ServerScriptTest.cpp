// The script a hospital's administrator runs once on SQL Server: each of its
// table and counter statements goes through "tolbrane-db sql" as the
// program's translator reads it, twice, on a database that lacks the
// program's own tables; the result is the schema the program reads, and a
// second run changes no rows. The oldest version allowed to write the
// hospital is raised to this version's, never lowered.
#include "DbToolRun.h"

#include "hospital/db/HospitalDatabase.h"
#include "hospital/components/ServerTables.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::tool;
using testsupport::ToolRun;

// The batches of the script as sqlcmd splits them: at each line "GO".
QStringList batches(const QString& script)
{
    QStringList out;
    for (const QString& batch : script.split(QRegularExpression(QStringLiteral("^GO$"),
                                                                QRegularExpression::MultilineOption))) {
        if (!batch.trimmed().isEmpty())
            out << batch;
    }
    return out;
}

class ServerScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_EQ(tool({QStringLiteral("create"), dir_.path()}).status, 0);
    }

    ToolRun sql(const QString& statement) { return tool({QStringLiteral("sql"), dir_.path(), statement}); }
    // The one value a query returns (the line under the header and its rule).
    QString scalar(const QString& query) { return sql(query).out.section(QLatin1Char('\n'), 2, 2).trimmed(); }

    // Each own table's definition as the database files hold it.
    QString definitions()
    {
        auto files = hospital::openFolder(dir_.path());
        QStringList out;
        for (const hospital::ServerTable& table : hospital::serverTables()) {
            const db::Recordset rs = files->sqlite(
                QStringLiteral("SELECT sql FROM \"%1\".sqlite_master WHERE type = 'table' AND name = ?")
                    .arg(table.database),
                {table.name});
            out << (rs.rows().isEmpty() ? table.qualifiedName() + QStringLiteral(" is missing")
                                        : rs.rows().first().first().toString());
        }
        return out.join(QLatin1Char('\n'));
    }

    // What the hospital's server lacks before the script: done on the files,
    // since dropping is no statement of the program's.
    void dropOwnTables()
    {
        auto files = hospital::openFolder(dir_.path());
        for (const hospital::ServerTable& table : hospital::serverTables())
            files->sqlite(QStringLiteral("DROP TABLE \"%1\".\"%2\"").arg(table.database, table.name));
    }

    QTemporaryDir dir_;
};

TEST_F(ServerScript, RunTwiceOnAnEmptyDatabaseGivesTheProgramsTablesAndKeepsTheirRows)
{
    const ToolRun printed = tool({QStringLiteral("server-script")});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    // The tables and counters, then the indexes, which are the server's
    // own T-SQL (its catalogue views): those the embedded database makes
    // from the same list.
    const QStringList all = batches(printed.out);
    ASSERT_EQ(all.size(), hospital::serverScriptStatements().size() + hospital::serverIndexes().size());
    const QStringList statements = all.mid(0, hospital::serverScriptStatements().size());

    const QString before = definitions();
    ASSERT_FALSE(before.contains(QStringLiteral(" is missing"))) << before.toStdString();
    dropOwnTables();
    ASSERT_EQ(definitions().count(QStringLiteral(" is missing")), hospital::serverTables().size());

    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        for (const QString& statement : statements) {
            const ToolRun run = sql(statement);
            EXPECT_EQ(run.status, 0) << statement.toStdString() << "\n" << run.err.toStdString();
        }
        if (pass == 1) { // the administrator sets where the numbering stands
            ASSERT_EQ(sql(QStringLiteral("Update Inventory..tbPharmaCounter Set NextNumber = 5001 "
                                         "Where CounterName = 'ChargeSlip'"))
                          .status,
                      0);
            EXPECT_EQ(scalar(QStringLiteral("Select OldestVersion From Inventory..tbPharmaProgramVersion")),
                      QString::number(vb::kOldestWriter.code()));
            // A later version's script ran meanwhile.
            ASSERT_EQ(sql(QStringLiteral("Update Inventory..tbPharmaProgramVersion Set OldestVersion = %1")
                              .arg(vb::kOldestWriter.code() + 1000))
                          .status,
                      0);
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("Select count(*) From Inventory..tbPharmaProgramVersion")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("Select OldestVersion From Inventory..tbPharmaProgramVersion")),
              QString::number(vb::kOldestWriter.code() + 1000));
    EXPECT_EQ(definitions(), before);
    EXPECT_EQ(scalar(QStringLiteral("Select count(*) From Inventory..tbPharmaCounter")), QStringLiteral("6"));
    EXPECT_EQ(scalar(QStringLiteral("Select NextNumber From Inventory..tbPharmaCounter Where CounterName = 'ChargeSlip'")),
              QStringLiteral("5001"));
    EXPECT_EQ(scalar(QStringLiteral("Select Prefix + str(Digits, 1) From Inventory..tbPharmaCounter "
                                    "Where CounterName = 'CreditMemo'")),
              QStringLiteral("CM7"));
}

TEST(ServerScriptCommand, TakesNoArguments)
{
    EXPECT_EQ(tool({QStringLiteral("server-script"), QStringLiteral("extra")}).status, 2);
    EXPECT_EQ(tool({QStringLiteral("server-contract"), QStringLiteral("extra")}).status, 2);
}

// What an administrator reads before the first day is what the program
// checks at start-up: the README's list is the tool's output.
TEST(ServerContractCommand, TheReadmeShowsWhatItPrints)
{
    const ToolRun printed = tool({QStringLiteral("server-contract")});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.out.contains(QStringLiteral("Inventory.dbo.tbInvStockCard: "))) << printed.out.toStdString();
    QFile readme(QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("README.md")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // The fenced block after the marker, its lines without the fence's indentation.
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    const qsizetype marker = lines.indexOf(QRegularExpression(QStringLiteral("^ *<!-- tolbrane-db server-contract -->$")));
    ASSERT_GE(marker, 0) << "README.md has no line <!-- tolbrane-db server-contract -->";
    const QString fence = lines.value(marker + 1);
    ASSERT_EQ(fence.trimmed(), QStringLiteral("```text"));
    const qsizetype indent = fence.indexOf(QLatin1Char('`'));
    QString shown;
    for (qsizetype i = marker + 2; i < lines.size() && lines.at(i).trimmed() != QLatin1String("```"); ++i)
        shown += lines.at(i).mid(indent) + QLatin1Char('\n');
    EXPECT_EQ(shown, printed.out)
        << "put the output of build/bin/tolbrane-db server-contract into README.md";
}

} // namespace
