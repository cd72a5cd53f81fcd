// Every column of every table of the hospital's schema refuses what the
// hospital's server refuses: a text one character past its width, a text
// that is no number or date in a number's or a date's column, NULL in a
// column of the table's key. Sent as the program sends its writes (T-SQL,
// bound values), by UPDATE and by INSERT; the refused statement changes and
// adds nothing.
#include "support/HospitalDb.h"

#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/vb/AppError.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

struct Column {
    QString name;
    QString type; // lower case, without its size
    int width = -1;
    bool key = false;
};

Column columnOf(const QVector<QVariant>& info)
{
    Column c;
    c.name = info.at(1).toString();
    const QString declared = info.at(2).toString().toLower();
    c.type = declared.section(QLatin1Char('('), 0, 0).trimmed();
    if (declared.contains(QLatin1Char('(')))
        c.width = declared.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(','), 0, 0)
                      .toInt();
    c.key = info.at(5).toInt() > 0;
    return c;
}

bool isText(const Column& c)
{
    return c.type.endsWith(QLatin1String("char"));
}

// A value the column holds.
QVariant fittingValue(const Column& c)
{
    if (isText(c))
        return QString(qMin(c.width, 3), QLatin1Char('a'));
    if (c.type.contains(QLatin1String("date")))
        return QStringLiteral("2024-07-01 00:00:00");
    if (c.type == QLatin1String("text") || c.type == QLatin1String("blob"))
        return QVariant();
    return 1;
}

// What the column refuses, and the server's number for it; none for a text
// or picture without a width, or a key SQLite numbers itself.
struct Refused {
    QVariant value;
    long number = 0;
};
Refused refused(const Column& c)
{
    if (isText(c) && c.width > 0)
        return {QString(c.width + 1, QLatin1Char('x')), 8152};
    const QString word = QStringLiteral("abc");
    if (c.type == QLatin1String("integer") && c.key)
        return {};
    if (c.type == QLatin1String("int") || c.type == QLatin1String("integer") || c.type == QLatin1String("smallint")
        || c.type == QLatin1String("tinyint") || c.type == QLatin1String("bit"))
        return {word, 245};
    if (c.type == QLatin1String("float") || c.type == QLatin1String("real"))
        return {word, 8114};
    if (c.type.endsWith(QLatin1String("money")))
        return {word, 235};
    if (c.type.contains(QLatin1String("date")))
        return {word, 241};
    return {};
}

long errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::AppError& e) {
        return e.number();
    }
    return 0;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

