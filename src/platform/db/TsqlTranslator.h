#pragma once
// Translates the T-SQL the system sends into SQLite text for the embedded
// backend, or recognises a stored-procedure call. Names become the attached
// databases ("Inventory..tbX" -> "Inventory"."tbX"); operators and functions
// whose meaning differs go through the functions that SqliteFunctions
// registers (tsql_*). What it cannot translate fails with vb::AppError quoting
// the statement; it never emits something else.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

struct ProcedureArgument {
    enum class Kind { Value, Parameter, Default };
    QString name;          // "@strIdNum" when passed by name, else empty
    Kind kind = Kind::Value;
    QVariant value;        // Value: the literal (NULL literal: null QVariant)
    // Value: a number written with a point, as written ("-922337203685477.5808"):
    // a typed parameter is converted from these digits, which its double may not hold.
    QString digits;
    int parameterIndex = -1; // Parameter: 0-based index among the statement's '?'
};

// A bound value stored as it stands into a column: checked and converted as
// the column keeps it when it is bound, not by the statement.
struct StoredParameter {
    int index = 0; // 0-based among the statement's '?'
    int code = -1; // StoredType
    int length = -1;
    int scale = -1;
};

struct Translation {
    enum class Kind { Statement, Procedure };
    Kind kind = Kind::Statement;
    QString sqlite;         // Statement: SQLite text, parameters written ?1, ?2, ...
    int parameterCount = 0; // number of '?' in the T-SQL text
    QString procedureName;  // Procedure: the name as written
    QVector<ProcedureArgument> arguments;
    bool changesSchema = false; // a table definition: what is known of the columns is stale after it
    // Holds only for values bound with the integer types it was made for
    // (boundIntegerTypes): arithmetic on a bound int is checked as an int.
    bool parameterTypesMatter = false;
    QVector<StoredParameter> storedParameters;
};

// How the server types bound values: a QVariant int is bound as an int, a
// short as a smallint ('i', 's'; '-' for any other value, whose range is its
// own: a qlonglong is a bigint). Empty when no value is either.
QByteArray boundIntegerTypes(const QVariantList& params);
// Whether types are the boundIntegerTypes of params, made nowhere: asked of
// every run of a statement whose translation depends on them.
bool boundIntegerTypesAre(const QByteArray& types, const QVariantList& params);

// A column's declared type, as a value stored into it is converted and
// checked: "varchar" 10, "money", "decimal" 18 2. An empty name: not known.
struct ColumnType {
    QString name;    // lower case
    int length = -1; // characters of a text type (-1 none given, -2 max), digits of a decimal
    int scale = -1;
    // The table's row number (INTEGER PRIMARY KEY), which SQLite would number
    // itself where it is given NULL; the server's key takes no NULL.
    bool rowNumber = false;
    // ... numbered by the database alone (AUTOINCREMENT, the server's
    // IDENTITY): no statement gives it a value.
    bool identity = false;
};

// What the translator needs to know of the schema: the datetime columns of a
// table (values written to them are stored as ISO text), the columns in
// order (INSERT without a column list), and the integer columns (arithmetic
// on them overflows at their size, and a value stored into them becomes their
// type, as the server's do), the money columns, and every column's declared
// type (what is stored into it is checked against it).
class SchemaLookup {
public:
    virtual ~SchemaLookup() = default;
    // database: the attached name ("Inventory"); names compared case-insensitively.
    virtual QStringList columns(const QString& database, const QString& table) const = 0;
    virtual QSet<QString> dateColumns(const QString& database, const QString& table) const = 0; // lower case
    // Lower-case column name -> its declared type ("INT", "SMALLINT"), for the
    // columns declared INT, INTEGER, SMALLINT or TINYINT.
    virtual QHash<QString, QString> integerColumns(const QString&, const QString&) const { return {}; }
    // The columns declared MONEY or SMALLMONEY (lower case): text made of
    // them shows the server's money format.
    virtual QSet<QString> moneyColumns(const QString&, const QString&) const { return {}; }
    virtual ColumnType columnType(const QString&, const QString&, const QString&) const { return {}; }
};

class TsqlTranslator {
public:
    explicit TsqlTranslator(const SchemaLookup* schema = nullptr);
    // parameterTypes: boundIntegerTypes of the values the statement runs with.
    Translation translate(const QString& tsql, const QByteArray& parameterTypes = {}) const;

    // The six databases, as attached; a name in any letter case maps to these.
    static const QStringList& databases();
    // "inventory" -> "Inventory"; empty when not one of the six.
    static QString databaseName(const QString& name);

private:
    const SchemaLookup* schema_;
};

} // namespace db
