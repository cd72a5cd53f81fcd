// A field read straight from a recordset follows the same rules as the field
// read through its QVariant: the same value, or the same error, for every
// kind of cell a list can hold.
#include "core/FieldValues.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/AppError.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The outcome of a read: its value as text, or the error it raised.
template <typename Read>
QString outcome(Read read)
{
    try {
        return QVariant(read()).toString();
    } catch (const vb::AppError& e) {
        return QStringLiteral("error %1").arg(e.number());
    }
}

void expectSameRules(const db::Recordset& rs)
{
    using namespace core::field;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        const std::string at = rs.fieldName(c).toStdString();
        const QString name = rs.fieldName(c);
        const struct {
            const char* rule;
            std::function<QString()> straight;
            std::function<QString()> throughVariant;
        } reads[] = {
            {"toText", [&] { return outcome([&] { return toText(rs, c); }); },
             [&] { return outcome([&] { return toText(rs.field(c)); }); }},
            {"textOr", [&] { return outcome([&] { return textOr(rs, name, QStringLiteral("none")); }); },
             [&] { return outcome([&] { return textOr(rs.field(c), QStringLiteral("none")); }); }},
            {"toDouble", [&] { return outcome([&] { return toDouble(rs, name); }); },
             [&] { return outcome([&] { return toDouble(rs.field(c)); }); }},
            {"doubleOr", [&] { return outcome([&] { return doubleOr(rs, c, -7); }); },
             [&] { return outcome([&] { return doubleOr(rs.field(c), -7); }); }},
            {"toBoolean", [&] { return outcome([&] { return toBoolean(rs, c); }); },
             [&] { return outcome([&] { return toBoolean(rs.field(c)); }); }},
            {"booleanOr", [&] { return outcome([&] { return booleanOr(rs, name, true); }); },
             [&] { return outcome([&] { return booleanOr(rs.field(c), true); }); }},
        };
        for (const auto& read : reads)
            EXPECT_EQ(read.straight(), read.throughVariant()) << read.rule << " of " << at;
    }
}

TEST(FieldValues, ReadStraightFromARecordsetAsThroughItsValue)
{
    db::SqliteConnection connection(QStringLiteral("Provider=SQLite;Data Source=:memory:;HostID=TEST"));
    db::Recordset rs = connection.execute(QStringLiteral(
        "Select 'Paracetamol' AS Name, ' 12.5 ' AS NumericText, 'True' AS Word, 'abc' AS Word2, '' AS Empty,"
        " N'Ñandú' AS Accented, NULL AS Nothing, 42 AS Whole, 0 AS Zero, 2.75 AS Real,"
        " '2024-07-03 10:15:00' AS Stamp, getdate() AS Now, ? AS Bytes"),
        {QByteArray("\x00\xff", 2)});
    ASSERT_EQ(rs.recordCount(), 1);
    expectSameRules(rs);
    // The same values made whole, as another backend hands them.
    const db::Recordset whole(rs.columns(), rs.rows());
    expectSameRules(whole);
    // No current row, or no such field: the errors field() raises.
    rs.moveNext();
    EXPECT_EQ(outcome([&] { return core::field::textOr(rs, 0); }),
              outcome([&] { return core::field::textOr(rs.field(0)); }));
    rs.moveFirst();
    EXPECT_EQ(outcome([&] { return core::field::doubleOr(rs, QStringLiteral("Missing")); }),
              outcome([&] { return core::field::doubleOr(rs.field(QStringLiteral("Missing"))); }));
}

} // namespace
