#include "support/SentStatements.h"

#include "hospital/components/ServerContract.h"
#include "platform/db/SqliteInspection.h"
#include "platform/db/TsqlTranslator.h"
#include "support/HospitalDb.h"
#include "support/ValuesFitColumns.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <exception>

namespace testsupport {

namespace {

// The six databases of a session copied page by page, their statistics
// dropped; null when the copy fails (a session in the middle of a write).
std::unique_ptr<db::SqliteConnection> withoutStatistics(db::SqliteConnection& session)
{
    auto copy = std::make_unique<db::SqliteConnection>(QStringLiteral("Provider=SQLite;Data Source=:memory:"),
                                                       db::SqliteConnection::OpenMode::Create);
    for (const QString& name : db::TsqlTranslator::databases()) {
        const QByteArray database = name.toUtf8();
        sqlite3_backup* backup = sqlite3_backup_init(copy->handle(), database.constData(), session.handle(),
                                                     database.constData());
        if (!backup)
            return nullptr;
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            return nullptr;
        for (const char* statistics : {"sqlite_stat1", "sqlite_stat4"})
            copy->sqlite(QStringLiteral("DROP TABLE IF EXISTS \"%1\".%2").arg(name, QLatin1String(statistics)));
    }
    return copy;
}

// The embedded schema without statistics, on which statements are prepared:
// SQLite plans every table as a large one. Copied from the first session
// audited (quicker than making the schema again), else made anew.
db::SqliteConnection& schemaOnly(db::Connection* session)
{
    static std::unique_ptr<db::SqliteConnection> copied;
    static std::unique_ptr<HospitalDb> made;
    if (copied)
        return *copied;
    if (made)
        return made->connection();
    if (auto* sqlite = dynamic_cast<db::SqliteConnection*>(session)) {
        copied = withoutStatistics(*sqlite);
        if (copied)
            return *copied;
    }
    made = std::make_unique<HospitalDb>(true);
    return made->connection();
}

bool isHospitalDatabase(const QString& database)
{
    return !db::TsqlTranslator::databaseName(database).isEmpty();
}

// The statement with every select-list star ("*", "b.*") read as NULL. A
// star reads whatever columns a table has: on the server it asks for none by
// name, so the columns it would read here are no part of the contract (the
// ones the program then reads from its rows by name are listed by hand).
QString withoutStars(const QString& tsql)
{
    static const QRegularExpression star(
        QStringLiteral(R"re((\bselect\s+(?:top\s+\d+\s+)?(?:distinct\s+)?|,\s*)(?:\w+\.)?\*(?=\s*(?:,|from\b)))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = tsql;
    return out.replace(star, QStringLiteral("\\1NULL"));
}

StatementFindings inspect(const QString& tsql, db::Connection* session)
{
    db::SqliteConnection& connection = schemaOnly(session);
    db::Translation translation;
    try {
        translation = connection.translate(tsql);
    } catch (const std::exception&) {
        return {};
    }
    if (translation.kind != db::Translation::Kind::Statement || translation.changesSchema)
        return {};
    const QString unstarred = withoutStars(tsql);
    StatementFindings findings;
    try {
        QSet<QString> seen;
        const QString columnsText = unstarred == tsql ? translation.sqlite : connection.translate(unstarred).sqlite;
        for (const db::TouchedColumn& touched : db::touchedColumns(connection, columnsText)) {
            if (!isHospitalDatabase(touched.database) || touched.table.startsWith(QLatin1String("sqlite_")))
                continue;
            const hospital::ContractTable* table = hospital::contractTable(touched.database, touched.table);
            QString missing;
            if (!table)
                missing = touched.database + QLatin1Char('.') + touched.table;
            else if (!touched.column.isEmpty() && !table->column(touched.column))
                missing = touched.database + QLatin1Char('.') + touched.table + QLatin1Char('.') + touched.column;
            if (!missing.isEmpty() && !seen.contains(missing)) {
                seen.insert(missing);
                findings.outsideContract << missing;
            }
        }
        for (const db::PlanStep& step : db::queryPlan(connection, translation.sqlite)) {
            if (!step.readsWholeTable)
                continue;
            const hospital::ContractTable* table = hospital::contractTable(step.database, step.table);
            if (table && table->growsWithHistory)
                findings.wholeTableReads << step.database + QLatin1Char('.') + step.table + QStringLiteral(": ")
                                                + step.detail;
        }
    } catch (const std::exception&) {
        return {};
    }
    findings.outsideContract.sort(Qt::CaseInsensitive);
    return findings;
}

bool isTransactionMark(const db::RecordedStatement& r)
{
    return !r.isCommand && r.params.isEmpty()
           && (r.sql == QLatin1String("BEGIN") || r.sql == QLatin1String("COMMIT") || r.sql == QLatin1String("ROLLBACK"));
}

// The statement texts recorded, procedure commands and transaction marks left out.
QStringList statementTexts(const db::RecordingConnection& recording)
{
    QStringList out;
    for (const db::RecordedStatement& r : recording.recorded())
        if (!r.isCommand && !isTransactionMark(r))
            out << r.sql;
    return out;
}

QString currentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QStringLiteral("%1.%2").arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()))
                : QStringLiteral("(no test)");
}

} // namespace

StatementFindings inspectStatement(const QString& tsql, db::Connection* session)
{
    static QHash<QString, StatementFindings> known;
    const auto it = known.constFind(tsql);
    if (it != known.constEnd())
        return *it;
    return *known.insert(tsql, inspect(tsql, session));
}

QString describeFindings(const QString& tsql, const StatementFindings& findings)
{
    QString text;
    if (!findings.outsideContract.isEmpty())
        text += QStringLiteral("touches what the server contract does not list "
                               "(hospital/components/ServerContractTables.cpp): %1\n")
                    .arg(findings.outsideContract.join(QStringLiteral(", ")));
    if (!findings.wholeTableReads.isEmpty())
        text += QStringLiteral("reads the whole of a table that grows with the hospital's history: %1\n")
                    .arg(findings.wholeTableReads.join(QStringLiteral("; ")));
    return text + QStringLiteral("  statement: ") + tsql.simplified();
}

void SentStatements::record(std::shared_ptr<db::Connection> session)
{
    if (recording_)
        earlier_ += statementTexts(*recording_);
    recording_ = std::make_shared<db::RecordingConnection>(std::move(session));
}

SentStatements::~SentStatements()
{
    QStringList sent = earlier_;
    if (recording_)
        sent += statementTexts(*recording_);
    sent.removeDuplicates();
    for (const QString& sql : sent) {
        const StatementFindings findings = inspectStatement(sql, recording_ ? &recording_->inner() : nullptr);
        if (!findings.clean())
            ADD_FAILURE() << currentTestName().toStdString() << " sent a statement that "
                          << describeFindings(sql, findings).toStdString();
    }
    if (recording_)
        for (const QString& longer : valuesLongerThanTheirColumns(recording_->inner()))
            ADD_FAILURE() << currentTestName().toStdString()
                          << " stored a value the server's column cannot hold: " << longer.toStdString();
}

} // namespace testsupport

