// Table definitions as an administrator's T-SQL script writes them, run on
// the embedded database: created once, with SQL Server's rules for the new
// table's text, keys and defaults; OBJECT_ID finds what exists.
#include "SmallSchema.h"

namespace {

class TableDefinitions : public dbtest::SmallSchemaTest {};

// The column defaults cover doubled parentheses, a bare negative number and a quoted string with a
// doubled quote; they read back below as 1, -2 and x'y.
const char* const kGuardedCounter =
    "-- the counters\n"
    "IF OBJECT_ID(N'Station.dbo.tbCounter', N'U') IS NULL\n"
    "CREATE TABLE Station.dbo.tbCounter (\n"
    "    Name VARCHAR(30) NOT NULL CONSTRAINT PK_tbCounter PRIMARY KEY CLUSTERED,\n"
    "    NextNumber INT NOT NULL CONSTRAINT DF_tbCounter_NextNumber DEFAULT ((1)),\n"
    "    Offset INT NULL DEFAULT -2,\n"
    "    Prefix NVARCHAR(4) NULL DEFAULT ('x''y'),\n"
    "    Started DATETIME NULL,\n"
    "    Amount MONEY NULL)";

TEST_F(TableDefinitions, AGuardedCreateMakesTheTableOnceWithSqlServersRules)
{
    const QString insert = QStringLiteral("Insert Into Station..tbCounter (Name, Started) Values (?, ?)");
    const QVariantList values{QStringLiteral("Slip"), QStringLiteral("07/10/2024")};
    // OBJECT_ID gives NULL before the script runs, and the insert fails while the table is
    // missing.
    EXPECT_EQ(run(QStringLiteral("Select OBJECT_ID('Station..tbCounter')")), QStringLiteral("NULL"));
    dbtest::errorOf([&] { connection_->execute(insert, values); });
    connection_->execute(QString::fromUtf8(kGuardedCounter));
    connection_->execute(insert, values); // translated again now that the table and its date column exist
    connection_->execute(QString::fromUtf8(kGuardedCounter)); // again: nothing changes
    // The text "07/10/2024", bound for the DATETIME column, is stored as 2024-07-10 00:00:00 once
    // the insert is translated against the existing date column.
    EXPECT_EQ(dbtest::rowsText(connection_->sqlite(QStringLiteral("SELECT Started FROM Station.tbCounter"))),
              QStringLiteral("2024-07-10 00:00:00"));
    // Columns left out of the insert took their declared defaults.
    EXPECT_EQ(run(QStringLiteral("Select Name, NextNumber, Offset, Prefix from Station..tbCounter")),
              QStringLiteral("Slip|1|-2|x'y"));

    // Text keys compare as SQL Server compares them.
    EXPECT_EQ(run(QStringLiteral("Select count(*) from Station..tbCounter where Name = 'SLIP  '")),
              QStringLiteral("1"));
    // 'slip ' equals the key 'Slip' once case and trailing spaces are ignored, so it is refused as
    // a duplicate with a nonzero error number.
    const vb::AppError duplicate = dbtest::errorOf(
        [&] { connection_->execute(QStringLiteral("Insert Into Station..tbCounter (Name) Values ('slip ')")); });
    EXPECT_NE(duplicate.number(), 0);
    // A NULL into the NOT NULL NextNumber fails as well, leaving the single Slip row.
    dbtest::errorOf([&] {
        connection_->execute(QStringLiteral("Insert Into Station..tbCounter (Name, NextNumber) Values ('b', NULL)"));
    });
    EXPECT_EQ(run(QStringLiteral("Select count(*) from Station..tbCounter")), QStringLiteral("1"));

    // Without the guard a second create fails, as on the server.
    const QString bare = QString::fromUtf8(kGuardedCounter).section(QLatin1Char('\n'), 2);
    // section from index 2 drops the comment and IF lines, leaving the bare CREATE for a table
    // that now exists.
    dbtest::errorOf([&] { connection_->execute(bare); });
}

TEST_F(TableDefinitions, PrimaryKeysOverSeveralColumns)
{
    connection_->execute(QStringLiteral("CREATE TABLE Inventory.dbo.tbOrder (IdNum VARCHAR(10) NOT NULL, "
                                        "ItemID VARCHAR(20) NOT NULL, Quantity FLOAT NULL, "
                                        "CONSTRAINT PK_tbOrder PRIMARY KEY NONCLUSTERED (IdNum, ItemID DESC));"));
    connection_->execute(QStringLiteral("Insert Into Inventory..tbOrder (IdNum, ItemID) Values ('1', 'A')"));
    connection_->execute(QStringLiteral("Insert Into Inventory..tbOrder (IdNum, ItemID) Values ('1', 'B')"));
    // ('1', 'a') repeats ('1', 'A') under case-insensitive comparison, so the two-column key
    // refuses it; DESC on a key column is accepted.
    dbtest::errorOf(
        [&] { connection_->execute(QStringLiteral("Insert Into Inventory..tbOrder (IdNum, ItemID) Values ('1', 'a')")); });
    EXPECT_EQ(run(QStringLiteral("Select count(*) from Inventory..tbOrder")), QStringLiteral("2"));
}

// A key's columns take no NULL whether the script says NOT NULL or not, and
// a column declared NULL cannot be a key, as on the server.
TEST_F(TableDefinitions, AKeysColumnsTakeNoNull)
{
    connection_->execute(QStringLiteral("CREATE TABLE Inventory.dbo.tbSwitch (IDKey VARCHAR(10) PRIMARY KEY, "
                                        "KeyValue INT)"));
    connection_->execute(QStringLiteral("CREATE TABLE Inventory.dbo.tbPair (A VARCHAR(10), B INT, Note VARCHAR(5), "
                                        "CONSTRAINT PK_tbPair PRIMARY KEY (A, B))"));
    connection_->execute(QStringLiteral("Insert Into Inventory..tbSwitch (IDKey, KeyValue) Values ('K', 1)"));
    connection_->execute(QStringLiteral("Insert Into Inventory..tbPair (A, B) Values ('a', 1)"));
    // Each statement puts NULL into a key column: explicitly, by leaving the column out with no
    // default, or by an update. Each fails with 515 and leaves the rows as they were.
    for (const char* text : {"insert into Inventory..tbSwitch (IDKey, KeyValue) values (null, 1)",
                             "insert into Inventory..tbSwitch (KeyValue) values (2)",
                             "update Inventory..tbSwitch set IDKey = null",
                             "insert into Inventory..tbPair (A, B) values ('b', null)",
                             "insert into Inventory..tbPair (B) values (2)",
                             "update Inventory..tbPair set A = null"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dbtest::errorOf([&] { connection_->execute(QString::fromUtf8(text)); }).number(), 515);
    }
    EXPECT_EQ(run(QStringLiteral("Select IDKey, KeyValue from Inventory..tbSwitch")), QStringLiteral("K|1"));
    EXPECT_EQ(run(QStringLiteral("Select A, B from Inventory..tbPair")), QStringLiteral("a|1"));

    // A column declared NULL inside a key, alone or in a multi-column key, fails with 8111, and
    // the table is not created.
    for (const char* text : {"CREATE TABLE Inventory.dbo.tbNew (A VARCHAR(10) NULL PRIMARY KEY)",
                             "CREATE TABLE Inventory.dbo.tbNew (A INT NULL, B INT, "
                             "CONSTRAINT PK_tbNew PRIMARY KEY (B, A))"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dbtest::errorOf([&] { connection_->execute(QString::fromUtf8(text)); }).number(), 8111);
    }
    EXPECT_EQ(run(QStringLiteral("Select OBJECT_ID('Inventory..tbNew')")), QStringLiteral("NULL"));
}

TEST_F(TableDefinitions, AnIdentityKeyNumbersTheRowsInTheOrderWritten)
{
    connection_->execute(QStringLiteral("CREATE TABLE Inventory.dbo.tbPrint (PrintID INT IDENTITY(1, 1) NOT NULL "
                                        "CONSTRAINT PK_tbPrint PRIMARY KEY, Line VARCHAR(20) NULL)"));
    // Inserts both bound and literal leave PrintID to the identity, which numbers first, second
    // and third as 1, 2 and 3.
    for (const char* line : {"first", "second", "third"})
        connection_->execute(QStringLiteral("Insert Into Inventory..tbPrint (Line) Values (?)"), {QString::fromLatin1(line)});
    connection_->execute(QStringLiteral("Delete From Inventory..tbPrint Where Line = 'third'"));
    // The deleted row's number 3 is not reused, so this row gets 4.
    connection_->execute(QStringLiteral("Insert Into Inventory..tbPrint (Line) Values ('fourth')"));
    // A number once given is never given again, as on the server.
    EXPECT_EQ(run(QStringLiteral("Select PrintID, Line from Inventory..tbPrint Order By PrintID")),
              QStringLiteral("1|first;2|second;4|fourth"));
}

TEST_F(TableDefinitions, WhatTheEmbeddedDatabaseCannotMeanIsRefusedAndNothingIsMade)
{
    // Each text is one the translator refuses. The list covers a guard naming another table, a
    // guard testing IS NOT NULL, a guard with another condition, and a guarded DROP. It also
    // covers an unknown type; identity without a key, with seed 100 and step 5, or on a VARCHAR; a
    // CHECK; a function default; a deeply nested default; an unknown database; two statements; and
    // a view.
    const char* texts[] = {
        "IF OBJECT_ID('Inventory.dbo.tbOther') IS NULL CREATE TABLE Inventory.dbo.tbNew (A INT)",
        "IF OBJECT_ID('Inventory.dbo.tbNew') IS NOT NULL CREATE TABLE Inventory.dbo.tbNew (A INT)",
        "IF EXISTS (SELECT 1) CREATE TABLE Inventory.dbo.tbNew (A INT)",
        "IF OBJECT_ID('Inventory.dbo.tbNew') IS NULL DROP TABLE Inventory.dbo.tbItem",
        "CREATE TABLE Inventory.dbo.tbNew (A GEOGRAPHY)",
        "CREATE TABLE Inventory.dbo.tbNew (A INT IDENTITY(1, 1))",
        "CREATE TABLE Inventory.dbo.tbNew (A INT IDENTITY(100, 5) PRIMARY KEY)",
        "CREATE TABLE Inventory.dbo.tbNew (A VARCHAR(10) IDENTITY PRIMARY KEY)",
        "CREATE TABLE Inventory.dbo.tbNew (A INT CHECK (A > 0))",
        "CREATE TABLE Inventory.dbo.tbNew (A INT DEFAULT getdate())",
        "CREATE TABLE Inventory.dbo.tbNew (A INT DEFAULT ((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))",
        "CREATE TABLE Nowhere.dbo.tbNew (A INT)",
        "CREATE TABLE Inventory.dbo.tbNew (A INT); DROP TABLE Inventory.dbo.tbItem",
        "CREATE VIEW Inventory.dbo.tbNew AS SELECT 1 A",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const vb::AppError e = dbtest::errorOf([&] { connection_->execute(QString::fromUtf8(text)); });
        // The error's description quotes the refused text in full.
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(text))) << e.description().toStdString();
    }
    // Nothing was made, and tbItem keeps its three rows, so neither DROP ran, nor did the CREATE
    // placed before one of them.
    EXPECT_EQ(run(QStringLiteral("Select OBJECT_ID('Inventory..tbNew')")), QStringLiteral("NULL"));
    EXPECT_EQ(run(QStringLiteral("Select count(*) from Inventory..tbItem")), QStringLiteral("3"));
}

