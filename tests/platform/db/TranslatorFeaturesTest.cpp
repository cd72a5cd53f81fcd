// Each T-SQL feature the system's statements use, run on the embedded
// database against a small schema: the result must be SQL Server's.
#include "SmallSchema.h"

namespace {

struct FeatureCase {
    const char* feature;
    const char* tsql;
    QVariantList params;
    const char* expected; // rows "a|b;c|d"
};

class TranslatorFeatures : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection_ = dbtest::openMemory();
        dbtest::createSmallSchema(*connection_);
        dbtest::registerEchoProcedure();
    }

    QString run(const QString& tsql, const QVariantList& params = {})
    {
        return dbtest::rowsText(connection_->execute(tsql, params));
    }

    std::unique_ptr<db::SqliteConnection> connection_;
};

TEST_F(TranslatorFeatures, QueriesGiveSqlServerResults)
{
    const FeatureCase cases[] = {
        // Names: databases and objects in any letter case, ".." and ".dbo.".
        {"F11", "Select ItemID from Inventory..tbItem where ItemID = 'A1'", {}, "A1"},
        {"F12", "Select ItemID from Inventory.dbo.tbItem where ItemID = 'A1'", {}, "A1"},
        {"F13", "Select ItemID from INVENTORY..TBITEM where itemid = 'A1'", {}, "A1"},
        {"F16", "Select 'it''s' + ItemID from Inventory..tbItem where ItemID = 'A1'", {}, "it'sA1"},
        {"F15", "select inventory.dbo.dbtest_Wrap('(''20'')') as PDEA", {}, "<('20')>"},
        {"F18", "Select Host_ID() [HostID]", {}, "WS07"},
        {"F19", "select GETDATE() AS Tdate", {}, "2024-07-03 10:15:00"},
        {"F21", "Select ItemID from Inventory..tbItem where Expiry > getdate()", {}, "A1"},
        {"F22", "Select top 1 ItemID from Inventory..tbItem where Qty is not null order by ItemID", {}, "A1"},
        {"F22b", "select x.ItemID from (select top 2 ItemID from Inventory..tbItem order by ItemID) x "
                 "where x.ItemID in (select top 2 ItemID from Inventory..tbItem order by ItemID desc)", {}, "b2"},
        {"F23", "Select top 1 right(RefNum, len(RefNum) -2) + 1 as N from Inventory..tbItem "
                "where isnumeric(right(RefNum, len(RefNum) -2)) = 1 "
                "order by cast( right(RefNum, len(RefNum) -2) as decimal) Desc", {}, "16"},
        {"F24", "Select isNull(Price,0) [P], ISNULL(Status,'-') from Inventory..tbItem order by ItemID", {},
         "12.5|A;3|I;0|-"},
        {"F25", "Select isnull(sum(isnull(Qty,0)),0) from Inventory..tbItem", {}, "10"},
        {"F26", "Select IdNum from Patient_Data..tbPatient where isnull(RecordStatus,'') = '' order by IdNum", {},
         "P1;P2"},
        {"F27", "Select convert(varchar(10),BillingDate, 101) BillingDate From Patient_Data..tbPatient "
                "Where Idnum = 'P1'", {}, "07/03/2024"},
        {"F28", "Select Cast(IsNull(Discount,0) as varchar(3)) + '%', cast(1234 as varchar(3)) "
                "from Inventory..tbItem where ItemID = 'A1'", {}, "10%|*"},
        {"F29", "Select Cast(IsNull(cast(Discount as money),0) as varchar(5)) from Inventory..tbItem "
                "order by ItemID", {}, "10.00;0.00;5.00"},
        {"F30", "Select RefNum from Inventory..tbItem order by cast( right(RefNum, len(RefNum) -2) as decimal) Desc",
         {}, "SU15;PH12;PH9"},
        {"F31", "Select isnull(cast(Expiry as varchar(30)),'') from Inventory..tbItem order by ItemID", {},
         "Jul 10 2024 12:00AM;Jun 30 2024  8:00AM;"},
        {"F32", "Select len('ab  '), isnumeric('1e5'), isnumeric('$'), isnumeric('.'), isnumeric('12a'), "
                "isnumeric('')", {}, "2|1|1|1|0|0"},
        {"F33", "Select left(ItemName,4) from Inventory..tbItem where left(ItemName,4) = 'PARA'", {}, "Para"},
        {"F34", "Select 'a' + space(3) + 'b'", {}, "a   b"},
        {"F35", "Select ItemID from Inventory..tbItem where rtrim(ltrim(ItemID)) = 'C3'", {}, "C3 "},
        {"F37", "Select ItemName + ', ' + Status from Inventory..tbItem order by ItemID", {},
         "Paracetamol 500, A;amoxicillin, I;NULL"},
        {"F38", "Select right(RefNum, len(RefNum) -2) + 1 as RefNum from Inventory..tbItem where ItemID = 'A1'", {},
         "13"},
        {"F40", "Select Case when IsActive = 1 then 'Active' Else 'Inactive' End From Inventory..tbItem "
                "order by ItemID", {}, "Active;Inactive;Inactive"},
        {"F41", "Select case when Price is null then isnull(Qty,1) else isnull(Price,1) end as P "
                "from Inventory..tbItem order by ItemID", {}, "12.5;3;1"},
        // concat() joins its values as texts, a NULL as nothing.
        {"F37b", "Select concat(ItemName, ', ', Status) from Inventory..tbItem order by ItemID", {},
         "Paracetamol 500, A;amoxicillin, I;Ñandu syrup, "},
        {"F37c", "Select concat(ItemID, '/', Price, '/', Qty, '/', Expiry) from Inventory..tbItem where ItemID = 'A1'",
         {}, "A1/12.50/10/Jul 10 2024 12:00AM"},
        {"F37d", "Select concat(null, null), concat(?, ?)", {QStringLiteral("a"), 5}, "|a5"},
        {"F45", "Select ProdName = (isnull(ItemName,'') + ' ' + isnull(Status,'')) from Inventory..tbItem "
                "where ItemID = 'b2'", {}, "amoxicillin I"},
        {"F49", "Select DISTINCT isnull(LastName, '') + ', ' + isnull(FirstName,'') as N from Patient_Data..tbPatient "
                "Order by isnull(LastName, '') + ', ' + isnull(FirstName,'')", {}, "Cruz, Ana;Reyes, ;Santos, Leo"},
        {"F50", "select  distinct a.ClassID, b.ClassName from inventory..tbitem a  inner join inventory..tbclass b "
                "on a.ClassID = b.ClassID", {}, "D|Dangerous Drug;X|Other"},
        {"F52", "Select a.IdNum, c.LastName from Patient_Data..tbPatient a left join password..tbPasswordMaster c "
                "on a.IdNum = c.EmployeeID where a.IdNum = 'P1'", {}, "P1|NULL"},
        {"F54", "Select ItemName from inventory..tbitem a inner join inventory..tbclass b on a.ClassID = b.ClassID "
                "where ClassName like '%dangerous drug%'", {}, "Paracetamol 500"},
        {"F55", "Select b.* from inventory..tbitem a inner join inventory..tbclass b on a.ClassID = b.ClassID "
                "where a.ItemID = 'b2'", {}, "X|Other"},
        {"F57", "Select ItemID from Inventory..tbItem where Status in ('a','i') order by ItemID", {}, "A1;b2"},
        {"F58", "Select ItemID from Inventory..tbItem Where ItemName Like ?", {QStringLiteral("ñAN%")}, "C3 "},
        {"F60", "Select ItemID from Inventory..tbItem where isnull(Status,'') <> '' order by ItemID", {}, "A1;b2"},
        {"F61", "Select ItemID from Inventory..tbItem where ( Not Status = 'I' or Status is Null ) order by ItemID",
         {}, "A1;C3 "},
        {"F63", "Select ItemID from Inventory..tbItem where ((Qty = 0 or Qty is Null ) and (isnull(IsActive,0) = 0))"
                " order by ItemID", {}, "b2;C3 "},
        {"F64", "Select LastName from Patient_Data..tbPatient ORDER by RecordStatus Desc, LastName asc", {},
         "Santos;Cruz;Reyes"},
        {"F65", "Select ItemName as Description from Inventory..tbItem order by Description", {},
         "amoxicillin;Ñandu syrup;Paracetamol 500"},
        {"F66", "Select ItemID + space(2) + RefNum as ItemID From Inventory..tbItem Order By ItemID", {},
         "A1  PH12;b2  PH9;C3   SU15"},
        {"F71", "Select ItemID from Inventory..tbItem where ClassID = 'D'and Qty > 1", {}, "A1"},
        {"F72", "Select ItemID from Inventory..tbItem Where  RefNum  = 'PH9'", {}, "b2"},
        {"F73", "Select ItemID from Inventory..tbItem where IsActive = '1'", {}, "A1"},
        {"F74", "Select IdNum from Patient_Data..tbPatient where isnull(IsPosted,'0') = '0' order by IdNum", {},
         "P1;P2"},
        {"F75", "Select ItemID from Inventory..tbItem Where Qty = ?", {10}, "A1"},
        {"F77", "Select ItemID from Inventory..tbItem where Expiry between ? and ? order by ItemID",
         {QStringLiteral("06/30/2024"), QStringLiteral("06/30/2024 23:59:59.99")}, "b2"},
        {"F77", "Select ItemID from Inventory..tbItem where Expiry >= ? order by ItemID",
         {QStringLiteral("7/1/2024")}, "A1"},
        {"F79", "Select IdNum from Patient_Data..tbPatient where (RecordStatus = '' or RecordStatus = ' ' or "
                "RecordStatus is null) order by IdNum", {}, "P1;P2"},
        {"F80", "Select RefNum from Inventory..tbItem where ItemID = ?", {QStringLiteral("C3")}, "SU15"},
        {"F81", "Select ItemID from Inventory..tbItem Where ItemID = ?", {QStringLiteral("B2  ")}, "b2"},
        // Money becomes a whole number rounded, a decimal or a float cut.
        {"F82", "select cast(cast(2.7 as money) as int), cast(cast(-2.5 as money) as int), cast(2.7 as int), "
                "cast(cast(2.7 as float) as int), cast(Price as int) from Inventory..tbItem where ItemID = 'A1'",
         {}, "3|-3|2|2|13"},
        // A decimal keeps its scale as text.
        {"F83", "select concat(1, 2.50, 'x'), cast(2.50 as varchar(10)), cast(-2.50 as varchar(10))", {},
         "12.50x|2.50|-2.50"},
        // A date with its month named, as the server reads one given as text.
        {"F84", "select convert(varchar(10), cast(? as datetime), 101), convert(varchar(10), cast(? as datetime), 101), "
                "convert(varchar(20), cast(? as datetime), 120), convert(varchar(10), cast(? as datetime), 101)",
         {QStringLiteral("31 Dec 2026"), QStringLiteral("Dec 31 2026"), QStringLiteral("December 31, 2026 10:30PM"),
          QStringLiteral("dec 2026")},
         "12/31/2026|12/31/2026|2026-12-31 22:30:00|12/01/2026"},
        // TOP ... WITH TIES keeps the rows that sort as the last one kept,
        // ordered by an expression, a column of the list or its position.
        {"F85", "select top 1 with ties ItemID from Inventory..tbItem order by isnull(IsActive, 0), ItemID desc", {},
         "C3 "},
        {"F85b", "select count(*) from (select top 1 with ties ItemID, isnull(IsActive, 0) as A "
                 "from Inventory..tbItem order by A) x", {}, "2"},
        {"F85c", "select x.ItemID from (select top 2 with ties ItemID, isnull(IsActive, 0) as A "
                 "from Inventory..tbItem order by 2 desc) x order by x.ItemID", {}, "A1;b2;C3 "},
        {"F85d", "select top (?) with ties ItemID from Inventory..tbItem order by isnull(IsActive, 0) desc", {1}, "A1"},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(std::string(c.feature) + ": " + c.tsql);
        try {
            EXPECT_EQ(run(QString::fromUtf8(c.tsql), c.params).toStdString(), c.expected);
        } catch (const vb::AppError& e) {
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
        }
    }
}

