#pragma once
// Fuzzing the embedded database's T-SQL translator and SQLite functions: the
// statement texts the program sends, mutated, run with hostile bound values
// on the demo hospital. A run fails on anything but a clean outcome: a
// crash, an exception that is not the server error, a statement that takes
// more than a second of the processor's time, or SQLite text in which the
// translation opened a comment.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <random>

namespace db {
class SqliteConnection;
}

namespace fuzz {

// Every statement text the program sends: the statement data file of the
// data-layer tests, and the string literals in the sources that read as SQL.
QStringList seedStatements(const QString& sourceRoot);

// Bound values a form could pass: empty, huge, accented, wildcards, numbers
// at the limits, dates outside any range, NULL.
QVariantList hostileValues(std::mt19937_64& random, int count);

// Changes a statement the way an attacker or a careless typist would: typed
// characters and keywords, cut and repeated spans, deep nesting, extreme
// numbers, texts spliced from another statement.
class Mutator {
public:
    Mutator(QStringList seeds, std::uint64_t seed);
    QString next();
    std::mt19937_64& random() { return random_; }

private:
    QString mutate(QString text);
    QString mutateCharacters(QString text);
    QStringList seeds_;
    std::mt19937_64 random_;
};

struct Outcome {
    enum class End { Ran, ServerError, Untranslatable };
    End end = End::Ran;
    bool failed = false; // anything but a clean outcome, slowness aside
    QString reason;      // why it failed
    double seconds = 0; // of the processor, in the thread that ran it
    bool slow() const { return seconds > kSlowSeconds; }
    static constexpr double kSlowSeconds = 1.0;
};

// The demo hospital in memory; each statement runs in a transaction that is
// rolled back, so that every run starts from the same rows.
class Exerciser {
public:
    Exerciser();
    ~Exerciser();
    Outcome run(const QString& statement, const QVariantList& params);
    // The number of '?' the statement takes, or -1 when it does not translate.
    int parameterCount(const QString& statement);

private:
    std::unique_ptr<db::SqliteConnection> connection_;
};

// SQLite text that holds "--" or "/*" outside its quotes: a comment the
// translation opened.
bool opensComment(const QString& sqlite);

} // namespace fuzz
