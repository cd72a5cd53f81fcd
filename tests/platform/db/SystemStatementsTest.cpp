// Every statement text the system sends must translate for the embedded
// database and give SQLite text that SQLite itself accepts.
#include "DbTestSupport.h"

#include "hospital/db/HospitalDatabase.h"

namespace {

TEST(SystemStatements, EveryTextTranslatesAndPrepares)
{
    const auto statements = dbtest::systemStatements();
    // A fixed count, so any change in the number of system statements shows up here.
    ASSERT_EQ(statements.size(), 256);
    auto connection = dbtest::openMemory();
    hospital::createSchema(*connection);
    for (const auto& s : statements) {
        SCOPED_TRACE(s.number.toStdString() + ": " + s.text.toStdString());
        db::Translation t;
        try {
            t = connection->translate(s.text);
        } catch (const vb::AppError& e) {
            ADD_FAILURE() << e.description().toStdString();
            continue;
        }
        // Every '?' in the text counts, so each one must become exactly one bound parameter in the
        // translation.
        EXPECT_EQ(t.parameterCount, s.text.count(QLatin1Char('?')));
        // A procedure call translates to a name only, with no SQLite text to prepare.
        if (t.kind == db::Translation::Kind::Procedure) {
            EXPECT_FALSE(t.procedureName.isEmpty());
            continue;
        }
        try {
            // EXPLAIN makes SQLite compile the translated text without carrying it out, with one
            // null value bound per parameter.
            connection->sqlite(QStringLiteral("EXPLAIN ") + t.sqlite, QVariantList(t.parameterCount));
        } catch (const vb::AppError& e) {
            ADD_FAILURE() << e.description().toStdString() << "\n" << t.sqlite.toStdString();
        }
    }
}

} // namespace
