// Running one statement on the demo hospital and judging its outcome.
#include "StatementFuzzer.h"

#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/AppError.h"

#include <time.h>

namespace fuzz {

namespace {

double threadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

Exerciser::Exerciser()
{
    hospital::registerProcedures();
    connection_ = std::make_unique<db::SqliteConnection>(
        QStringLiteral("Provider=SQLite;Data Source=:memory:;HostID=FUZZ;FixedTime=2024-07-03 10:15:00"));
    hospital::createSchema(*connection_);
    hospital::loadDemoData(*connection_);
    // A statement stuck in SQLite stops here and counts as slow.
    connection_->setCommandTimeout(5);
}

Exerciser::~Exerciser() = default;

int Exerciser::parameterCount(const QString& statement)
{
    try {
        return connection_->translate(statement).parameterCount;
    } catch (const vb::AppError&) {
        return -1;
    }
}

Outcome Exerciser::run(const QString& statement, const QVariantList& params)
{
    Outcome outcome;
    // The processor's time this thread spends, not the clock's: a statement
    // is slow for its own work, never for a machine busy with other things.
    const double started = threadSeconds();
    try {
        const db::Translation t = connection_->translate(statement, params);
        if (t.kind == db::Translation::Kind::Statement && opensComment(t.sqlite)) {
            outcome.failed = true;
            outcome.reason = QStringLiteral("the translation opens a comment: ") + t.sqlite;
        }
    } catch (const vb::AppError&) {
        outcome.end = Outcome::End::Untranslatable;
    }
    try {
        connection_->beginTransaction();
        try {
            connection_->execute(statement, params);
        } catch (const vb::AppError&) {
            // The server's error: a clean outcome.
            if (outcome.end == Outcome::End::Ran)
                outcome.end = Outcome::End::ServerError;
        }
        connection_->rollback();
    } catch (const vb::AppError& e) {
        outcome.failed = true;
        outcome.reason = QStringLiteral("the connection could not roll back: ") + e.description();
    } catch (const std::exception& e) {
        outcome.failed = true;
        outcome.reason = QStringLiteral("an exception other than the server's error: ") + QString::fromUtf8(e.what());
    } catch (...) {
        outcome.failed = true;
        outcome.reason = QStringLiteral("an unknown exception");
    }
    outcome.seconds = threadSeconds() - started;
    return outcome;
}

bool opensComment(const QString& sqlite)
{
    QChar quote;
    for (qsizetype i = 0; i + 1 < sqlite.size(); ++i) {
        const QChar c = sqlite.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar(); // a doubled quote reopens at once on the next character
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        const QChar d = sqlite.at(i + 1);
        if ((c == QLatin1Char('-') && d == QLatin1Char('-')) || (c == QLatin1Char('/') && d == QLatin1Char('*')))
            return true;
    }
    return false;
}

} // namespace fuzz