TEST(ColumnSweep, EveryColumnRefusesAValueOnePastItsWidthOrOfTheWrongTypeAndNothingIsStored)
{
    const HospitalDb h(true);
    int checked = 0;
    QStringList widths;
    for (const QString& database : db::TsqlTranslator::databases()) {
        QStringList tables;
        const db::Recordset names = h.sql(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                                         "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                                              .arg(quoted(database)));
        for (const auto& row : names.rows())
            tables << row.at(0).toString();
        for (const QString& table : tables) {
            SCOPED_TRACE((database + QLatin1Char('.') + table).toStdString());
            QVector<Column> columns;
            const db::Recordset info =
                h.sql(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(database), quoted(table)));
            for (const auto& row : info.rows())
                columns << columnOf(row);
            // One row of values each column holds, written around the translator.
            QStringList names, marks;
            QVariantList values;
            for (const Column& c : std::as_const(columns)) {
                names << quoted(c.name);
                marks << QStringLiteral("?");
                values << fittingValue(c);
            }
            h.sql(QStringLiteral("DELETE FROM %1.%2").arg(quoted(database), quoted(table)));
            h.sql(QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                      .arg(quoted(database), quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                  values);
            const QString tsqlTable = database + QStringLiteral("..") + table;
            const auto stored = [&] {
                return h.sql(QStringLiteral("SELECT * FROM %1.%2").arg(quoted(database), quoted(table))).rows();
            };
            const auto before = stored();
            for (const Column& c : std::as_const(columns)) {
                const Refused bad = refused(c);
                if (bad.number == 0)
                    continue;
                SCOPED_TRACE((c.name + QLatin1Char(' ') + c.type).toStdString());
                EXPECT_EQ(errorNumberOf([&] {
                              h.execute(QStringLiteral("update %1 set [%2] = ?").arg(tsqlTable, c.name), {bad.value});
                          }),
                          bad.number);
                EXPECT_EQ(errorNumberOf([&] {
                              h.execute(QStringLiteral("insert into %1 ([%2]) values (?)").arg(tsqlTable, c.name),
                                        {bad.value});
                          }),
                          bad.number);
                ++checked;
            }
            EXPECT_EQ(stored(), before);
            // A text as long as its column is stored whole.
            for (const Column& c : std::as_const(columns)) {
                if (!isText(c) || c.width <= 0)
                    continue;
                const QString full(c.width, QLatin1Char('w'));
                h.execute(QStringLiteral("update %1 set [%2] = ?").arg(tsqlTable, c.name), {full});
                if (h.scalar(QStringLiteral("SELECT %1 FROM %2.%3").arg(quoted(c.name), quoted(database), quoted(table)))
                        .toString()
                    != full)
                    widths << table + QLatin1Char('.') + c.name;
            }
        }
    }
    EXPECT_EQ(widths, QStringList());
    EXPECT_GT(checked, 300); // every table's columns, not a few
}

// Every table's rows, and the names of its columns, read around the translator.
QStringList tablesOf(const HospitalDb& h, const QString& database)
{
    QStringList tables;
    const db::Recordset names = h.sql(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                                     "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                                          .arg(quoted(database)));
    for (const auto& row : names.rows())
        tables << row.at(0).toString();
    return tables;
}

// A key's column takes no NULL, inserted with every other column filled or
// set on a stored row: the server's 515. A key of one INTEGER column is the
// row's own number, which SQLite gives a row written without it.
TEST(ColumnSweep, EveryColumnOfATablesKeyRefusesNull)
{
    const HospitalDb h(true);
    QStringList keys;
    for (const QString& database : db::TsqlTranslator::databases()) {
        for (const QString& table : tablesOf(h, database)) {
            SCOPED_TRACE((database + QLatin1Char('.') + table).toStdString());
            QVector<Column> columns;
            const db::Recordset info =
                h.sql(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(database), quoted(table)));
            for (const auto& row : info.rows())
                columns << columnOf(row);
            const auto isKey = [&](const Column& c) {
                return c.key && !(c.type == QLatin1String("integer") && std::count_if(columns.begin(), columns.end(),
                                                                              [](const Column& k) { return k.key; }) == 1);
            };
            QStringList names, marks;
            QVariantList values;
            for (const Column& c : std::as_const(columns)) {
                names << QLatin1Char('[') + c.name + QLatin1Char(']');
                marks << QStringLiteral("?");
                values << fittingValue(c);
            }
            const QString tsqlTable = database + QStringLiteral("..") + table;
            // The row each column holds, written around the translator: an
            // identity key takes no value from a statement.
            h.sql(QStringLiteral("DELETE FROM %1.%2").arg(quoted(database), quoted(table)));
            h.sql(QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                      .arg(quoted(database), quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                  values);
            const auto stored = [&] {
                return h.sql(QStringLiteral("SELECT * FROM %1.%2").arg(quoted(database), quoted(table))).rows();
            };
            const auto before = stored();
            for (int i = 0; i < columns.size(); ++i) {
                if (!isKey(columns.at(i)))
                    continue;
                SCOPED_TRACE(columns.at(i).name.toStdString());
                keys << table + QLatin1Char('.') + columns.at(i).name;
                QVariantList withoutKey = values;
                withoutKey[i] = QVariant();
                EXPECT_EQ(errorNumberOf([&] {
                              h.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                                            .arg(tsqlTable, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                        withoutKey);
                          }),
                          515);
                EXPECT_EQ(errorNumberOf([&] {
                              h.execute(QStringLiteral("update %1 set [%2] = null").arg(tsqlTable, columns.at(i).name));
                          }),
                          515);
            }
            EXPECT_EQ(stored(), before);
        }
    }
    EXPECT_TRUE(keys.contains(QStringLiteral("tbPharmaSwitch.IDKey"))) << keys.join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(keys.size(), 40); // every table's keys, not a few
}

// A key that is the row's own number (one INTEGER column) takes no value
// from a statement where the table numbers its rows itself (AUTOINCREMENT,
// the server's IDENTITY: 544, and 8102 to change it), and no NULL where it
// does not (515); the program's own writes leave it out and get a number.
TEST(ColumnSweep, EveryRowNumberKeyIsRefusedAValueOrNullAsTheServerRefusesIt)
{
    const HospitalDb h(true);
    QStringList identities, numbered;
    for (const QString& database : db::TsqlTranslator::databases()) {
        for (const QString& table : tablesOf(h, database)) {
            QVector<Column> columns;
            const db::Recordset info =
                h.sql(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(database), quoted(table)));
            for (const auto& row : info.rows())
                columns << columnOf(row);
            const auto keyCount = std::count_if(columns.begin(), columns.end(), [](const Column& c) { return c.key; });
            const auto key = std::find_if(columns.begin(), columns.end(), [](const Column& c) { return c.key; });
            if (keyCount != 1 || key->type != QLatin1String("integer"))
                continue;
            SCOPED_TRACE((database + QLatin1Char('.') + table + QLatin1Char('.') + key->name).toStdString());
            const bool identity = h.scalar(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE name = ?")
                                               .arg(quoted(database)),
                                           {table})
                                      .toString()
                                      .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
            (identity ? identities : numbered) << table + QLatin1Char('.') + key->name;
            const QString tsqlTable = database + QStringLiteral("..") + table;
            QStringList others, marks;
            QVariantList values;
            for (const Column& c : std::as_const(columns)) {
                if (c.key)
                    continue;
                others << QLatin1Char('[') + c.name + QLatin1Char(']');
                marks << QStringLiteral("?");
                values << fittingValue(c);
            }
            h.sql(QStringLiteral("DELETE FROM %1.%2").arg(quoted(database), quoted(table)));
            // As the program writes a row: without its number.
            h.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(tsqlTable, others.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                      values);
            const auto stored = [&] {
                return h.sql(QStringLiteral("SELECT * FROM %1.%2").arg(quoted(database), quoted(table))).rows();
            };
            const auto before = stored();
            ASSERT_EQ(before.size(), 1);
            const QString insertKey = QStringLiteral("insert into %1 ([%2], %3) values (?, %4)")
                                          .arg(tsqlTable, key->name, others.join(QLatin1Char(',')),
                                               marks.join(QLatin1Char(',')));
            const QString updateKey = QStringLiteral("update %1 set [%2] = ?").arg(tsqlTable, key->name);
            for (const QVariant& given : {QVariant(), QVariant(5000)}) {
                if (!identity && given.isValid())
                    continue; // a value the server's key takes as well
                SCOPED_TRACE(given.isValid() ? "a value" : "NULL");
                EXPECT_EQ(errorNumberOf([&] { h.execute(insertKey, QVariantList{given} + values); }),
                          identity ? 544 : 515);
                EXPECT_EQ(errorNumberOf([&] { h.execute(updateKey, {given}); }), identity ? 8102 : 515);
            }
            EXPECT_EQ(stored(), before);
        }
    }
    EXPECT_TRUE(identities.contains(QStringLiteral("tbPharmaCashPrint.PrintID")))
        << identities.join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(identities.size() + numbered.size(), 10) << "every table's row number, not a few";
}

} // namespace
