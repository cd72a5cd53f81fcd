#pragma once
// What the form-opening benchmarks share: the embedded connection noting the
// statements an opening sends and timing the data layer; their replay on raw
// SQLite as the program runs them; one opening as the main window makes it,
// timed until its first paint; medians.
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/ui/Form.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace bench {

// A statement as the program sent it: prepared once and kept (a statement of
// the program's own, through the connection's cache) or prepared for each
// call (a procedure's own SQLite), and run alone or inside the read
// transaction that held reads share.
struct Statement {
    QString sqlite;
    QVariantList params;
    bool preparedOnce = false;
    bool heldRead = false;
};

// The embedded connection, noting while asked every statement it runs,
// procedures' statements included, and timing always what its callers spend
// in it (the data layer's share of an opening).
class NotingConnection : public db::SqliteConnection {
public:
    using db::SqliteConnection::SqliteConnection;

    db::Recordset send(const QString& sql, const QVariantList& params) override
    {
        const Timed timed(*this);
        std::size_t at = noted.size();
        if (noting) {
            const db::Translation t = translate(sql, params);
            if (t.kind == db::Translation::Kind::Statement)
                noted.push_back({t.sqlite, params, true});
            else
                at = std::size_t(-1);
        }
        db::Recordset result = db::SqliteConnection::send(sql, params);
        markHeld(at);
        return result;
    }
    db::Recordset sqlite(const QString& sql, const QVariantList& params = {}) override
    {
        const Timed timed(*this);
        const std::size_t at = noted.size();
        if (noting)
            noted.push_back({sql, params, false});
        db::Recordset result = db::SqliteConnection::sqlite(sql, params);
        markHeld(at);
        return result;
    }
    db::Recordset sendProcedure(const QString& name, QList<db::Parameter>& params) override
    {
        const Timed timed(*this);
        return db::SqliteConnection::sendProcedure(name, params);
    }

    bool noting = false;
    std::vector<Statement> noted;
    // What SQLite itself ran while noting: the noted statements, each
    // statement of a procedure, the held reads' transaction and the statement
    // that locks every database for it, the procedures' savepoints.
    int sqliteRan = 0;
    qint64 layerNs = 0; // time spent in the calls above, nested calls once

private:
    // A read left open after it ran shares the held reads' transaction.
    void markHeld(std::size_t at)
    {
        if (noting && at < noted.size())
            noted[at].heldRead = !sqlite3_get_autocommit(handle()) && transactionDepth() == 0;
    }
    struct Timed {
        NotingConnection& c;
        QElapsedTimer clock;
        explicit Timed(NotingConnection& connection)
            : c(connection)
        {
            if (c.depth_++ == 0)
                clock.start();
        }
        ~Timed()
        {
            if (--c.depth_ == 0)
                c.layerNs += clock.nsecsElapsed();
        }
    };
    int depth_ = 0;
};

// Before the application object: the program's time zone and heap policy,
// and no screen unless one is asked for.
inline void settleWindowBench()
{
    vb::settleLocalTimeZone();
    vb::settleHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// An empty hospital database in `folder` on the noting connection, its clock
// fixed at 2024-12-31 10:00.
inline std::shared_ptr<NotingConnection> emptyHospital(const QString& folder)
{
    hospital::registerProcedures();
    auto c = std::make_shared<NotingConnection>(
        QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH;FixedTime=2024-12-31 10:00:00").arg(folder),
        db::SqliteConnection::OpenMode::Create);
    hospital::createSchema(*c);
    return c;
}

inline int countStatement(unsigned, void* count, void*, void*)
{
    ++*static_cast<int*>(count);
    return 0;
}

// The statements `open` sends, noted (and counted as SQLite runs them).
template <class Open>
std::vector<Statement> noteStatements(NotingConnection& connection, Open open)
{
    connection.noted.clear();
    connection.sqliteRan = 0;
    connection.noting = true;
    sqlite3_trace_v2(connection.handle(), SQLITE_TRACE_STMT, countStatement, &connection.sqliteRan);
    open();
    sqlite3_trace_v2(connection.handle(), 0, nullptr, nullptr);
    connection.noting = false;
    return std::move(connection.noted);
}

// The same files opened as plain SQLite, with the functions and collation
// their schema and statements name. They are opened through the files' own
// page layer (their pages carry checksums): a statement the replay writes
// with keeps them, so that the program still reads the files after it.
inline sqlite3* rawConnection(const QString& folder, db::SqliteConnection& context)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db::databaseUri(QDir(folder).filePath(QStringLiteral("Session.db")), false).constData(), &raw,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    db::registerTsqlFunctions(raw, &context);
    for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"}) {
        sqlite3_stmt* attach = nullptr;
        const QByteArray sql = QByteArray("ATTACH DATABASE ? AS ") + name;
        const QByteArray uri =
            db::databaseUri(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".db")), false);
        sqlite3_prepare_v2(raw, sql.constData(), -1, &attach, nullptr);
        sqlite3_bind_text(attach, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        sqlite3_step(attach);
        sqlite3_finalize(attach);
    }
    return raw;
}

inline void bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull())
        sqlite3_bind_null(stmt, index);
    else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Bool)
        sqlite3_bind_int64(stmt, index, value.toLongLong());
    else if (value.typeId() == QMetaType::Double)
        sqlite3_bind_double(stmt, index, value.toDouble());
    else
        sqlite3_bind_text16(stmt, index, value.toString().utf16(), -1, SQLITE_TRANSIENT);
}