TEST_F(TranslatorFeatures, ResultColumnsAreNamedAsSqlServerNamesThem)
{
    // F42-F48: bracketed aliases with blanks or punctuation, bare aliases,
    // "alias = expression", and unnamed literal columns read by position.
    db::Recordset rs = connection_->execute(QStringLiteral(
        "select Expiry as [Trans. Date] ,RefNum as [Reference #], Qty Quantity, [User] = (ItemName + '!'),"
        " 'Issued' as [Transaction], '', 'PH', Qty * 2 from Inventory..tbItem where ItemID = 'A1'"));
    EXPECT_EQ(rs.columns(), (QStringList{"Trans. Date", "Reference #", "Quantity", "User", "Transaction", "", "",
                                         ""}));
    EXPECT_EQ(rs.field(QStringLiteral("user")).toString(), QStringLiteral("Paracetamol 500!"));
    EXPECT_EQ(rs.field(QStringLiteral("Trans. Date")).toDateTime(), QDateTime(QDate(2024, 7, 10), QTime(0, 0)));
    EXPECT_EQ(rs.field(6).toString(), QStringLiteral("PH"));
    EXPECT_EQ(rs.field(7).toLongLong(), 20);
}

TEST_F(TranslatorFeatures, WritesFollowTheSystemsForms)
{
    // F67-F70: lower-case set and blanks, several columns, no WHERE, DELETE
    // without FROM; a date written as month-first text is stored as a date.
    run(QStringLiteral("Update inventory..tbItem  set Qty = '7', Expiry = '12/31/2024' where ItemID = 'c3' "));
    EXPECT_EQ(run(QStringLiteral("Select Qty, Expiry from Inventory..tbItem where ItemID = 'C3'")),
              QStringLiteral("7|2024-12-31 00:00:00"));
    run(QStringLiteral("Update Patient_Data..tbPatient set RecordStatus = 'R'"));
    EXPECT_EQ(run(QStringLiteral("Select count(*) from Patient_Data..tbPatient where RecordStatus = 'r'")),
              QStringLiteral("3"));
    const db::Recordset deleted = connection_->execute(QStringLiteral("Delete Inventory..tbItem Where ItemID = ?"),
                                                       {QStringLiteral("A1")});
    EXPECT_FALSE(deleted.isOpen());
    EXPECT_EQ(deleted.recordsAffected(), 1);
    connection_->execute(QStringLiteral("Insert into Patient_Data..tbPatient (IdNum, BillingDate) values (?, ?)"),
                         {QStringLiteral("P9"), QStringLiteral("07/04/2024 1:05:00 PM")});
    EXPECT_EQ(run(QStringLiteral("Select BillingDate from Patient_Data..tbPatient where IdNum = 'P9'")),
              QStringLiteral("2024-07-04 13:05:00"));
}

