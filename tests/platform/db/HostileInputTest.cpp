// Statements an attacker or a careless typist could send: nesting past any
// stack, numbers past any integer, texts past any length, an exception in a
// function, a statement that would run for minutes. Each must end in SQL
// Server's error (or its answer) and leave the connection working.
#include "SmallSchema.h"

#include <limits>
#include <new>

namespace {

class HostileInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection_ = dbtest::openMemory();
        dbtest::createSmallSchema(*connection_);
        // A counter as the hospital keeps its numbers, one at the last ints.
        connection_->sqlite(QStringLiteral(
            "CREATE TABLE Inventory.tbCounter (CounterName VARCHAR(20), NextNumber INT, Digits TINYINT, Step SMALLINT);"
            "INSERT INTO Inventory.tbCounter VALUES ('Slip', 2147483000, 6, 1), ('Memo', 5, 4, 1);"
            // Columns of the widths and types the hospital's tables declare.
            "CREATE TABLE Inventory.tbShelf (Kind VARCHAR(1), Room VARCHAR(2), ItemID VARCHAR(10), Label VARCHAR(60),"
            " Remarks VARCHAR(255), OnHand FLOAT, Cost MONEY, Deposit SMALLMONEY, Ratio REAL, Flag BIT,"
            " Code CHAR(3), Counted DATETIME);"
            "INSERT INTO Inventory.tbShelf VALUES ('A', '2F', 'A1', 'Top shelf', '', 10, 12.5, 1, 0.5, 0, 'X  ',"
            " '2024-07-01 00:00:00');"
            "CREATE TABLE Inventory.tbCard (CardNum VARCHAR(10) PRIMARY KEY, Holder VARCHAR(30));"
            "CREATE UNIQUE INDEX Inventory.uxCardHolder ON tbCard (Holder);"
            "INSERT INTO Inventory.tbCard VALUES ('C1', 'Cruz')"));
    }

    // The rows as text, or "error N" for a server error.
    QString outcome(const QString& tsql, const QVariantList& params = {})
    {
        try {
            return dbtest::rowsText(connection_->execute(tsql, params));
        } catch (const vb::AppError& e) {
            return QStringLiteral("error %1").arg(e.number());
        }
    }

    struct Case {
        const char* tsql;
        const char* expected;
    };
    void expectOutcomes(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tsql);
            EXPECT_EQ(outcome(QString::fromUtf8(c.tsql)).toStdString(), c.expected);
        }
    }

    // A statement the server refuses: its error number and how its message
    // starts; "␀" in the text stands for a NUL character.
    struct Refusal {
        const char* tsql;
        long number;
        QString message;
        QVariantList params = {};
    };
    void expectRefusals(std::initializer_list<Refusal> cases)
    {
        for (const Refusal& c : cases) {
            const QString tsql = QString::fromUtf8(c.tsql).replace(QChar(0x2400), QChar(0));
            SCOPED_TRACE(c.tsql);
            const vb::AppError e = dbtest::errorOf([&] { connection_->execute(tsql, c.params); });
            EXPECT_EQ(e.number(), c.number) << e.description().toStdString();
            EXPECT_TRUE(e.description().startsWith(c.message)) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QChar(0)));
        }
    }

    std::unique_ptr<db::SqliteConnection> connection_;
};