inline void readRows(sqlite3_stmt* stmt)
{
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int col = 0; col < sqlite3_column_count(stmt); ++col)
            if (sqlite3_column_type(stmt, col) == SQLITE_TEXT)
                sqlite3_column_text16(stmt, col);
            else
                sqlite3_column_double(stmt, col);
}

// The statements of one opening run on raw SQLite as the program runs them:
// its own statements prepared once and kept, a procedure's prepared at each
// call, the held reads inside one read transaction that first locks every
// database in attachment order. Every value of every row is read.
class Replay {
public:
    Replay(sqlite3* raw, std::vector<Statement> statements)
        : raw_(raw)
        , statements_(std::move(statements))
    {
        QString lockAll = QStringLiteral("SELECT 1");
        for (const QString& name : db::TsqlTranslator::databases())
            lockAll += QStringLiteral(", (SELECT 1 FROM \"%1\".sqlite_master LIMIT 1)").arg(name);
        lockAll_ = prepare(lockAll);
        for (const Statement& s : statements_)
            kept_.push_back(s.preparedOnce ? prepare(s.sqlite) : nullptr);
    }
    ~Replay()
    {
        for (sqlite3_stmt* stmt : kept_)
            sqlite3_finalize(stmt);
        sqlite3_finalize(lockAll_);
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    std::size_t size() const { return statements_.size(); }

    // Prints each statement's time when `show` is set.
    void run(bool show = false)
    {
        bool held = false;
        for (std::size_t i = 0; i < statements_.size(); ++i) {
            const Statement& s = statements_[i];
            QElapsedTimer clock;
            clock.start();
            if (s.heldRead && !held) {
                sqlite3_exec(raw_, "BEGIN", nullptr, nullptr, nullptr);
                sqlite3_step(lockAll_);
                sqlite3_reset(lockAll_);
                held = true;
            } else if (!s.heldRead && held) {
                sqlite3_exec(raw_, "COMMIT", nullptr, nullptr, nullptr);
                held = false;
            }
            if (kept_[i])
                runKept(kept_[i], s.params);
            else
                runOnce(s);
            if (show)
                std::fprintf(stderr, "%8.0f us %s %s  %s\n", clock.nsecsElapsed() / 1e3,
                             s.preparedOnce ? "kept" : "once", s.heldRead ? "held" : "    ",
                             qPrintable(s.sqlite.left(140)));
        }
        if (held)
            sqlite3_exec(raw_, "COMMIT", nullptr, nullptr, nullptr);
    }

    // The time of one run, in microseconds.
    double timed()
    {
        QElapsedTimer clock;
        clock.start();
        run();
        return clock.nsecsElapsed() / 1e3;
    }

private:
    sqlite3_stmt* prepare(const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(raw_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
            != SQLITE_OK)
            std::fprintf(stderr, "replay: %s\n", sqlite3_errmsg(raw_));
        return stmt;
    }
    static void runKept(sqlite3_stmt* stmt, const QVariantList& params)
    {
        for (int i = 0; i < params.size() && i < sqlite3_bind_parameter_count(stmt); ++i)
            bind(stmt, i + 1, params[i]);
        readRows(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    // A procedure's text may hold several statements; the values go to them in turn.
    void runOnce(const Statement& s)
    {
        const QByteArray text = s.sqlite.toUtf8();
        const char* tail = text.constData();
        const char* end = tail + text.size();
        int used = 0;
        while (tail < end) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(raw_, tail, int(end - tail), &stmt, &tail) != SQLITE_OK) {
                std::fprintf(stderr, "replay: %s\n", sqlite3_errmsg(raw_));
                return;
            }
            if (!stmt)
                continue;
            const int count = sqlite3_bind_parameter_count(stmt);
            for (int i = 0; i < count && used + i < s.params.size(); ++i)
                bind(stmt, i + 1, s.params[used + i]);
            used += count;
            readRows(stmt);
            sqlite3_finalize(stmt);
        }
    }

    sqlite3* raw_;
    std::vector<Statement> statements_;
    std::vector<sqlite3_stmt*> kept_;
    sqlite3_stmt* lockAll_ = nullptr;
};

// One opening's times in microseconds.
struct Opening {
    double load = 0;   // the window built and Form_Load run (the look-ups among it)
    double shown = 0;  // shown, and what the event loop does next: layout, the first paint
    double layer = 0;  // of the whole, the time spent in the data layer
    double total() const { return load + shown; }
    double window() const { return total() - layer; }
};

// Counts the paints a window receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// One opening of `form` as the main window makes it: loaded (window built,
// Form_Load), shown, laid out and painted by the event loop; `check` then
// looks at what it shows, and the form is discarded. Its properties are set
// by the caller beforehand.
inline Opening openOnce(ui::Form& form, NotingConnection& connection, const std::function<void()>& check = {})
{
    Opening times;
    connection.layerNs = 0;
    QElapsedTimer clock;
    clock.start();
    form.load();
    times.load = clock.nsecsElapsed() / 1e3;
    PaintCounter painted;
    form.window()->installEventFilter(&painted);
    clock.restart();
    form.show();
    // The program's event loop lays the window out and paints it first.
    QCoreApplication::processEvents();
    times.shown = clock.nsecsElapsed() / 1e3;
    times.layer = connection.layerNs / 1e3;
    if (painted.paints == 0)
        std::fprintf(stderr, "the window was not painted\n");
    form.window()->removeEventFilter(&painted);
    if (check)
        check();
    form.discard();
    // As the program's event loop would between two openings: the window
    // goes, and what its building posted is handled. Left waiting, each
    // opening's leftovers would slow every later one.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return times;
}

inline double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

} // namespace bench