TEST_F(TableDefinitions, ObjectIdFindsTablesAndViewsInTheAttachedDatabases)
{
    // Made through raw SQLite in the Patient_Data database, named in the one-dot form.
    connection_->sqlite(QStringLiteral("CREATE VIEW Patient_Data.vwPatient AS SELECT IdNum FROM tbPatient"));
    // Names are found regardless of case or brackets, with schema dbo or none, and with the
    // database left out. A wrong or unknown database, another schema, four parts, a stray quote or
    // an empty name finds nothing.
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"Inventory.dbo.tbItem", true},  {"inventory..TBITEM", true},      {"[Inventory].[dbo].[tbItem]", true},
        {"dbo.tbItem", true},            {"tbItem", true},                 {"Patient_Data..vwPatient", true},
        {"Station.dbo.tbItem", false},   {"Nowhere.dbo.tbItem", false},    {"Inventory.dbo.tbNoSuch", false},
        {"a.b.c.tbItem", false},         {"Inventory\".tbItem", false},    {"Inventory.sales.tbItem", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is bound as a parameter, so OBJECT_ID reads its argument at run time rather
        // than from the statement text.
        EXPECT_EQ(connection_->execute(QStringLiteral("Select OBJECT_ID(?)"), {QString::fromUtf8(c.name)})
                      .rows()
                      .first()
                      .first()
                      .isNull(),
                  !c.found);
    }
    EXPECT_EQ(run(QStringLiteral("Select OBJECT_ID(NULL)")), QStringLiteral("NULL"));
}

} // namespace
