// What a statement would touch and how it would read, found without running
// it: every column read or written, whatever the statement's shape, and the
// plan steps that read a whole table, named by table even under an alias.
#include "platform/db/SqliteConnection.h"
#include "platform/db/SqliteInspection.h"
#include "platform/vb/AppError.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

class SqliteInspection : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_.sqlite(QStringLiteral("CREATE TABLE Inventory.tbA (Id INTEGER PRIMARY KEY, Code TEXT, Qty REAL, Note TEXT)"));
        db_.sqlite(QStringLiteral("CREATE INDEX Inventory.ixACode ON tbA (Code)"));
        db_.sqlite(QStringLiteral("CREATE TABLE Station.tbB (Code TEXT, Kind TEXT)"));
        db_.sqlite(QStringLiteral("CREATE INDEX Station.ixBCode ON tbB (Code)"));
    }

    // "Db.table.column" (a trailing "." for the table as a whole), "+" for a write.
    QSet<QString> touched(const QString& sqliteText)
    {
        QSet<QString> out;
        for (const db::TouchedColumn& c : db::touchedColumns(db_, sqliteText))
            out << c.database + '.' + c.table + '.' + c.column + (c.write ? "+" : "");
        return out;
    }

    // "Db.table" of each step that reads a whole table.
    QStringList wholeReads(const QString& sqliteText)
    {
        QStringList out;
        for (const db::PlanStep& step : db::queryPlan(db_, sqliteText))
            if (step.readsWholeTable)
                out << step.database + '.' + step.table;
        return out;
    }

    db::SqliteConnection db_{QStringLiteral("Provider=SQLite;Data Source=:memory:"), db::SqliteConnection::OpenMode::Create};
};

TEST_F(SqliteInspection, NamesEveryColumnAStatementReadsOrWrites)
{
    const struct {
        const char* sql;
        QSet<QString> touched;
    } cases[] = {
        {"SELECT a.Qty FROM Inventory.tbA a JOIN Station.tbB AS b ON b.Code = a.Code WHERE b.Kind = ?",
         {"Inventory.tbA.Qty", "Inventory.tbA.Code", "Station.tbB.Code", "Station.tbB.Kind"}},
        {"SELECT count(*) FROM Inventory.tbA", {"Inventory.tbA."}},
        {"UPDATE Inventory.tbA SET Note = ? WHERE Code = ?", {"Inventory.tbA.Note+", "Inventory.tbA.Code"}},
        {"INSERT INTO \"Inventory\".\"tbA\" (\"Code\", Qty) VALUES (?, ?)", {"Inventory.tbA.Code+", "Inventory.tbA.Qty+"}},
        // Without a column list every column is written.
        {"INSERT INTO Station.tbB VALUES (?, ?)", {"Station.tbB.Code+", "Station.tbB.Kind+"}},
        {"INSERT INTO Station.tbB (Code) SELECT Note FROM Inventory.tbA WHERE Id = ?",
         {"Station.tbB.Code+", "Inventory.tbA.Note", "Inventory.tbA.Id"}},
        {"DELETE FROM Station.tbB WHERE Kind = ?", {"Station.tbB.+", "Station.tbB.Kind"}},
        // Statements in turn.
        {"UPDATE Station.tbB SET Kind = 'X'; SELECT Qty FROM Inventory.tbA",
         {"Station.tbB.Kind+", "Inventory.tbA.Qty"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(touched(QString::fromLatin1(c.sql)), c.touched) << c.sql;
}

TEST_F(SqliteInspection, PlansNameTheTablesReadWhole)
{
    const struct {
        const char* sql;
        QStringList whole;
    } cases[] = {
        {"SELECT Qty FROM Inventory.tbA WHERE Code = ?", {}},
        {"SELECT Qty FROM Inventory.tbA WHERE Id = ?", {}},
        {"SELECT Qty FROM Inventory.tbA WHERE Note = ?", {"Inventory.tbA"}},
        {"SELECT Qty FROM Inventory.tbA x WHERE x.Note = ?", {"Inventory.tbA"}}, // under its alias
        {"SELECT count(*) FROM Station.tbB WHERE Kind = ?", {"Station.tbB"}},
        {"SELECT a.Qty FROM Station.tbB b JOIN Inventory.tbA a ON a.Note = b.Kind WHERE b.Code = ?", {"Inventory.tbA"}},
        {"SELECT Code FROM Station.tbB WHERE Code IN (SELECT Code FROM Inventory.tbA WHERE Note = ?)",
         {"Inventory.tbA"}},
        {"UPDATE Inventory.tbA SET Qty = 0 WHERE Note = ?", {"Inventory.tbA"}},
        {"SELECT z.Code FROM (SELECT Code FROM Station.tbB WHERE Code = ?) z", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeReads(QString::fromLatin1(c.sql)), c.whole) << c.sql;
}

TEST_F(SqliteInspection, NeitherRunsTheStatementAndAFaultyOneRaises)
{
    const QString insert = QStringLiteral("INSERT INTO Station.tbB (Code, Kind) VALUES ('A', 'B')");
    db::touchedColumns(db_, insert);
    db::queryPlan(db_, insert);
    EXPECT_EQ(db_.sqlite(QStringLiteral("SELECT count(*) FROM Station.tbB")).rows().first().first().toInt(), 0);
    EXPECT_THROW(db::touchedColumns(db_, QStringLiteral("SELECT Nothing FROM Station.tbB")), vb::AppError);
    EXPECT_THROW(db::queryPlan(db_, QStringLiteral("SELECT FROM")), vb::AppError);
    // The authorizer is gone again: an ordinary statement runs as before.
    db_.sqlite(insert);
    EXPECT_EQ(db_.sqlite(QStringLiteral("SELECT count(*) FROM Station.tbB")).rows().first().first().toInt(), 1);
}

} // namespace
