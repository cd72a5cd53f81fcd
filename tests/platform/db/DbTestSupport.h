#pragma once
// Shared helpers of the data-layer tests: an in-memory embedded connection
// with a fixed clock and workstation id, the statement data file, and a check
// that a call fails with a given server error.
#include "platform/db/SqliteConnection.h"
#include "platform/vb/AppError.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace dbtest {

inline constexpr const char* kFixedTime = "2024-07-03 10:15:00";

inline std::unique_ptr<db::SqliteConnection> openMemory(const QString& extra = {})
{
    return std::make_unique<db::SqliteConnection>(
        QStringLiteral("Provider=SQLite;Data Source=:memory:;HostID=WS07;FixedTime=%1%2")
            .arg(QLatin1String(kFixedTime), extra));
}

inline QString sourceDir()
{
    const QString dir = qEnvironmentVariable("TOLBRANE_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(".") : dir;
}

struct NumberedStatement {
    QString number; // "T21"
    QString text;
};

// tests/platform/db/data/system_statements.sql: "-- Tn" lines, each followed
// by the statement text on one line, blanks kept.
inline QVector<NumberedStatement> systemStatements()
{
    QFile file(sourceDir() + QStringLiteral("/tests/platform/db/data/system_statements.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression marker(QStringLiteral("^-- (T\\d+)$"));
    QVector<NumberedStatement> out;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const auto m = marker.match(lines.at(i));
        if (m.hasMatch())
            out.push_back({m.captured(1), lines.at(++i)});
    }
    return out;
}

// Writes SQLite text as another program might have written the file, the
// connection's column rules left out: to see how odd stored values read.
inline void writeAroundRules(db::SqliteConnection& c, const QString& sqlite)
{
    char* message = nullptr;
    if (sqlite3_exec(c.handle(), sqlite.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
        ADD_FAILURE() << (message ? message : "failed");
    sqlite3_free(message);
}

// The AppError a callable raises; fails the test when none comes.
template <typename F>
vb::AppError errorOf(F&& f)
{
    try {
        f();
    } catch (const vb::AppError& e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    return vb::AppError(0, QString());
}

} // namespace dbtest