// UPDATE ... FROM: the table updated by its own name beside the FROM
// clause's, or as one of its joined tables by alias or name; each row takes
// the values of the row it meets, and only the rows that meet one change.
TEST_F(TranslatorFeatures, UpdateFromTakesItsValuesFromTheRowsItJoins)
{
    const struct {
        const char* tsql;
        const char* after; // ItemID|ItemName of every item
    } cases[] = {
        {"update Inventory..tbItem set ItemName = c.ClassName from Inventory..tbClass c "
         "where c.ClassID = tbItem.ClassID",
         "A1|Dangerous Drug;b2|Other;C3 |Ñandu syrup"},
        {"update i set i.ItemName = c.ClassName + '!' from Inventory..tbItem i join Inventory..tbClass c "
         "on c.ClassID = i.ClassID where i.ItemID = ?",
         "A1|Paracetamol 500;b2|Other!;C3 |Ñandu syrup"},
        {"Update tbItem Set ItemName = upper(c.ClassName) From Inventory..tbClass c Inner Join Inventory..tbItem "
         "On tbItem.ClassID = c.ClassID",
         "A1|DANGEROUS DRUG;b2|OTHER;C3 |Ñandu syrup"},
        {"update i set ItemName = p.LastName from Inventory..tbItem i, Patient_Data..tbPatient p "
         "where p.IdNum = 'P1' and i.Qty > 0",
         "A1|Cruz;b2|amoxicillin;C3 |Ñandu syrup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tsql);
        SetUp();
        const QString tsql = QString::fromUtf8(c.tsql);
        run(tsql, tsql.contains(QLatin1Char('?')) ? QVariantList{QStringLiteral("b2")} : QVariantList());
        EXPECT_EQ(run(QStringLiteral("Select ItemID, ItemName from Inventory..tbItem order by ItemID")).toStdString(),
                  c.after);
    }
    // A value the column cannot hold is refused as from any other UPDATE.
    const vb::AppError e = dbtest::errorOf([&] {
        connection_->execute(QStringLiteral("update i set RefNum = c.ClassName from Inventory..tbItem i "
                                            "join Inventory..tbClass c on c.ClassID = i.ClassID"));
    });
    EXPECT_EQ(e.number(), 8152);
    EXPECT_EQ(run(QStringLiteral("Select RefNum from Inventory..tbItem where ItemID = 'A1'")), QStringLiteral("PH12"));
}

// UPDATE ... OUTPUT inserted.<column>: a counter moved and read in one
// statement gives the rows as the update left them.
TEST_F(TranslatorFeatures, UpdateOutputGivesTheRowsAsUpdated)
{
    EXPECT_EQ(run(QStringLiteral("Update Inventory..tbItem Set Qty = Qty + 1 Output inserted.Qty, inserted.ItemID "
                                 "Id Where ItemID = ?"),
                  {QStringLiteral("A1")}),
              QStringLiteral("11|A1"));
    EXPECT_EQ(run(QStringLiteral("Select Qty from Inventory..tbItem where ItemID = 'A1'")), QStringLiteral("11"));
    EXPECT_EQ(run(QStringLiteral("Update Inventory..tbItem Set Qty = 0 Output inserted.Qty Where ItemID = 'none'")),
              QString());
    // What was there before is not kept here: refused, nothing changed.
    const vb::AppError e = dbtest::errorOf([&] {
        connection_->execute(QStringLiteral("Update Inventory..tbItem Set Qty = 9 Output deleted.Qty"));
    });
    EXPECT_TRUE(e.description().contains(QLatin1String("inserted"))) << e.description().toStdString();
    EXPECT_EQ(run(QStringLiteral("Select Qty from Inventory..tbItem where ItemID = 'A1'")), QStringLiteral("11"));
}

TEST_F(TranslatorFeatures, ProcedureCallsInEveryFormReachTheRegistry)
{
    // F1-F10: bare batch, exec, leading blanks, irregular blanks, unquoted
    // numbers, NULL literals, defaults, no database prefix, named arguments.
    const struct {
        const char* tsql;
        QVariantList params;
        const char* expected;
    } cases[] = {
        {"Inventory..dbtest_Echo 'it''s'", {}, "it's|NULL|x"},
        {"exec inventory..DBTEST_ECHO 'k', 5", {}, "k|5|x"},
        {"  Inventory.dbo.dbtest_Echo ? ,?,  ?", {QStringLiteral("a'b"), 2.5, QStringLiteral("c")}, "a'b|2.5|c"},
        {"dbtest_Echo 'a',-3,Null", {}, "a|-3|NULL"},
        {"Inventory..dbtest_Echo @c = 'z', @a = ?", {QStringLiteral("q")}, "q|NULL|z"},
        {"Inventory..dbtest_Echo 'a', null , DEFAULT", {}, "a|NULL|x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tsql);
        try {
            EXPECT_EQ(run(QString::fromUtf8(c.tsql), c.params).toStdString(), c.expected);
        } catch (const vb::AppError& e) {
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
        }
    }
}

TEST_F(TranslatorFeatures, FaultsRaiseSqlServerErrors)
{
    static constexpr const char* kOrderInside = "The ORDER BY clause is invalid in views, inline functions, derived "
                                                "tables, subqueries, and common table expressions, unless TOP, OFFSET "
                                                "or FOR XML is also specified.";
    const struct {
        const char* tsql;
        long number;
        const char* message;
    } cases[] = {
        {"Inventory..Pharma_NoSuchThing 'x'", 2812, "Could not find stored procedure 'Inventory..Pharma_NoSuchThing'."},
        {"Inventory..dbtest_Echo", 201, "Procedure or function 'dbtest_Echo' expects parameter '@a', which was not "
                                        "supplied."},
        {"Inventory..dbtest_Echo 1, 2, 3, 4", 8144, "Procedure or function dbtest_Echo has too many arguments "
                                                    "specified."},
        {"Select Price / Qty from Inventory..tbItem where ItemID = 'b2'", 8134, "Divide by zero error encountered."},
        {"Select ItemName + 1 from Inventory..tbItem where ItemID = 'A1'", 245,
         "Conversion failed when converting the varchar value 'Paracetamol 500' to data type int."},
        {"Select concat(ItemID) from Inventory..tbItem", 189, "The concat function requires 2 to 254 arguments."},
        {"Select top 1 with ties ItemID from Inventory..tbItem", 1062,
         "The TOP N WITH TIES clause is not allowed without a corresponding ORDER BY clause."},
        {"Select NoSuchColumn from Inventory..tbItem", 207, "Invalid column name 'NoSuchColumn'."},
        {"Select * from Inventory..tbNoSuchTable", 208, "Invalid object name 'Inventory.tbNoSuchTable'."},
        // A query inside another sorts only to pick its TOP rows.
        {"select count(*) from (select ItemID from Inventory..tbItem order by ItemID) x", 1033, kOrderInside},
        {"select ItemID from Inventory..tbItem where ItemID in (select ItemID from Inventory..tbItem order by 1)",
         1033, kOrderInside},
        {"select (select max(Qty) from Inventory..tbItem order by 1)", 1033, kOrderInside},
        {"select 1 where exists (select ItemID from Inventory..tbItem union select 'x' order by 1)", 1033,
         kOrderInside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tsql);
        const vb::AppError e = dbtest::errorOf([&] { connection_->execute(QString::fromUtf8(c.tsql)); });
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description().toStdString(), c.message);
    }
}

// A table's own row number: numbered by the database alone where the table
// says so (the server's IDENTITY), and never NULL.
TEST_F(TranslatorFeatures, ARowNumberKeyIsGivenNoValueOrNullAsOnTheServer)
{
    connection_->execute(QStringLiteral("create table Inventory..tbPrint (PrintID int identity(1, 1) not null "
                                        "primary key, Line varchar(10) null)"));
    connection_->sqlite(QStringLiteral("CREATE TABLE Inventory.tbNumbered (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "Line VARCHAR(10))"));
    connection_->sqlite(QStringLiteral("CREATE TABLE Inventory.tbKeyed (ID INTEGER PRIMARY KEY, Line VARCHAR(10))"));
    // Numbered as the program writes them: without the key.
    connection_->execute(QStringLiteral("insert into Inventory..tbPrint (Line) values ('first')"));
    connection_->execute(QStringLiteral("insert into Inventory..tbNumbered values ('first')"));
    connection_->execute(QStringLiteral("insert into Inventory..tbKeyed (ID, Line) values (7, 'first')"));
    const auto identity = [](const char* table) {
        return QStringLiteral("Cannot insert explicit value for identity column in table '%1' when IDENTITY_INSERT "
                              "is set to OFF.").arg(QLatin1String(table));
    };
    const auto noNull = [](const char* statement) {
        return QStringLiteral("Cannot insert the value NULL into column 'ID', table 'Inventory.dbo.tbKeyed'; column "
                              "does not allow nulls. %1 fails.").arg(QLatin1String(statement));
    };
    const struct {
        const char* tsql;
        QVariantList params;
        long number;
        QString message;
    } cases[] = {
        {"insert into Inventory..tbPrint (PrintID, Line) values (5, 'x')", {}, 544, identity("tbPrint")},
        {"insert into Inventory..tbPrint (PrintID, Line) values (null, 'x')", {}, 544, identity("tbPrint")},
        {"insert into Inventory..tbNumbered (ID, Line) select 9, 'x'", {}, 544, identity("tbNumbered")},
        {"update Inventory..tbPrint set PrintID = null", {}, 8102, QStringLiteral("Cannot update identity column 'PrintID'.")},
        {"update Inventory..tbNumbered set Line = 'y', ID = 4", {}, 8102, QStringLiteral("Cannot update identity column 'ID'.")},
        {"insert into Inventory..tbKeyed (ID, Line) values (null, 'x')", {}, 515, noNull("INSERT")},
        {"insert into Inventory..tbKeyed (ID, Line) values (?, 'x')", {QVariant()}, 515, noNull("INSERT")},
        {"update Inventory..tbKeyed set ID = null", {}, 515, noNull("UPDATE")},
        {"update Inventory..tbKeyed set ID = ?", {QVariant()}, 515, noNull("UPDATE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tsql);
        const vb::AppError e = dbtest::errorOf([&] { connection_->execute(QString::fromUtf8(c.tsql), c.params); });
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description(), c.message);
    }
    EXPECT_EQ(run(QStringLiteral("select PrintID, Line from Inventory..tbPrint")), "1|first");
    EXPECT_EQ(run(QStringLiteral("select ID, Line from Inventory..tbNumbered")), "1|first");
    EXPECT_EQ(run(QStringLiteral("select ID, Line from Inventory..tbKeyed")), "7|first");
}

TEST_F(TranslatorFeatures, UntranslatableTextFailsQuotingTheStatementAndRunsNothing)
{
    const char* texts[] = {
        "declare @x int",
        "Update a set Qty = 1 from Inventory..tbItem a left join Inventory..tbClass c on c.ClassID = a.ClassID",
        "Select * from Inventory..tbItem; Delete Inventory..tbItem",
        "Select * from Nowhere..tbItem",
        "Select 'open",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const vb::AppError e = dbtest::errorOf([&] { connection_->execute(QString::fromUtf8(text)); });
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(text))) << e.description().toStdString();
    }
    EXPECT_EQ(run(QStringLiteral("Select count(*) from Inventory..tbItem")), QStringLiteral("3"));
}

} // namespace
