#pragma once
// The server's integer types below bigint, as the translator types what it
// emits: a literal, a column, a bound value, a conversion, a function or an
// aggregate returning one, arithmetic on them. Where a value can leave its
// type's range the emitted text checks it as the server does.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace db {
class SchemaLookup;
}

namespace db::translator {

// Narrowest first. Arithmetic on two of them gives the wider one and
// overflows past its range.
enum class IntType { None, TinyInt, SmallInt, Int };

inline IntType wider(IntType a, IntType b)
{
    return a > b ? a : b;
}

// An integer type as a column declares it ("INT", "SMALLINT", ...).
IntType declaredInteger(const QString& type);

// The integer type a table's column is declared with; None for another type,
// or when the schema or the table (database empty: a derived table) is not known.
IntType integerColumn(const SchemaLookup* schema, const QString& database, const QString& table,
                      const QString& column);

// The type of the index'th bound value (from 0) by its boundIntegerTypes code.
IntType boundType(const QByteArray& parameterTypes, int index);

// An emitted expression and what is known of its type without running it.
struct Ex {
    QString sql;
    bool column = false; // a bare column reference: SQLite's affinity and collation apply
    bool text = false;   // certainly text (literal, text function)
    bool number = false; // certainly a number
    bool money = false;  // money: rendered with two decimals
    bool textColumn = false; // a column its table declares a character type
    bool numberLiteral = false;
    bool decimalLiteral = false; // a number literal with a point and no exponent: a decimal, not a float
    bool nullLiteral = false;
    // The server types it an integer below bigint (a literal, a column, a
    // conversion, a function or an aggregate returning one, arithmetic on them).
    IntType integer = IntType::None;
    // That type comes from how a value is bound: the translation holds for
    // the bound types it was made with.
    bool parameterTyped = false;
    // A column of the query being read: "exposed.column" in lower case.
    QString columnKey;
    QString name; // a bare column's name, as a select list names its result
};

// A literal the server reads as an int: digits only, up to 2147483647
// (a larger one is a decimal, "1.0" a decimal, "1e0" a float).
bool isIntLiteral(const QString& number);

// The value of an integer expression, checked as the server checks its
// results: outside the type's range it raises 8115 ("... converting expression
// to data type int."). A text becomes the integer it holds, or fails as the
// server fails converting it. A value (not a result) converted to the type
// names itself when an int leaves a smallint's or tinyint's range (220).
Ex checkedAs(Ex e, IntType type, bool value = false);

// The integer type of results whose values are all integers (or NULL).
IntType commonInteger(const QVector<Ex>& values);

bool anyParameterTyped(const QVector<Ex>& values);

// Results of which one is money and the others money, integers or NULL are
// money (the server takes the type that ranks highest).
bool commonMoney(const QVector<Ex>& values);

} // namespace db::translator
