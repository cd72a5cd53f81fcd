#include "support/ValuesFitColumns.h"

#include "platform/db/SqliteConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TsqlTranslator.h"

#include <QHash>
#include <QRegularExpression>
#include <exception>

namespace testsupport {

namespace {

struct SizedColumn {
    QString name;
    QString type;
    int size = 0;
};

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The text columns of a table with a declared size, as the schema states them.
QVector<SizedColumn> sizedColumns(db::SqliteConnection& session, const QString& database, const QString& table)
{
    static const QRegularExpression sized(QStringLiteral(R"(^\s*(?:n?var)?char\s*\(\s*(\d+)\s*\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    QVector<SizedColumn> out;
    db::Recordset info = session.sqlite(QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(database), quoted(table)));
    for (; !info.eof(); info.moveNext()) {
        const QString type = info.field(QStringLiteral("type")).toString();
        const QRegularExpressionMatch m = sized.match(type);
        if (m.hasMatch())
            out.push_back({info.field(QStringLiteral("name")).toString(), type.simplified(), m.captured(1).toInt()});
    }
    return out;
}

} // namespace

QStringList valuesLongerThanTheirColumns(db::Connection& connection)
{
    auto* embedded = dynamic_cast<db::SqliteConnection*>(&connection);
    if (!embedded)
        return {};
    db::SqliteConnection& session = *embedded;
    QStringList found;
    try {
        for (const QString& database : db::TsqlTranslator::databases()) {
            db::Recordset tables = session.sqlite(
                QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                    .arg(quoted(database)));
            QStringList names;
            for (; !tables.eof(); tables.moveNext())
                names << tables.field(0).toString();
            for (const QString& table : names) {
                for (const SizedColumn& c : sizedColumns(session, database, table)) {
                    db::Recordset longer = session.sqlite(
                        QStringLiteral("SELECT %1, length(%1) FROM %2.%3 WHERE length(%1) > ? LIMIT 1")
                            .arg(quoted(c.name), quoted(database), quoted(table)),
                        {c.size});
                    if (!longer.eof())
                        found << QStringLiteral("%1.%2.%3 %4: '%5' (%6)")
                                     .arg(database, table, c.name, c.type, longer.field(0).toString(),
                                          longer.field(1).toString());
                }
            }
        }
    } catch (const std::exception& e) {
        found << QStringLiteral("(the database could not be read: %1)").arg(QString::fromUtf8(e.what()));
    }
    return found;
}

} // namespace testsupport
