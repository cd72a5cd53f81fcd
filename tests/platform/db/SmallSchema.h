/*
 * Builds four small tables across the Inventory, Patient_Data and password databases of a
 * connection. Their rows carry mixed case, a trailing space, a non-ASCII letter, blanks and NULLs.
 * Results are rendered as compact "a|b;c|d" text for comparison. SmallSchemaTest opens an
 * in-memory connection and creates the schema afresh before each test, and its run() executes
 * T-SQL through the connection's translating execute and renders the result. registerEchoProcedure
 * adds a procedure and a function to the shared registry for tests of calling forms. The schema
 * itself is written in SQLite's one-dot database.table names, while the tests' T-SQL uses the
 * two-dot form.
 */
#pragma once
// A small schema over three of the attached databases, enough to run each
// T-SQL feature the system's statements use, and a readable form of results.
#include "DbTestSupport.h"

#include "platform/db/Procedures.h"
#include "platform/db/TsqlValues.h"

namespace dbtest {

inline void createSmallSchema(db::SqliteConnection& c)
{
    // Plain declarations: the translator, not the schema, must supply the
    // comparison rules.
    c.sqlite(QStringLiteral(
        "CREATE TABLE Inventory.tbItem (ItemID VARCHAR(10), ItemName VARCHAR(50), Price MONEY, Qty INT,"
        " Status CHAR(1), Expiry DATETIME, IsActive BIT, Discount INT, RefNum VARCHAR(12), ClassID VARCHAR(10));"
        "CREATE TABLE Inventory.tbClass (ClassID VARCHAR(10), ClassName VARCHAR(50));"
        "CREATE TABLE Patient_Data.tbPatient (IdNum VARCHAR(10), LastName VARCHAR(30), FirstName VARCHAR(30),"
        " BillingDate DATETIME, RecordStatus VARCHAR(1), IsPosted BIT);"
        "CREATE TABLE password.tbPasswordMaster (EmployeeID VARCHAR(10), LastName VARCHAR(30));"
        "INSERT INTO Inventory.tbItem VALUES"
        " ('A1', 'Paracetamol 500', 12.5, 10, 'A', '2024-07-10 00:00:00', 1, 10, 'PH12', 'D'),"
        " ('b2', 'amoxicillin', 3, 0, 'I', '2024-06-30 08:00:00', 0, NULL, 'PH9', 'X'),"
        " ('C3 ', 'Ñandu syrup', NULL, NULL, NULL, NULL, NULL, 5, 'SU15', NULL);"
        "INSERT INTO Inventory.tbClass VALUES ('d', 'Dangerous Drug'), ('X', 'Other');"
        "INSERT INTO Patient_Data.tbPatient VALUES"
        " ('P1', 'Cruz', 'Ana', '2024-07-03 09:00:00', '', NULL),"
        " ('P2', 'Reyes', NULL, NULL, ' ', 0),"
        " ('P3', 'Santos', 'Leo', NULL, 'X', 1);"
        "INSERT INTO password.tbPasswordMaster VALUES ('E1', 'Lim')"));
}

// A test on an in-memory connection holding the small schema.
class SmallSchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection_ = openMemory();
        createSmallSchema(*connection_);
    }

    QString run(const QString& tsql, const QVariantList& params = {});

    std::unique_ptr<db::SqliteConnection> connection_;
};

// Doubles print with up to 15 significant digits, so 12.5 reads "12.5" and 1.25 reads "1.25"
// without binary noise. A NULL of any type reads "NULL", and a date-time goes through the T-SQL
// ISO text form.
inline QString valueText(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDateTime)
        return db::tsql::isoText(v.toDateTime());
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Rows as "a|b;c|d".
inline QString rowsText(const db::Recordset& rs)
{
    // An empty recordset gives an empty string, and a single one-column row gives just its value,
    // such as "2" for a count.
    QStringList rows;
    for (const auto& row : rs.rows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << valueText(v);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

inline QString SmallSchemaTest::run(const QString& tsql, const QVariantList& params)
{
    return rowsText(connection_->execute(tsql, params));
}

// A procedure that returns its arguments, for the calling forms.
inline void registerEchoProcedure()
{
    // The procedure's body returns one row holding the call's values in order, under columns a, b
    // and c. Its declaration gives @c the value "x" and @b an empty QVariant.
    db::ProcedureRegistry::instance().add(
        {QStringLiteral("Inventory..dbtest_Echo"),
         {{QStringLiteral("@a"), std::nullopt, false},
          {QStringLiteral("@b"), QVariant(), false},
          {QStringLiteral("@c"), QVariant(QStringLiteral("x")), false}},
         [](db::ProcedureContext&, db::ProcedureCall& call) {
             QVector<QVariant> row;
             for (const QVariant& v : call.values())
                 row << v;
             return db::Recordset({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {row});
         }});
    // dbtest_Wrap returns its first argument inside angle brackets: "abc" gives "<abc>". With no
    // argument, args.value(0) is null, giving "<>".
    db::ProcedureRegistry::instance().addFunction(
        {QStringLiteral("Inventory..dbtest_Wrap"), [](db::ProcedureContext&, const QVariantList& args) {
             return QVariant(QLatin1Char('<') + args.value(0).toString() + QLatin1Char('>'));
         }});
}

} // namespace dbtest
