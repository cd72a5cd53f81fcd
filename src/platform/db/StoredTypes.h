#pragma once
// The column types whose stored values tsql_store converts and checks, by
// the number a translation or a table's rule trigger passes it (a number
// costs less to read per row than a name).
#include <QString>
#include <iterator>

namespace db {

enum class StoredType {
    VarChar,
    Char,
    NVarChar,
    NChar,
    Money,
    SmallMoney,
    Float,
    Real,
    Bit,
    Decimal,
    Numeric,
    TinyInt,
    SmallInt,
    Int,
    BigInt,
    DateTime,
    SmallDateTime,
    Date,
};

inline constexpr const char* kStoredTypeNames[] = {
    "varchar", "char",   "nvarchar", "nchar", "money",   "smallmoney", "float",    "real",          "bit",
    "decimal", "numeric", "tinyint", "smallint", "int",  "bigint",     "datetime", "smalldatetime", "date"};

static_assert(std::size(kStoredTypeNames) == int(StoredType::Date) + 1);

// The type a declared name (lower case) is checked as; -1 for none.
inline int storedTypeCode(const QString& name)
{
    if (name == QLatin1String("integer"))
        return int(StoredType::Int);
    for (int i = 0; i < int(std::size(kStoredTypeNames)); ++i) {
        if (name == QLatin1String(kStoredTypeNames[i]))
            return i;
    }
    return -1;
}

inline bool isTextType(StoredType t)
{
    return t <= StoredType::NChar;
}

inline bool isDateType(StoredType t)
{
    return t >= StoredType::DateTime;
}

} // namespace db