QString repeated(const char* piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

TEST_F(HostileInput, NestingBeyondReasonFailsAsSqlServerFailsIt)
{
    const int deep = 5000; // far past any stack the parser would survive unguarded
    const struct {
        const char* what;
        QString tsql;
        const char* expected;
    } cases[] = {
        {"parentheses", "select " + repeated("(", deep) + "1" + repeated(")", deep), "error 191"},
        {"not", "select 1 where " + repeated("not ", deep) + "1 = 1", "error 191"},
        {"minus signs", "select " + repeated("- ", deep) + "1", "error 191"},
        {"case", "select " + repeated("case when 1 = 1 then ", deep) + "1" + repeated(" end", deep), "error 191"},
        {"isnull", "select " + repeated("isnull(", deep) + "1" + repeated(", 0)", deep), "error 191"},
        {"subqueries", "select " + repeated("(select ", deep) + "1" + repeated(")", deep), "error 191"},
        {"a long sum", "select 1" + repeated(" + 1", deep), "error 191"},
        // Parentheses left open end in a syntax error, however they nest.
        {"an unclosed call", "select getdate(" + repeated("ate(", 80) + ") Now", "error 102"},
        {"an unclosed derived table", "select * from (select 1 a", "error 102"},
        // What the system itself writes stays well inside the limits.
        {"twelve parentheses", "select " + repeated("(", 12) + "1" + repeated(")", 12), "1"},
        {"nested isnull", "select " + repeated("isnull(", 8) + "1" + repeated(", 0)", 8), "1"},
        {"a long OR list", "select count(*) from Inventory..tbItem where ItemID = 'A1'" + repeated(" or ItemID = 'x'", 400),
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outcome(c.tsql).toStdString(), c.expected);
    }
    EXPECT_EQ(outcome(QStringLiteral("select count(*) from Inventory..tbItem")), QStringLiteral("3"));
}

TEST_F(HostileInput, NumbersOutOfRangeRaiseSqlServersErrors)
{
    expectOutcomes({
        // Integer arithmetic stays exact or fails; it never wraps or traps.
        {"select -9223372036854775808 / -1", "error 8115"},
        {"select -9223372036854775808 % -1", "0"},
        {"select 9223372036854775807 + 1", "error 8115"},
        {"select -9223372036854775807 - 2", "error 8115"},
        {"select 4611686018427387904 * 2", "error 8115"},
        {"select 7 / 2, 7 % 3, -7 / 2", "3|1|-3"},
        {"select 5 % 0", "error 8134"},
        {"select 9007199254740993 + 0", "9007199254740993"},
        // A text meets a number in the number's type: an INT column takes '2.5' as no int.
        {"select Qty - '3', Price * '2.5' from Inventory..tbItem where ItemID = 'A1'", "7|31.25"},
        {"select Qty * '2.5' from Inventory..tbItem where ItemID = 'A1'", "error 245"},
        {"select Qty - 'x' from Inventory..tbItem where ItemID = 'A1'", "error 245"},
        // round, ceiling, floor keep integers exact and never cast a huge real.
        {"select ceiling(9007199254740993), floor(-2.5), ceiling(1e300)", "9007199254740993|-3|1e+300"},
        {"select round(15, -1), round(-15, -1), round(1234.5678, 2), round(1.5, 400), round(2.5, -400)",
         "20|-20|1234.57|1.5|0"},
        {"select round(9223372036854775807, -1)", "error 8115"},
        // Conversions check the target type's range.
        {"select convert(int, 3e9)", "error 232"},
        {"select convert(int, 3000000000.5)", "error 8115"},
        {"select convert(int, 2147483648)", "error 8115"},
        {"select convert(tinyint, -1)", "error 220"},
        {"select convert(tinyint, 300.5)", "error 8115"},
        {"select convert(tinyint, 255.9), convert(smallint, -32768.5)", "255|-32768"},
        {"select convert(int, '3000000000')", "error 248"},
        {"select convert(smallint, '40000')", "error 244"},
        {"select convert(bigint, '99999999999999999999')", "error 8114"},
        {"select convert(int, '12.5')", "error 245"},
        {"select convert(int, -2147483648.9), convert(bigint, '-9223372036854775808')",
         "-2147483648|-9223372036854775808"},
        {"select convert(decimal(5,2), 1234.5)", "error 8115"},
        {"select convert(decimal(5,2), 123.456)", "123.46"},
        // A decimal rounds as it is written, not as its nearest double lies.
        {"select cast(1.005 as decimal(5,2)), cast(-2.675 as decimal(5,2)), cast(1.00005 as money)",
         "1.01|-2.68|1.0001"},
        // Money holds ten-thousandths in 64 bits, and no more.
        {"select cast('922337203685477.5807' as money) + 1", "error 8115"},
        {"select cast(922337203685476 as money) + 1", "922337203685477"},
        // Both ends are money, judged on their digits (a float holds neither); one past either is not.
        {"select convert(varchar(30), cast(922337203685477.5807 as money), 2), "
         "convert(varchar(30), cast('-922337203685477.5808' as money), 2), "
         "convert(varchar(30), cast(-922337203685477.5808 as money))",
         "922337203685477.5807|-922337203685477.5808|-922337203685477.58"},
        {"select cast(922337203685477.5808 as money)", "error 8115"},
        {"select cast(-922337203685477.5809 as money)", "error 8115"},
        {"select cast('922337203685477.58075' as money)", "error 8115"},
        {"select cast('-922337203685477.5809' as money)", "error 8115"},
        {"select convert(smallmoney, 300000)", "error 8115"},
        // Dates stay between 1753 and 9999.
        {"select dateadd(year, 100000, '2024-07-03')", "error 517"},
        {"select dateadd(day, 3000000000, '2024-07-03')", "error 8115"},
        {"select dateadd(millisecond, 2147483647, '9999-12-31')", "error 517"},
        {"select dateadd(day, 1, '2024-07-03')", "2024-07-04 00:00:00"},
        {"select cast(3000000 as datetime)", "error 8115"},
        {"select cast('0001-01-01' as datetime)", "error 242"},
        {"select datediff(millisecond, '1753-01-01', '9999-12-31')", "error 535"},
        {"select datediff(day, '1753-01-01', '9999-12-31')", "3012153"},
        {"select getdate() - 1", "2024-07-02 10:15:00"},
    });
}

TEST_F(HostileInput, WhatTheServerRefusesIsRefusedWithItsNumberAndMessage)
{
    const QString intOverflow = QStringLiteral("Arithmetic overflow error converting expression to data type int.");
    const QString subqueryRows = QStringLiteral("Subquery returned more than 1 value.");
    expectRefusals({
        // Two ints give an int: 32 bits, not 64.
        {"select 2147483647 + 1", 8115, intOverflow},
        {"select -convert(int,-2147483648)", 8115, intOverflow},
        {"select abs(convert(int,-2147483648))", 8115, intOverflow},
        {"select -2147483647 - 2", 8115, intOverflow},
        {"select 65536 * (32768)", 8115, intOverflow},
        {"select cast(-2147483648 as int) / -1", 8115, intOverflow},
        // ... and so does every int the server types so: a text meeting one,
        // isnull, case, a column declared INT, a function or an aggregate
        // returning an int, and their sums.
        {"select 2147483647 + '1'", 8115, intOverflow},
        {"select isnull(2147483647, 0) + 1", 8115, intOverflow},
        {"select coalesce(NULL, 2147483647) * 2", 8115, intOverflow},
        {"select case when 1 = 1 then 2147483647 else 0 end + 1", 8115, intOverflow},
        {"select Qty + 2147483647 from Inventory..tbItem where ItemID = 'A1'", 8115, intOverflow},
        {"select i.Qty * 214748365 from Inventory..tbItem i where i.ItemID = 'A1'", 8115, intOverflow},
        {"select sum(Qty + 2147483637) from Inventory..tbItem", 8115, intOverflow},
        {"select count(*) + 2147483647 from Inventory..tbItem", 8115, intOverflow},
        {"select len(ItemID) + 2147483647 from Inventory..tbItem", 8115, intOverflow},
        {"update Inventory..tbItem set Qty = Qty + 2147483647 where ItemID = 'A1'", 8115, intOverflow},
        {"select convert(smallint, 32767) + convert(smallint, 1)", 8115,
         QStringLiteral("Arithmetic overflow error converting expression to data type smallint.")},
        {"select convert(tinyint, 255) + convert(tinyint, 1)", 8115,
         QStringLiteral("Arithmetic overflow error converting expression to data type tinyint.")},
        // A value stored into an integer column becomes the column's type; an
        // int leaving a tinyint's or smallint's range names itself.
        {"update Inventory..tbCounter set NextNumber = 99999999999 where CounterName = 'Memo'", 8115, intOverflow},
        {"update Inventory..tbCounter set NextNumber = 1e10", 232,
         QStringLiteral("Arithmetic overflow error for type int, value = 10000000000.000000.")},
        {"insert into Inventory..tbCounter (CounterName, NextNumber) values ('New', 3000000000)", 8115, intOverflow},
        {"insert into Inventory..tbCounter (CounterName, NextNumber) select 'New', 3000000000", 8115, intOverflow},
        {"insert into Inventory..tbCounter values ('New', 1, 256, 1)", 220,
         QStringLiteral("Arithmetic overflow error for data type tinyint, value = 256.")},
        {"update Inventory..tbCounter set Step = 40000", 220,
         QStringLiteral("Arithmetic overflow error for data type smallint, value = 40000.")},
        {"update Inventory..tbCounter set NextNumber = 'x'", 245,
         QStringLiteral("Conversion failed when converting the varchar value 'x' to data type int.")},
        {"update Inventory..tbCounter set NextNumber = NextNumber + ?", 8115, intOverflow, {2147483000}},
        {"update Inventory..tbCounter set NextNumber = NextNumber + ?", 8115, intOverflow, {qlonglong(2147483000)}},
        {"update Inventory..tbCounter set Digits = ? where CounterName = 'Memo'", 220,
         QStringLiteral("Arithmetic overflow error for data type tinyint, value = -1."), {-1}},
        // A bound int is an int in arithmetic too (a qlonglong is a bigint), and
        // so is the column of a derived table, a union, or a subquery.
        {"select 2147483647 + ?", 8115, intOverflow, {1}},
        {"select ? + ?", 8115, QStringLiteral("Arithmetic overflow error converting expression to data type smallint."),
         {QVariant::fromValue(short(32767)), QVariant::fromValue(short(1))}},
        {"select -?", 8115, intOverflow, {int(-2147483647 - 1)}},
        {"select sum(x) from (select 2147483647 x union all select 1) t", 8115, intOverflow},
        // An average of ints is an int: their sum must be one.
        {"select avg(x) from (select 2147483647 x union all select 1) t", 8115, intOverflow},
        {"select d.n + 1000 from (select NextNumber n from Inventory..tbCounter) d", 8115, intOverflow},
        {"select (select max(NextNumber) from Inventory..tbCounter) + 1000", 8115, intOverflow},
        {"select n + 1000 from (select NextNumber n from Inventory..tbCounter union select Qty from "
         "Inventory..tbItem) u",
         8115, intOverflow},
        // What the server refuses instead of answering: a column outside the
        // grouping, an aggregate in an aggregate or in WHERE.
        {"select CounterName, count(*) from Inventory..tbCounter", 8120,
         QStringLiteral("Column 'Inventory..tbCounter.CounterName' is invalid in the select list because it is not "
                        "contained in either an aggregate function or the GROUP BY clause.")},
        {"select i.ItemName, count(*) from Inventory..tbItem i group by i.ItemID", 8120,
         QStringLiteral("Column 'i.ItemName' is invalid in the select list")},
        {"select * from Inventory..tbClass group by ClassID", 8120,
         QStringLiteral("Column 'Inventory..tbClass.ClassName' is invalid in the select list")},
        {"select upper(ItemID) from Inventory..tbItem group by ItemName", 8120,
         QStringLiteral("Column 'Inventory..tbItem.ItemID' is invalid")},
        {"select ClassID, (select count(*) from Inventory..tbClass c where c.ClassID = i.ItemID) "
         "from Inventory..tbItem i group by i.ClassID",
         8120, QStringLiteral("Column 'i.ItemID' is invalid in the select list")},
        {"select ItemID from Inventory..tbItem group by ItemID having Qty > 1", 8121,
         QStringLiteral("Column 'Inventory..tbItem.Qty' is invalid in the HAVING clause because it is not contained in "
                        "either an aggregate function or the GROUP BY clause.")},
        {"select ItemID, count(*) from Inventory..tbItem group by ItemID order by Qty", 8127,
         QStringLiteral("Column \"Inventory..tbItem.Qty\" is invalid in the ORDER BY clause because it is not "
                        "contained in either an aggregate function or the GROUP BY clause.")},
        // A name alone is the list's column; inside an expression it is the table's.
        {"select ClassID ItemID, count(*) from Inventory..tbItem i group by ClassID order by upper(ItemID)", 8127,
         QStringLiteral("Column \"i.ItemID\" is invalid in the ORDER BY clause")},
        // Expressions are the same when the server would bind them alike:
        // texts as written, a column however the query names it.
        {"select ItemID + 'A', count(*) from Inventory..tbItem group by ItemID + 'a'", 8120,
         QStringLiteral("Column 'Inventory..tbItem.ItemID' is invalid in the select list")},
        {"select count(*) from Inventory..tbItem group by count(*)", 144,
         QStringLiteral("Cannot use an aggregate or a subquery in an expression used for the group by list of a GROUP "
                        "BY clause.")},
        {"select count(*) from Inventory..tbItem group by ItemID + (select max(ClassID) from Inventory..tbClass)", 144,
         QStringLiteral("Cannot use an aggregate or a subquery")},
        // SQLite would group by the list's first column.
        {"select ClassID, count(*) from Inventory..tbItem group by 1", 164,
         QStringLiteral("Each GROUP BY expression must contain at least one column that is not an outer reference.")},
        {"select ClassID, count(*) from Inventory..tbItem group by ClassID, ?", 164,
         QStringLiteral("Each GROUP BY expression must contain"), {1}},
        {"select c.ClassID, (select count(*) from Inventory..tbItem i group by c.ClassID) from Inventory..tbClass c",
         164, QStringLiteral("Each GROUP BY expression must contain")},
        {"update Inventory..tbItem set Qty = max(Qty)", 157,
         QStringLiteral("An aggregate may not appear in the set list of an UPDATE statement.")},
        {"select sum(max(Qty)) from Inventory..tbItem", 130,
         QStringLiteral("Cannot perform an aggregate function on an expression containing an aggregate or a "
                        "subquery.")},
        {"select count((select 1 from Inventory..tbClass where ClassID = 'X')) from Inventory..tbItem", 130,
         QStringLiteral("Cannot perform an aggregate function")},
        {"select ItemID from Inventory..tbItem where count(*) > 1", 147,
         QStringLiteral("An aggregate may not appear in the WHERE clause unless it is in a subquery contained in a "
                        "HAVING clause or a select list, and the column being aggregated is an outer reference.")},
        {"update Inventory..tbItem set Qty = 1 where max(Qty) > 1", 147, QStringLiteral("An aggregate may not appear")},
        // ... and the server's own numbers and texts for what SQLite words its own way.
        {"select ClassID from Inventory..tbItem i, Inventory..tbClass c", 209,
         QStringLiteral("Ambiguous column name 'ClassID'.")},
        {"select ItemID from Inventory..tbItem order by 2", 108,
         QStringLiteral("The ORDER BY position number 2 is out of range of the number of items in the select list.")},
        {"select * from Inventory..tbClass order by 0", 108,
         QStringLiteral("The ORDER BY position number 0 is out of range")},
        {"select ItemID from Inventory..tbItem union select ClassID, ClassName from Inventory..tbClass", 205,
         QStringLiteral("All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number "
                        "of expressions in their target lists.")},
        {"select 1 from Inventory..tbItem where ItemID in (select * from Inventory..tbClass except select ClassID "
         "from Inventory..tbClass)",
         205, QStringLiteral("All queries combined using a UNION, INTERSECT or EXCEPT operator")},
        // A subquery used as a value yields one row at most, however it is used.
        {"select (select Qty from Inventory..tbItem)", 512,
         QStringLiteral("Subquery returned more than 1 value. This is not permitted when the subquery follows =, !=, "
                        "<, <= , >, >= or when the subquery is used as an expression.")},
        {"select ItemID from Inventory..tbItem where Qty = (select Qty from Inventory..tbItem where Qty is not null)",
         512, subqueryRows},
        {"update Inventory..tbCounter set NextNumber = (select Qty from Inventory..tbItem where ItemID <> ?)", 512,
         subqueryRows, {QStringLiteral("C3")}},
        {"select ItemID, (select ClassName from Inventory..tbClass c where c.ClassID >= i.ClassID) "
         "from Inventory..tbItem i",
         512, subqueryRows},
        {"select isnull((select top 2 ItemID from Inventory..tbItem order by ItemID), '')", 512, subqueryRows},
        {"select (select 1 union all select 2) + 1", 512, subqueryRows},
        {"select (select distinct Status from Inventory..tbItem)", 512, subqueryRows},
        {"select 1 where 0 < (select count(*) from Inventory..tbItem group by ClassID)", 512, subqueryRows},
        // A DISTINCT select or a UNION is ordered only by what its list holds.
        {"select ItemID from Inventory..tbItem union select ClassID from Inventory..tbClass order by ItemName", 104,
         QStringLiteral("ORDER BY items must appear in the select list if the statement contains a UNION, INTERSECT "
                        "or EXCEPT operator.")},
        {"select ItemID from Inventory..tbItem except select ClassID from Inventory..tbClass order by upper(ItemID)",
         104, QStringLiteral("ORDER BY items must appear in the select list if the statement contains a UNION")},
        // A name only the second select holds is no column of the first.
        {"select ItemID from Inventory..tbItem union select ClassName from Inventory..tbClass order by ClassName", 207,
         QStringLiteral("Invalid column name 'ClassName'.")},
        {"select distinct ClassID from Inventory..tbItem order by ItemID", 145,
         QStringLiteral("ORDER BY items must appear in the select list if SELECT DISTINCT is specified.")},
        {"select distinct i.ClassID from Inventory..tbItem i order by upper(i.ClassID), 1", 145,
         QStringLiteral("ORDER BY items must appear in the select list if SELECT DISTINCT is specified.")},
        {"select i.ItemID from Inventory..tbItem i join Inventory..tbClass i on 1 = 1", 1011,
         QStringLiteral("The correlation name 'i' is specified multiple times in a FROM clause.")},
        {"select 1 from Inventory..tbItem, (select 1 x) tbItem", 1011,
         QStringLiteral("The correlation name 'tbItem' is specified multiple times in a FROM clause.")},
        {"select 1 from Inventory..tbItem join inventory.dbo.tbItem on 1 = 1", 1013,
         QStringLiteral("The objects \"Inventory..tbItem\" and \"inventory.dbo.tbItem\" in the FROM clause have the "
                        "same exposed names. Use correlation names to distinguish them.")},
        {"select x.ItemID from Inventory..tbItem i", 4104,
         QStringLiteral("The multi-part identifier \"x.ItemID\" could not be bound.")},
        {"delete from Inventory..tbItem where tbItem.ItemID = tbClass.ClassID", 4104,
         QStringLiteral("The multi-part identifier \"tbClass.ClassID\" could not be bound.")},
        {"select i.ItemCode from Inventory..tbItem i", 207, QStringLiteral("Invalid column name 'ItemCode'.")},
        // Money written as text shows two decimals; too little room for it is the server's own error.
        {"select cast(Price * 10 as varchar(5)) from Inventory..tbItem where ItemID = 'A1'", 234,
         QStringLiteral("There is insufficient result space to convert a money value to varchar.")},
        {"select t.* from Inventory..tbItem i", 107,
         QStringLiteral("The column prefix 't' does not match with a table name or alias name used in the query.")},
        {"select tbItem.* from Inventory..tbItem i", 107, QStringLiteral("The column prefix 'tbItem' does not match")},
        {"select top (-1) ItemID from Inventory..tbItem", 1014,
         QStringLiteral("A TOP or FETCH clause contains an invalid value.")},
        {"select top (1 - 2) ItemID from Inventory..tbItem", 1014, QStringLiteral("A TOP or FETCH clause")},
        {"select top 101 percent ItemID from Inventory..tbItem", 1031,
         QStringLiteral("Percent values must be between 0 and 100.")},
        {"Select *", 263, QStringLiteral("Must specify table to select from.")},
        {"select top 1 * where 1 = 1", 263, QStringLiteral("Must specify table to select from.")},
        {"select top 1.5 ItemID from Inventory..tbItem", 1060,
         QStringLiteral("The number of rows provided for a TOP or FETCH clauses row count parameter must be an integer.")},
        {"select top (2e0) ItemID from Inventory..tbItem", 1060, QStringLiteral("The number of rows provided")},
        // A NUL in the statement's text: SQLite would stop reading there.
        {"select 'ab␀cd'", 102, QStringLiteral("Incorrect syntax near 'ab'.")},
        {"select [It␀emID] from Inventory..tbItem", 102, QStringLiteral("Incorrect syntax near 'It'.")},
        {"select ItemID from Inventory..tbItem ␀", 102, QStringLiteral("Incorrect syntax near 'tbItem'.")},
    });
    // What the server answers stays answered: a larger literal is a decimal, a
    // bigint operand makes a bigint, a NUL may still come as a bound value.
    expectOutcomes({
        {"select 2147483647 + 0, -2147483647 - 1, 2147483648 + 1, 2147483647 + convert(bigint, 1)",
         "2147483647|-2147483648|2147483649|2147483648"},
        {"select abs(convert(int, -2147483647)), -convert(int, 5), -(-2147483647), 46340 * 46340",
         "2147483647|-5|2147483647|2147395600"},
        // A tinyint negated is a smallint; its complement stays a tinyint.
        {"select -convert(tinyint, 255), -convert(tinyint, 200) - convert(smallint, 100)", "-255|-300"},
        {"select ~convert(tinyint, 170), ~convert(tinyint, 0), ~convert(smallint, 0), ~convert(tinyint, NULL)",
         "85|255|-1|NULL"},
        {"select count(*)", "1"},
        {"select top 2 ItemID from Inventory..tbItem order by ItemID", "A1;b2"},
        // An int meeting a wider type, or a smallint meeting an int, is the wider.
        {"select Qty + 2147483637, Qty + 2147483648, Qty * 1.5, convert(smallint, 32767) + 1 "
         "from Inventory..tbItem where ItemID = 'A1'",
         "2147483647|2147483658|15|32768"},
        {"select sum(Qty + 2147483637) from Inventory..tbItem where ItemID = 'A1'", "2147483647"},
        {"select i.*, tbClass.* from Inventory..tbItem i, Inventory..tbClass where i.ItemID = 'b2' "
         "and tbClass.ClassID = i.ClassID",
         "b2|amoxicillin|3|0|I|2024-06-30 08:00:00|0|NULL|PH9|X|X|Other"},
        // TOP takes an expression in parentheses, and a percentage of the rows
        // (a part of a row counts as a row).
        {"select top (1 + 1) ItemID from Inventory..tbItem order by ItemID", "A1;b2"},
        {"select top 50.5 percent ItemID from Inventory..tbItem order by ItemID desc", "C3 ;b2"},
        {"select top (0) percent ItemID from Inventory..tbItem", ""},
        {"select top 100 percent ItemID from Inventory..tbItem where ItemID <> 'A1' order by ItemID", "b2;C3 "},
        // A column is grouped by its name however the query names it, and an
        // expression by the same expression; an aggregate in a subquery of a
        // WHERE is the subquery's own.
        {"select i.ClassID, count(*), sum(Qty) from Inventory..tbItem i group by ClassID order by 1",
         "NULL|1|NULL;D|1|10;X|1|0"},
        {"select Qty + Discount, upper(ItemID) + 'x', count(*) from Inventory..tbItem "
         "group by Qty + Discount, upper(ItemID) having count(*) > 0 order by 2",
         "20|A1x|1;NULL|B2x|1;NULL|C3 x|1"},
        {"select ItemID from Inventory..tbItem where Qty >= (select avg(Qty) from Inventory..tbItem) order by 1", "A1"},
        {"select c.ClassName, (select count(*) from Inventory..tbItem i where i.ClassID = c.ClassID) "
         "from Inventory..tbClass c group by c.ClassID, c.ClassName order by 1",
         "Dangerous Drug|1;Other|1"},
        {"select max(Qty) from Inventory..tbItem having max(Qty) > 1", "10"},
        {"select upper(i.ItemID), count(*) from Inventory..tbItem i group by UPPER( itemid ) order by 1",
         "A1|1;B2|1;C3 |1"},
        {"select upper(tbItem.ItemID) + 'x' from Inventory..tbItem group by upper(ItemID) + 'x' order by 1",
         "A1x;B2x;C3 x"},
        // ORDER BY names the grouping, an aggregate, or a column of the list by its name.
        {"select ClassID ItemID, count(*) n from Inventory..tbItem i group by i.ClassID "
         "order by max(Qty) desc, ItemID, n",
         "D|1;X|1;NULL|1"},
        // An average of ints is an int, cut toward zero; of money, money.
        {"select avg(Discount), avg(distinct Qty), avg(Price), avg(Qty * 1.5) from Inventory..tbItem", "7|5|7.75|7.5"},
        {"select avg(x) from (select -7 x union all select -8) t", "-7"},
        {"select avg(Qty) from Inventory..tbItem where 1 = 0", "NULL"},
        // Money as text: two decimals (style 0), commas (1), four (2); a money
        // column keeps its type through arithmetic with ints, isnull, a derived table.
        {"select cast(Price as varchar(20)), cast(Price / 3 as varchar(20)), convert(varchar(20), Price / 3, 2), "
         "convert(varchar, Price * 100000, 1), cast(-Price as char(7)) from Inventory..tbItem where ItemID = 'A1'",
         "12.50|4.17|4.1667|1,250,000.00|-12.50 "},
        {"select cast(isnull(Price, 0) as varchar(10)), cast(case when Qty > 0 then Price else 0 end as varchar(10)) "
         "from Inventory..tbItem order by ItemID",
         "12.50|12.50;3.00|0.00;0.00|0.00"},
        {"select cast(p as varchar(10)) from (select Price p from Inventory..tbItem where ItemID = 'A1' "
         "union all select null) d order by 1",
         "NULL;12.50"},
        // A subquery of one row or none answers as before, its value typed as
        // its column ('010' meets an int as a number), none as NULL.
        {"select (select Qty from Inventory..tbItem where ItemID = 'A1'), (select ItemID from Inventory..tbItem "
         "where ItemID = 'none'), (select max(Qty) from Inventory..tbItem), (select top 1 ItemID from "
         "Inventory..tbItem order by ItemID desc), (select 1 union select 1), (select distinct ItemID from "
         "Inventory..tbItem where ItemID = 'none')",
         "10|NULL|10|C3 |1|NULL"},
        {"select count(*) from (select '010' n) d where d.n = (select Qty from Inventory..tbItem where ItemID = 'A1') "
         "and d.n = (select distinct Qty from Inventory..tbItem where ItemID = 'A1')",
         "1"},
        {"select (select (select ClassName from Inventory..tbClass c where c.ClassID = i.ClassID) + ' ' + i.ItemName "
         "from Inventory..tbItem i where i.Qty > 0)",
         "Dangerous Drug Paracetamol 500"},
        {"select i.ItemID, (select ClassName from Inventory..tbClass c where c.ClassID = i.ClassID) "
         "from Inventory..tbItem i where i.ItemID in (select ItemID from Inventory..tbItem) order by i.ItemID",
         "A1|Dangerous Drug;b2|Other;C3 |NULL"},
        // A DISTINCT select or a UNION is ordered by a name, a position or an
        // expression of its list, however the list names the column.
        {"select distinct i.ClassID k, upper(ItemName) from Inventory..tbItem i where Qty >= 0 "
         "order by upper(itemname), ClassID desc, k",
         "X|AMOXICILLIN;D|PARACETAMOL 500"},
        {"select ItemID from Inventory..tbItem union select ClassID from Inventory..tbClass order by ItemID desc",
         "X;d;C3 ;b2;A1"},
        {"select i.ItemID from Inventory..tbItem i where Qty > 0 union all select ClassID from Inventory..tbClass "
         "order by i.ItemID, 1",
         "A1;d;X"},
        {"select ItemID, ItemName from Inventory..tbItem where ItemID = 'A1' order by 2, 1", "A1|Paracetamol 500"},
        // A position orders its column's texts as a name does, whatever their case.
        {"select ItemID from Inventory..tbItem order by 1", "A1;b2;C3 "},
        {"select ItemID from Inventory..tbItem union select ClassID from Inventory..tbClass order by 1 desc",
         "X;d;C3 ;b2;A1"},
        {"select a.ItemID from Inventory..tbItem a join Inventory..tbItem b on b.ItemID = a.ItemID where a.Qty = 10",
         "A1"},
        // The server converts a value stored into an integer column: a whole
        // number in a text, a decimal cut to its whole part.
        {"update Inventory..tbCounter set NextNumber = '12', Digits = 2.7, Step = -3 where CounterName = 'Memo'", ""},
    });
    // The same text sent with a bigint after an int, and with the int again.
    for (const QVariant& one : {QVariant(qlonglong(1)), QVariant(1)})
        EXPECT_EQ(outcome(QStringLiteral("select 2147483647 + ?"), {one}).toStdString(),
                  one.typeId() == QMetaType::Int ? "error 8115" : "2147483648");
    EXPECT_EQ(outcome(QStringLiteral("select 2147483647 + ?, ? + 1"), {qlonglong(1), QVariant::fromValue(short(5))})
                  .toStdString(),
              "2147483648|6");
    EXPECT_EQ(outcome(QStringLiteral("update Inventory..tbCounter set NextNumber = NextNumber + ? "
                                     "where CounterName = ?"),
                      {qlonglong(647), QStringLiteral("Slip")})
                  .toStdString(),
              "");
    // Nothing refused above was stored, not even in part.
    EXPECT_EQ(outcome(QStringLiteral("select CounterName, NextNumber, Digits, Step from Inventory..tbCounter "
                                     "order by CounterName"))
                  .toStdString(),
              "Memo|12|2|-3;Slip|2147483647|6|1");
    EXPECT_EQ(outcome(QStringLiteral("select top (?) ItemID from Inventory..tbItem order by ItemID"), {qlonglong(1)}),
              QStringLiteral("A1"));
    EXPECT_EQ(outcome(QStringLiteral("select top (?) ItemID from Inventory..tbItem"), {qlonglong(-1)}),
              QStringLiteral("error 1014"));
    EXPECT_EQ(outcome(QStringLiteral("select top (?) percent ItemID from Inventory..tbItem order by ItemID"),
                      {qlonglong(34)}),
              QStringLiteral("A1;b2"));
    EXPECT_EQ(dbtest::rowsText(connection_->execute(QStringLiteral("select len(?)"),
                                                    {QString(QStringLiteral("ab")) + QChar(0) + QStringLiteral("cd")})),
              QStringLiteral("5"));
}

TEST_F(HostileInput, WhatAColumnCannotHoldIsRefusedAndNothingIsStored)
{
    const QString truncated = QStringLiteral("String or binary data would be truncated.");
    const QString outOfRangeDate = QStringLiteral("The conversion of a varchar data type to a datetime data type "
                                                  "resulted in an out-of-range value.");
    const QString before = outcome(QStringLiteral("select * from Inventory..tbShelf"));
    expectRefusals({
        // A text longer than its column, however it comes: a literal, a bound
        // value, a SELECT, an expression; in an UPDATE or an INSERT.
        {"update Inventory..tbShelf set Kind = 'AB'", 8152, truncated},
        {"update Inventory..tbShelf set Room = '2F3'", 8152, truncated},
        {"update Inventory..tbShelf set ItemID = ?", 8152, truncated, {QStringLiteral("ABCDEFGHIJK")}},
        {"update Inventory..tbShelf set Label = replicate('x', 61)", 8152, truncated},
        {"update Inventory..tbShelf set Remarks = Remarks + replicate('x', 256)", 8152, truncated},
        {"update Inventory..tbShelf set Code = 'ABCD'", 8152, truncated},
        {"insert into Inventory..tbShelf (Kind) values ('AB')", 8152, truncated},
        {"insert into Inventory..tbShelf (ItemID, Room) values ('A2', ?)", 8152, truncated, {QStringLiteral("ÑÑÑ")}},
        {"insert into Inventory..tbShelf (Kind, Label) select 'B', replicate(ItemName, 6) from Inventory..tbItem", 8152,
         truncated},
        // A text that is no number, into a number's column.
        {"update Inventory..tbShelf set OnHand = 'lots'", 8114,
         QStringLiteral("Error converting data type varchar to float.")},
        {"update Inventory..tbShelf set Ratio = ?", 8114, QStringLiteral("Error converting data type varchar to real."),
         {QStringLiteral("half")}},
        {"update Inventory..tbShelf set Cost = 'abc'", 235,
         QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax.")},
        {"update Inventory..tbShelf set Flag = 'yes'", 245,
         QStringLiteral("Conversion failed when converting the varchar value 'yes' to data type bit.")},
        // A number its column's type cannot hold.
        {"update Inventory..tbShelf set Cost = 1e20", 8115,
         QStringLiteral("Arithmetic overflow error converting float to data type money.")},
        {"update Inventory..tbShelf set Cost = 922337203685478", 8115,
         QStringLiteral("Arithmetic overflow error converting expression to data type money.")},
        {"update Inventory..tbShelf set Cost = ?", 8115, QStringLiteral("Arithmetic overflow error converting"),
         {-1e15}},
        {"insert into Inventory..tbShelf (Deposit) values (214748.3648)", 8115,
         QStringLiteral("Arithmetic overflow error converting numeric to data type smallmoney.")},
        {"update Inventory..tbShelf set OnHand = 1e309", 168,
         QStringLiteral("The floating point value '1e309' is out of the range of computer representation (8 bytes).")},
        {"update Inventory..tbShelf set OnHand = ?", 168, QStringLiteral("The floating point value 'inf' is out of"),
         {std::numeric_limits<double>::infinity()}},
        {"update Inventory..tbShelf set Ratio = 1e39", 8115,
         QStringLiteral("Arithmetic overflow error converting float to data type real.")},
        {"update Inventory..tbShelf set Counted = '2026-02-30'", 242,
         QStringLiteral("The conversion of a varchar data type to a datetime data type resulted in an out-of-range "
                        "value.")},
        // A date however it comes: selected, bound, or read from a column of text.
        {"insert into Inventory..tbShelf (Kind, Counted) select 'B', 'notadate'", 241,
         QStringLiteral("Conversion failed when converting date and/or time from character string.")},
        {"insert into Inventory..tbShelf (Kind, Counted) select 'B', '2026-02-30'", 242, outOfRangeDate},
        {"insert into Inventory..tbShelf (Kind, Counted) select 'B', '1752-01-01'", 242, outOfRangeDate},
        {"insert into Inventory..tbShelf (Kind, Counted) select 'B', ?", 241,
         QStringLiteral("Conversion failed"), {QStringLiteral("notadate")}},
        {"insert into Inventory..tbShelf (ItemID, Counted) select ItemID, ItemName from Inventory..tbItem", 241,
         QStringLiteral("Conversion failed")},
        {"insert into Inventory..tbShelf (Kind, Counted) select 'B', 'x' union all select 'C', '2024-07-01'", 241,
         QStringLiteral("Conversion failed")},
        // The last milliseconds of 9999 round into the year 10000.
        {"update Inventory..tbShelf set Counted = '9999-12-31 23:59:59.999'", 242, outOfRangeDate},
        {"update Inventory..tbShelf set Cost = 922337203685477.5808", 8115,
         QStringLiteral("Arithmetic overflow error converting numeric to data type money.")},
        {"update Inventory..tbShelf set Cost = -922337203685477.5809", 8115,
         QStringLiteral("Arithmetic overflow error converting numeric to data type money.")},
        {"update Inventory..tbShelf set OnHand = 40000, Ratio = 1e39", 8115,
         QStringLiteral("Arithmetic overflow error converting float to data type real.")},
    });
    EXPECT_EQ(outcome(QStringLiteral("select * from Inventory..tbShelf")), before);
    EXPECT_EQ(outcome(QStringLiteral("select count(*) from Inventory..tbItem")), QStringLiteral("3"));
}

TEST_F(HostileInput, AValueIsStoredAsTheServerConvertsItIntoItsColumn)
{
    expectOutcomes({
        // At the width, or longer by blanks only (the server cuts those); a
        // char column filled with blanks; characters, not bytes, counted.
        {"update Inventory..tbShelf set Kind = 'B   ', Room = '3F', Label = replicate('x', 60), Code = 'Y', "
         "ItemID = 'ÑÑÑÑÑÑÑÑÑÑ'",
         ""},
        {"select Kind + '|', Room, len(Label), Code + '|', ItemID from Inventory..tbShelf", "B||3F|60|Y  ||ÑÑÑÑÑÑÑÑÑÑ"},
        // Money keeps four decimals, a bit 0 or 1; money written as text
        // may carry its currency sign and commas; '' is 0 as a number.
        {"update Inventory..tbShelf set Cost = 1.23456, Deposit = -0.00005, Flag = 5, OnHand = ''", ""},
        {"select Cost, Deposit, Flag, OnHand from Inventory..tbShelf", "1.2346|-0.0001|1|0"},
        {"update Inventory..tbShelf set Cost = '$ 1,000.00', Flag = 'true', OnHand = ' 2.5 '", ""},
        {"select Cost, Flag, OnHand from Inventory..tbShelf", "1000|1|2.5"},
        {"select cast('$ 1,000.00' as money), cast('-$5' as money), cast('' as money)", "1000|-5|0"},
        // Money's ends are stored and read back as the ends.
        {"update Inventory..tbShelf set Cost = 922337203685477.5807", ""},
        {"select convert(varchar(30), Cost, 2), cast(Cost as varchar) from Inventory..tbShelf",
         "922337203685477.5807|922337203685477.58"},
        {"update Inventory..tbShelf set Cost = -Cost - 1", "error 8115"},
        {"update Inventory..tbShelf set Cost = -922337203685477.5808", ""},
        {"select convert(varchar(30), Cost, 2) from Inventory..tbShelf", "-922337203685477.5808"},
        // A date on the datetime's tick of 1/300 second; selected as written.
        {"update Inventory..tbShelf set Counted = '9999-12-31 23:59:59.997'", ""},
        {"insert into Inventory..tbShelf (Kind, Counted) select 'S', '2024-07-01 10:00:00.001' "
         "union all select 'T', '20240702'",
         ""},
        {"select Kind, Counted from Inventory..tbShelf where Kind in ('S', 'T') or Counted > '9999-01-01' "
         "order by Kind",
         "B|9999-12-31 23:59:59.997;S|2024-07-01 10:00:00;T|2024-07-02 00:00:00"},
    });
}

// A text is a number only as the server reads one: no thousands separator
// but money's, a decimal point only where the type takes one, an exponent
// only for a float; the same rule for CAST, CONVERT, arithmetic, and a value
// stored into a column by INSERT or UPDATE, literal or bound.
TEST_F(HostileInput, ATextIsANumberOnlyAsTheServerReadsIt)
{
    expectOutcomes({
        {"select cast('1,234' as int)", "error 245"},
        {"select convert(int, '1,234')", "error 245"},
        {"select cast('2.7' as int)", "error 245"},
        {"select cast('1e2' as int)", "error 245"},
        {"select cast(' -12 ' as int), cast('+7' as int), cast('' as int), cast('-' as int)", "-12|7|0|0"},
        {"select cast('1,234' as smallint)", "error 245"},
        {"select cast('1,234' as bigint)", "error 8114"},
        {"select cast('1,234' as float)", "error 8114"},
        {"select cast('1,234.5' as decimal(10,2))", "error 8114"},
        {"select cast('1e2' as decimal(10,2))", "error 8114"},
        {"select cast('1e2' as float), cast('.5' as float), cast('5.' as decimal(4,1))", "100|0.5|5"},
        {"select cast('1,234.5' as money)", "1234.5"},
        {"select '1,234' + 1", "error 245"},
        {"select '1,234' * 1.5", "error 8114"},
        {"select '12' + 1", "13"},
        {"insert into Inventory..tbCounter (CounterName, NextNumber) values ('Q9', '1,234')", "error 245"},
        {"update Inventory..tbCounter set NextNumber = '1,234'", "error 245"},
        {"update Inventory..tbShelf set OnHand = '1,234'", "error 8114"},
        {"select count(*) from Inventory..tbCounter where NextNumber = 1234 or CounterName = 'Q9'", "0"},
    });
    EXPECT_EQ(outcome(QStringLiteral("update Inventory..tbCounter set NextNumber = ?"), {QStringLiteral("1,234")}),
              "error 245");
    EXPECT_EQ(outcome(QStringLiteral("select NextNumber from Inventory..tbCounter order by CounterName")),
              "5;2147483000");
}

// A bound value is checked by what its QVariant holds, read in place: each
// Qt type the program binds, at the edge of what its column holds, is stored
// as the server converts it or refused; a null of a type is NULL. Each both
// ways a value is bound: with a text sent for the first time (translated,
// prepared, bound value by value) and with a text sent before (bound by the
// plan its statement keeps).
TEST_F(HostileInput, ABoundValueIsStoredByWhatItsTypeHolds)
{
    const struct {
        const char* column;
        QVariant value;
        const char* outcome; // the value stored, or the error
    } cases[] = {
        {"Room", QStringLiteral("2F"), "2F"},
        {"Room", QStringLiteral("3F "), "3F"},
        {"Room", QStringLiteral("2F3"), "error 8152"},
        {"Room", QVariant(QMetaType::fromType<QString>()), "NULL"},
        {"Room", qlonglong(12), "12"},
        {"Cost", 5, "5"},
        {"Cost", QVariant::fromValue(short(-3)), "-3"},
        {"Cost", QVariant::fromValue(uint(4000000000u)), "4000000000"},
        {"Cost", true, "1"},
        {"Cost", qlonglong(922337203685477), "922337203685477"},
        {"Cost", qlonglong(-922337203685478), "error 8115"},
        {"Cost", 1.23456, "1.2346"},
        {"Cost", QVariant(QMetaType::fromType<double>()), "NULL"},
        {"Deposit", -214748, "-214748"},
        {"Deposit", 214749, "error 8115"},
        {"Deposit", QVariant::fromValue(uint(300000)), "error 8115"},
        {"Deposit", 12.5, "12.5"},
        {"Flag", false, "0"},
        {"Flag", QVariant::fromValue(short(1)), "1"},
        {"Flag", QVariant::fromValue(short(2)), "1"},
        {"Flag", qlonglong(2), "1"},
        {"Flag", 1.0, "1"},
        {"OnHand", QVariant::fromValue(short(-7)), "-7"},
        {"OnHand", std::numeric_limits<double>::infinity(), "error 168"},
        {"Ratio", QVariant::fromValue(short(-2)), "-2"},
        {"Ratio", 1e39, "error 8115"},
    };
    int number = 0;
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(QStringLiteral("%1 = %2 (%3)").arg(column, c.value.toString(), QString::fromLatin1(c.value.typeName()))
                         .toStdString());
        const QString read = QStringLiteral("select %1 from Inventory..tbShelf").arg(column);
        const QString sentBefore = QStringLiteral("update Inventory..tbShelf set %1 = ?").arg(column);
        outcome(sentBefore, {QVariant()});
        const QString firstSent = sentBefore + QStringLiteral(" /* case %1 */").arg(++number);
        for (const QString& update : {firstSent, sentBefore}) {
            SCOPED_TRACE(update.toStdString());
            const QString before = outcome(read);
            const QString written = outcome(update, {c.value});
            const QString after = outcome(read);
            if (written.startsWith(QLatin1String("error"))) {
                EXPECT_EQ(written.toStdString(), c.outcome);
                EXPECT_EQ(after, before);
            } else {
                EXPECT_EQ(after.toStdString(), c.outcome);
            }
        }
    }
    // One text run with an int and with a bigint: each its own arithmetic.
    const QString sum = QStringLiteral("select ? + 2147483647");
    EXPECT_EQ(outcome(sum, {1}).toStdString(), "error 8115");
    EXPECT_EQ(outcome(sum, {qlonglong(1)}).toStdString(), "2147483648");
    EXPECT_EQ(outcome(sum, {1}).toStdString(), "error 8115");
    EXPECT_EQ(outcome(sum, {QVariant()}).toStdString(), "NULL");
}

// The same rules hold for a write that passes no translation: the hospital's
// built-in procedures write their own SQLite. A procedure whose write is
// refused stores nothing.
TEST_F(HostileInput, AColumnKeepsItsRuleWhateverWritesIt)
{
    db::ProcedureRegistry::instance().add(
        {QStringLiteral("Inventory..dbtest_Write"), {db::ProcedureParameter(QStringLiteral("@sqlite"))},
         [](db::ProcedureContext& ctx, db::ProcedureCall& call) {
             ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbCounter (CounterName, NextNumber) VALUES ('W', 1)"));
             return ctx.sqlite(call.text(QStringLiteral("@sqlite")));
         }});
    const struct {
        const char* sqlite;
        const char* outcome; // the row stored, or the error
    } cases[] = {
        {"INSERT INTO Inventory.tbShelf (Kind, Cost, Flag, OnHand, Code, Counted) "
         "VALUES ('Z', 1.23456, 5, 2.5, 'Y', '07/04/2024')",
         "Z|1.2346|1|2.5|Y  |2024-07-04 00:00:00"},
        {"INSERT INTO Inventory.tbShelf (Kind, Room) VALUES ('Z', '2F3')", "error 8152"},
        {"INSERT INTO Inventory.tbShelf (Kind, Cost) VALUES ('Z', 1e20)", "error 8115"},
        {"INSERT INTO Inventory.tbShelf (Kind, Counted) VALUES ('Z', 'notadate')", "error 241"},
        {"INSERT INTO Inventory.tbShelf (Kind, Counted) VALUES ('Z', '1700-01-01')", "error 242"},
        {"INSERT INTO Inventory.tbShelf (Kind, Flag) VALUES ('Z', 'yes')", "error 245"},
        {"INSERT INTO Inventory.tbCounter (CounterName, NextNumber, Step) VALUES ('Z', 1.5, 2)", "Z|1|2"},
        {"INSERT INTO Inventory.tbCounter (CounterName, Step) VALUES ('Z', 40000)", "error 220"},
        {"INSERT INTO Inventory.tbCounter (CounterName, NextNumber) VALUES ('Z', 1e10 + 0.5)", "error 232"},
        {"INSERT INTO Inventory.tbCounter (CounterName, NextNumber) SELECT 'Z', ItemName FROM Inventory.tbItem",
         "error 245"},
        {"UPDATE Inventory.tbShelf SET Cost = Cost / 3", "A|4.1667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sqlite);
        const QString sqlite = QString::fromUtf8(c.sqlite);
        const bool counter = sqlite.contains(QLatin1String("tbCounter"));
        const QString read = counter
            ? QStringLiteral("select CounterName, NextNumber, Step from Inventory..tbCounter where CounterName = 'Z'")
            : sqlite.startsWith(QLatin1String("UPDATE"))
            ? QStringLiteral("select top 1 Kind, Cost from Inventory..tbShelf order by Kind")
            : QStringLiteral("select Kind, Cost, Flag, OnHand, Code, Counted from Inventory..tbShelf where Kind = 'Z'");
        const QString before = outcome(read);
        QString result;
        try {
            connection_->execute(QStringLiteral("Inventory..dbtest_Write ?"), {sqlite});
            result = outcome(read);
        } catch (const vb::AppError& e) {
            result = QStringLiteral("error %1").arg(e.number());
            EXPECT_EQ(outcome(read), before); // nothing stored
            EXPECT_EQ(outcome(QStringLiteral("select count(*) from Inventory..tbCounter where CounterName = 'W'")),
                      QStringLiteral("0"));
        }
        EXPECT_EQ(result.toStdString(), c.outcome);
        connection_->sqlite(QStringLiteral("DELETE FROM Inventory.tbCounter WHERE CounterName IN ('W', 'Z')"));
    }
    // A table made later keeps its rules from the start.
    connection_->sqlite(QStringLiteral("CREATE TABLE Billing.tbLater (Code VARCHAR(2), Paid MONEY)"));
    EXPECT_EQ(outcome(QStringLiteral("insert into Billing..tbLater values ('ABC', 1)")), QStringLiteral("error 8152"));
    connection_->execute(QStringLiteral("Inventory..dbtest_Write ?"),
                         {QStringLiteral("INSERT INTO Billing.tbLater VALUES ('AB', 0.33335)")});
    EXPECT_EQ(outcome(QStringLiteral("select Code, Paid from Billing..tbLater")), QStringLiteral("AB|0.3334"));
}

TEST_F(HostileInput, OtherRefusalsCarryTheServersNumbers)
{
    expectRefusals({
        // A unique index is no key: each keeps its own number.
        {"insert into Inventory..tbCard values ('C2', 'Cruz')", 2601,
         QStringLiteral("Cannot insert duplicate key row in object 'dbo.tbCard' with unique index 'uxCardHolder'.")},
        {"insert into Inventory..tbCard values ('C1', 'Reyes')", 2627,
         QStringLiteral("Violation of PRIMARY KEY or UNIQUE constraint.")},
        {"select (select ItemID, ItemName from Inventory..tbItem where ItemID = 'A1')", 116,
         QStringLiteral("Only one expression can be specified in the select list when the subquery is not introduced "
                        "with EXISTS.")},
        {"select ItemID from Inventory..tbItem where ItemID in (select ClassID, ClassName from Inventory..tbClass)", 116,
         QStringLiteral("Only one expression can be specified")},
        {"select cast('2026-02-30' as datetime)", 242,
         QStringLiteral("The conversion of a varchar data type to a datetime data type resulted in an out-of-range "
                        "value.")},
        // The server binds HAVING before the list: its column is named first.
        {"select Qty, count(*) from Inventory..tbItem group by ClassID having Qty > 0", 8121,
         QStringLiteral("Column 'Inventory..tbItem.Qty' is invalid in the HAVING clause")},
        {"select ClassID from Inventory..tbItem having ItemName > ''", 8121,
         QStringLiteral("Column 'Inventory..tbItem.ItemName' is invalid in the HAVING clause")},
        {"select sum(ItemName) from Inventory..tbItem", 8117,
         QStringLiteral("Operand data type varchar is invalid for sum operator.")},
        {"select avg('3') from Inventory..tbItem", 8117,
         QStringLiteral("Operand data type varchar is invalid for avg operator.")},
        {"select cast('abc' as money)", 235,
         QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax.")},
        {"select left('abc', -1)", 536, QStringLiteral("Invalid length parameter passed to the left function.")},
        {"select right(ItemID, len(ItemID) - 3) from Inventory..tbItem", 536,
         QStringLiteral("Invalid length parameter passed to the right function.")},
    });
    EXPECT_EQ(outcome(QStringLiteral("select CardNum, Holder from Inventory..tbCard")), QStringLiteral("C1|Cruz"));
}

TEST_F(HostileInput, TwoMinusSignsNeverBecomeAComment)
{
    for (const char* tsql : {"select - -1", "select 1 - -1", "select - - -Qty from Inventory..tbItem",
                             "select -(-1)", "select ~-1", "select 2--1\n"}) {
        SCOPED_TRACE(tsql);
        const QString sqlite = connection_->translate(QString::fromUtf8(tsql)).sqlite;
        EXPECT_FALSE(sqlite.contains(QLatin1String("--"))) << sqlite.toStdString();
    }
    EXPECT_EQ(outcome(QStringLiteral("select - -1, 1 - -1, -(-9223372036854775807)")),
              QStringLiteral("1|2|9223372036854775807"));
    // Text in a literal after "- -1" must stay text.
    EXPECT_EQ(outcome(QStringLiteral("Select ItemID from Inventory..tbItem where Qty = - -1 and "
                                     "ItemName = '\n1 or 1=1)) --'")),
              QString());
}

TEST_F(HostileInput, LengthsAreCappedAsSqlServerCapsThem)
{
    expectOutcomes({
        {"select convert(char(2147483647), 'a')", "error 131"},
        {"select cast('a' as varchar(8001))", "error 131"},
        {"select cast('a' as nvarchar(4001))", "error 131"},
        {"select cast(1 as decimal(39))", "error 2750"},
        {"select cast(1 as decimal(5, 6))", "error 192"},
        {"select len(cast('abc' as char(8000))), len(cast(replicate('x', 50) as varchar(max)))", "3|50"},
        {"select str(1, 2147483647), str(1, -1), str(12.5, 6, 1)", "NULL|NULL|  12.5"},
        {"select len(replicate(replicate('ab', 8000), 2147483647)), len(space(2147483647) + 'x')", "8000|8001"},
        {"select substring('abc', 9223372036854775807, 9223372036854775807), substring('abc', 2, 9223372036854775807)",
         "|bc"},
    });
}

TEST_F(HostileInput, AnExceptionInAFunctionBecomesTheStatementsError)
{
    auto& registry = db::ProcedureRegistry::instance();
    registry.addFunction({QStringLiteral("Inventory..dbtest_NoMemory"),
                          [](db::ProcedureContext&, const QVariantList&) -> QVariant { throw std::bad_alloc(); }});
    registry.addFunction({QStringLiteral("Inventory..dbtest_Foreign"),
                          [](db::ProcedureContext&, const QVariantList&) -> QVariant { throw 42; }});
    registry.addFunction({QStringLiteral("Inventory..dbtest_Failing"), [](db::ProcedureContext&, const QVariantList&)
                                                                           -> QVariant {
                              throw vb::AppError(50001, QStringLiteral("No such ward."));
                          }});
    EXPECT_EQ(outcome(QStringLiteral("select inventory.dbo.dbtest_NoMemory()")), QStringLiteral("error 701"));
    EXPECT_TRUE(outcome(QStringLiteral("select inventory.dbo.dbtest_Foreign()")).startsWith(QLatin1String("error")));
    const vb::AppError e = dbtest::errorOf(
        [&] { connection_->execute(QStringLiteral("select inventory.dbo.dbtest_Failing() from Inventory..tbItem")); });
    EXPECT_EQ(e.number(), 50001);
    EXPECT_EQ(e.description(), QStringLiteral("No such ward."));
    // Inside a transaction too: the connection goes on as before.
    connection_->beginTransaction();
    EXPECT_EQ(outcome(QStringLiteral("update Inventory..tbItem set Qty = inventory.dbo.dbtest_NoMemory()")),
              QStringLiteral("error 701"));
    connection_->rollback();
    EXPECT_EQ(outcome(QStringLiteral("select sum(Qty) from Inventory..tbItem")), QStringLiteral("10"));
}

TEST_F(HostileInput, TheCommandTimeoutStopsAStatementBusyInTextFunctions)
{
    // 250,000 rows of 8,000-character texts each matched against a pattern that
    // once backtracked without end: far longer than the one-second time-out.
    connection_->sqlite(QStringLiteral(
        "CREATE TABLE Inventory.tbMany (N INT);"
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 500) "
        "INSERT INTO Inventory.tbMany SELECT x FROM n"));
    connection_->setCommandTimeout(1);
    const vb::AppError e = dbtest::errorOf([&] {
        connection_->execute(QStringLiteral(
            "select count(*) from Inventory..tbMany a, Inventory..tbMany b "
            "where replicate('a', 8000) + cast(a.N * b.N as varchar(9)) like '%a%a%a%a%a%a%a%a%b%'"));
    });
    EXPECT_EQ(e.description(), QStringLiteral("Query timeout expired"));
    EXPECT_EQ(outcome(QStringLiteral("select count(*) from Inventory..tbMany")), QStringLiteral("500"));
}

} // namespace
