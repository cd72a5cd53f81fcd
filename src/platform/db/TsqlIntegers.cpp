#include "platform/db/TsqlIntegers.h"

#include "platform/db/BoundKind.h"
#include "platform/db/TsqlTranslator.h"

#include <QVariant>
#include <algorithm>
#include <limits>

namespace db {

namespace {

inline char boundIntegerType(const QVariant& v)
{
    return integerTypeCode(boundKind(v));
}

} // namespace

QByteArray boundIntegerTypes(const QVariantList& params)
{
    QByteArray types;
    for (qsizetype i = 0; i < params.size(); ++i) {
        const char type = boundIntegerType(params.at(i));
        if (type != '-' && types.isEmpty())
            types = QByteArray(params.size(), '-');
        if (type != '-')
            types[i] = type;
    }
    return types;
}

bool boundIntegerTypesAre(const QByteArray& types, const QVariantList& params)
{
    if (types.isEmpty()) {
        for (const QVariant& v : params) {
            if (boundIntegerType(v) != '-')
                return false;
        }
        return true;
    }
    if (types.size() != params.size())
        return false;
    const char* type = types.constData();
    for (const QVariant& v : params) {
        if (boundIntegerType(v) != *type++)
            return false;
    }
    return true;
}

namespace translator {

namespace {

const char* intTypeName(IntType t)
{
    switch (t) {
    case IntType::TinyInt: return "tinyint";
    case IntType::SmallInt: return "smallint";
    default: return "int";
    }
}

} // namespace

IntType declaredInteger(const QString& type)
{
    if (type == QLatin1String("TINYINT"))
        return IntType::TinyInt;
    if (type == QLatin1String("SMALLINT"))
        return IntType::SmallInt;
    return type.isEmpty() ? IntType::None : IntType::Int;
}

IntType integerColumn(const SchemaLookup* schema, const QString& database, const QString& table,
                      const QString& column)
{
    if (!schema || database.isEmpty())
        return IntType::None;
    return declaredInteger(schema->integerColumns(database, table).value(column.toLower()));
}

IntType boundType(const QByteArray& parameterTypes, int index)
{
    const char type = index < parameterTypes.size() ? parameterTypes.at(index) : '-';
    return type == 'i' ? IntType::Int : type == 's' ? IntType::SmallInt : IntType::None;
}

bool isIntLiteral(const QString& number)
{
    if (number.isEmpty() || number.size() > 10)
        return false;
    for (const QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return number.toLongLong() <= std::numeric_limits<qint32>::max();
}

Ex checkedAs(Ex e, IntType type, bool value)
{
    e.sql = QStringLiteral("tsql_convert('%1', -1, -1, %2, NULL, '%3')")
                .arg(QLatin1String(intTypeName(type)), e.sql,
                     !value              ? QStringLiteral("result")
                         : e.decimalLiteral ? QStringLiteral("numeric")
                                            : QString());
    e.integer = type;
    e.number = true;
    e.numberLiteral = false;
    e.decimalLiteral = false;
    e.nullLiteral = false;
    e.text = false;
    e.column = false;
    e.money = false;
    e.columnKey.clear();
    e.name.clear();
    return e;
}

IntType commonInteger(const QVector<Ex>& values)
{
    IntType type = IntType::None;
    for (const Ex& v : values) {
        if (v.nullLiteral)
            continue;
        if (v.integer == IntType::None)
            return IntType::None;
        type = wider(type, v.integer);
    }
    return type;
}

bool anyParameterTyped(const QVector<Ex>& values)
{
    return std::any_of(values.begin(), values.end(), [](const Ex& v) { return v.parameterTyped; });
}

bool commonMoney(const QVector<Ex>& values)
{
    return std::any_of(values.begin(), values.end(), [](const Ex& v) { return v.money; })
        && std::all_of(values.begin(), values.end(),
                       [](const Ex& v) { return v.money || v.nullLiteral || v.integer != IntType::None; });
}

} // namespace translator

} // namespace db
