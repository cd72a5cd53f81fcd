#include "platform/db/SqliteInspection.h"

#include "platform/vb/AppError.h"

#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db {

namespace {

// A prepared statement, finalized when it goes.
class Prepared {
public:
    // offset and end_ are byte positions in the UTF-8 text; end_ is just past the prepared
    // statement, or the text's end when SQLite gives no tail.
    Prepared(sqlite3* db, const QByteArray& text, int offset)
    {
        const char* tail = nullptr;
        rc_ = sqlite3_prepare_v2(db, text.constData() + offset, int(text.size() - offset), &stmt_, &tail);
        end_ = tail ? int(tail - text.constData()) : int(text.size());
        // The message is copied now because sqlite3_errmsg reports the connection's latest call,
        // which later calls replace.
        if (rc_ != SQLITE_OK)
            error_ = QString::fromUtf8(sqlite3_errmsg(db));
    }
    ~Prepared() { sqlite3_finalize(stmt_); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    // The thrown error carries SQLite's result code and the message followed by the statement
    // text.
    void raiseOnError(const QByteArray& text) const
    {
        if (rc_ != SQLITE_OK)
            throw vb::AppError(rc_, QStringLiteral("%1: %2").arg(error_, QString::fromUtf8(text)));
    }
    sqlite3_stmt* stmt() const { return stmt_; } // null for blanks or a comment
    int end() const { return end_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
    int end_ = 0;
    QString error_;
};

// Prepares each statement of the text in turn and calls f(its text, it).
template <class F>
void eachStatement(sqlite3* db, const QString& sqliteText, F f)
{
    // Offsets are in bytes of this UTF-8 copy, so every mid() here counts bytes, not QString
    // characters.
    const QByteArray text = sqliteText.toUtf8();
    int offset = 0;
    while (offset < text.size()) {
        // Each Prepared is finalized at the end of its iteration, so the statement handed to f is
        // valid only during that call.
        const Prepared prepared(db, text, offset);
        prepared.raiseOnError(text.mid(offset));
        if (prepared.stmt())
            f(text.mid(offset, prepared.end() - offset), prepared.stmt());
        // Stops when SQLite consumed nothing, which would otherwise loop forever on the same
        // offset.
        if (prepared.end() <= offset)
            break;
        offset = prepared.end();
    }
}

// Collects what the authorizer is told while a statement is prepared.
struct Collector {
    // Kept without duplicates by add(); it is reset for each statement by touchedColumns.
    QVector<TouchedColumn> touched;
    // The authorizer names only the table of an INSERT, never its columns, so these hold it until
    // touchedColumns finds the columns.
    QString insertDatabase;
    QString insertTable;

    void add(TouchedColumn column)
    {
        if (!touched.contains(column))
            touched << std::move(column);
    }
};

QString text(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// a3 is the table and a4 the column for reads and updates. It always returns SQLITE_OK, so it only
// records and never refuses a statement.
int authorize(void* data, int action, const char* a3, const char* a4, const char* database, const char* inner)
{
    auto& c = *static_cast<Collector*>(data);
    if (inner) // inside a view or a trigger: the view or table named is what counts
        return SQLITE_OK;
    switch (action) {
    case SQLITE_READ: c.add({text(database), text(a3), text(a4), false}); break;
    case SQLITE_UPDATE: c.add({text(database), text(a3), text(a4), true}); break;
    // A delete names no column: the empty column stands for whole rows.
    case SQLITE_DELETE: c.add({text(database), text(a3), QString(), true}); break;
    case SQLITE_INSERT:
        c.insertDatabase = text(database);
        c.insertTable = text(a3);
        break;
    default: break;
    }
    return SQLITE_OK;
}

// An SQL name as written: "quoted" or bare.
const QString kName = QStringLiteral(R"re((?:"((?:[^"]|"")+)"|\[([^\]]+)\]|([A-Za-z_#][\w$#]*)))re");

// Each kName occurrence adds three capture groups (double-quoted, bracketed, bare); this returns
// whichever of the three starting at first matched, with doubled quotes undone, or an empty
// string.
QString nameOf(const QRegularExpressionMatch& m, int first)
{
    for (int i = first; i < first + 3; ++i)
        if (m.capturedStart(i) >= 0)
            return m.captured(i).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return {};
}

// The column list of an INSERT statement ("INSERT INTO t (a, b) ..."); empty
// when it has none.
QStringList insertColumns(const QString& statement)
{
    // Group 1 starts the first name (a database or the table), group 4 the optional second; the
    // match ends just past the '(' that opens the list.
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*(?:REPLACE|INSERT(?:\s+OR\s+\w+)?)\s+INTO\s+%1(?:\s*\.\s*%1)?(?:\s+AS\s+%1)?\s*\()")
            .arg(kName),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(statement);
    if (!m.hasMatch())
        return {};
    const int close = statement.indexOf(QLatin1Char(')'), m.capturedEnd());
    const QString list = statement.mid(m.capturedEnd(), close - m.capturedEnd()).trimmed();
    // "INSERT INTO t (SELECT ...)" holds no column list.
    if (list.startsWith(QLatin1String("select"), Qt::CaseInsensitive) || list.startsWith(QLatin1Char('(')))
        return {};
    static const QRegularExpression one(QStringLiteral("^\\s*%1\\s*$").arg(kName));
    QStringList out;
    // Items that are not a single name are dropped rather than reported.
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QRegularExpressionMatch n = one.match(item);
        if (n.hasMatch())
            out << nameOf(n, 1);
    }
    return out;
}

QStringList tableColumns(SqliteConnection& connection, const QString& database, const QString& table)
{
    QStringList out;
    const Recordset rs = connection.sqlite(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, database});
    for (const auto& row : rs.rows())
        out << row.value(0).toString();
    return out;
}

struct TableRef {
    QString database;
    QString table;
};

// The names under which the text's tables appear in a plan: each table of an
// attached database, and the alias it is given ("Inventory"."tbInvStockCard" s).
QMultiHash<QString, TableRef> planNames(const QString& statement, const QVector<TouchedColumn>& touched)
{
    // Keys are lowercased: the bare table name and "database.table". Two databases with the same
    // table name give two entries under one key.
    QMultiHash<QString, TableRef> names;
    QSet<QString> seen;
    for (const TouchedColumn& t : touched) {
        const QString key = t.database.toLower() + QLatin1Char('.') + t.table.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        names.insert(t.table.toLower(), {t.database, t.table});
        names.insert(key, {t.database, t.table}); // a table named with its database and no alias
    }
    static const QRegularExpression reference(
        QStringLiteral(R"(%1\s*\.\s*%1(?:\s+(?:AS\s+)?%1)?)").arg(kName), QRegularExpression::CaseInsensitiveOption);
    // Groups 1–3 are the database, 4–6 the table and 7–9 the optional alias.
    for (auto it = reference.globalMatch(statement); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString alias = nameOf(m, 7);
        if (alias.isEmpty())
            continue;
        const QByteArray word = alias.toUtf8();
        // Only a bare alias (groups 7 and 8 unmatched) can be a keyword; a quoted or bracketed one
        // is always a name.
        if (m.capturedStart(7) < 0 && m.capturedStart(8) < 0 && sqlite3_keyword_check(word.constData(), word.size()))
            continue; // "t.x WHERE": a keyword, not an alias
        const QString database = nameOf(m, 1);
        const QString table = nameOf(m, 4);
        // Keeps only references to tables the authorizer saw. In "s.qty AS q", s is taken as a
        // database and qty as a table; "s.qty" is not among them, so q is dropped.
        if (seen.contains(database.toLower() + QLatin1Char('.') + table.toLower()))
            names.insert(alias.toLower(), {database, table});
    }
    return names;
}

PlanStep planStep(const QString& detail, const QMultiHash<QString, TableRef>& names)
{
    // Group 2 is the name SQLite shows for the step: a table, an alias or a subquery's label.
    static const QRegularExpression step(QStringLiteral(R"(^(SCAN|SEARCH) (\S+)(.*)$)"));
    PlanStep out;
    out.detail = detail;
    const QRegularExpressionMatch m = step.match(detail);
    if (!m.hasMatch())
        return out;
    const QList<TableRef> refs = names.values(m.captured(2).toLower());
    if (refs.isEmpty())
        return out; // a subquery, a common table expression, a constant row
    // QMultiHash::values lists the most recent insertion first, so last() is the earliest.
    out.database = refs.last().database; // the first one written
    out.table = refs.last().table;
    const QString rest = m.captured(3);
    // "SCAN s" and "SEARCH t USING AUTOMATIC COVERING INDEX (a=?)" read the whole table; "SCAN s
    // USING COVERING INDEX ix" does not.
    out.readsWholeTable = (m.captured(1) == QLatin1String("SCAN") && !rest.contains(QLatin1String(" INDEX ")))
                          || rest.contains(QLatin1String("AUTOMATIC"));
    return out;
}

} // namespace

QVector<TouchedColumn> touchedColumns(SqliteConnection& connection, const QString& sqliteText)
{
    sqlite3* db = connection.handle();
    QVector<TouchedColumn> all;
    Collector c;
    // Clears the authorizer when the function leaves, also when raiseOnError throws.
    struct Authorizer {
        sqlite3* db;
        ~Authorizer() { sqlite3_set_authorizer(db, nullptr, nullptr); }
    } authorizer{db};
    sqlite3_set_authorizer(db, authorize, &c);
    eachStatement(db, sqliteText, [&](const QByteArray& statement, sqlite3_stmt*) {
        // By the time f runs, the statement is prepared, so c holds what the authorizer reported
        // for this statement alone.
        if (!c.insertTable.isEmpty()) {
            QStringList columns = insertColumns(QString::fromUtf8(statement));
            if (columns.isEmpty()) {
                sqlite3_set_authorizer(db, nullptr, nullptr);
                columns = tableColumns(connection, c.insertDatabase, c.insertTable);
                sqlite3_set_authorizer(db, authorize, &c);
            }
            for (const QString& column : columns)
                c.add({c.insertDatabase, c.insertTable, column, true});
        }
        for (const TouchedColumn& t : c.touched)
            if (!all.contains(t))
                all << t;
        // Reset, so one statement's INSERT target does not carry into the next.
        c = Collector();
    });
    return all;
}

QVector<PlanStep> queryPlan(SqliteConnection& connection, const QString& sqliteText)
{
    sqlite3* db = connection.handle();
    QVector<PlanStep> plan;
    QStringList statements;
    // Only the statement texts are kept here; each is then inspected on its own, after
    // eachStatement has finished.
    eachStatement(db, sqliteText, [&](const QByteArray& statement, sqlite3_stmt*) { statements << QString::fromUtf8(statement); });
    for (const QString& statement : statements) {
        const QMultiHash<QString, TableRef> names = planNames(statement, touchedColumns(connection, statement));
        const QByteArray explain = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + statement.toUtf8();
        const Prepared prepared(db, explain, 0);
        prepared.raiseOnError(explain);
        // Column 3 of an EXPLAIN QUERY PLAN row is the step's wording; steps keep SQLite's order.
        while (sqlite3_step(prepared.stmt()) == SQLITE_ROW)
            plan << planStep(text(reinterpret_cast<const char*>(sqlite3_column_text(prepared.stmt(), 3))), names);
    }
    return plan;
}

} // namespace db
