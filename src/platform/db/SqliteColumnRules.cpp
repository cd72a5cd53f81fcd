#include "platform/db/SqliteColumnRules.h"

#include "platform/db/SqliteFunctionSupport.h"
#include "platform/db/TsqlLexer.h"
#include "platform/db/TsqlTranslator.h"

#include <cctype>
#include <cstring>
#include <sqlite3.h>

// The pre-update hook, which the system's SQLite is built with; its header
// declares it only where the build asks for it.
extern "C" {
void* sqlite3_preupdate_hook(sqlite3*,
                             void (*)(void*, sqlite3*, int, const char*, const char*, sqlite3_int64, sqlite3_int64),
                             void*);
int sqlite3_preupdate_old(sqlite3*, int, sqlite3_value**);
int sqlite3_preupdate_count(sqlite3*);
int sqlite3_preupdate_new(sqlite3*, int, sqlite3_value**);
}

namespace db {

namespace {

QVector<QStringList> query(sqlite3* db, const QString& sql)
{
    QVector<QStringList> out;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        out << row;
    }
    sqlite3_finalize(stmt);
    return out;
}

// The two values are the same (an UPDATE leaves a column as it was).
bool sameValue(sqlite3_value* a, sqlite3_value* b)
{
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b))
        return false;
    switch (type) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT: return sqlite3_value_double(a) == sqlite3_value_double(b);
    default: {
        const int n = sqlite3_value_bytes(a);
        return n == sqlite3_value_bytes(b)
            && (n == 0 || std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), size_t(n)) == 0);
    }
    }
}

} // namespace

ColumnRules::ColumnRules(sqlite3* db)
    : db_(db)
{
}

ColumnRules::~ColumnRules()
{
    if (watching_)
        sqlite3_preupdate_hook(db_, nullptr, nullptr);
}

// The hook is set only while watching: SQLite prepares every row's values
// for it while it is set, which a translated statement (the usual save)
// should not pay for.
void ColumnRules::watch(bool on)
{
    if (on && !known_)
        readColumns();
    if (on != watching_)
        sqlite3_preupdate_hook(db_, on ? &ColumnRules::onWrite : nullptr, on ? this : nullptr);
    watching_ = on;
}

QVector<ColumnRules::Unsettled> ColumnRules::takeUnsettled()
{
    QVector<Unsettled> out;
    out.swap(unsettled_);
    return out;
}

namespace {

// The statement's first word: past blanks and comments.
const char* firstWord(const char* sql)
{
    for (;;) {
        while (*sql == ' ' || *sql == '\n' || *sql == '\t' || *sql == '\r')
            ++sql;
        if (sql[0] == '-' && sql[1] == '-') {
            while (*sql && *sql != '\n')
                ++sql;
        } else if (sql[0] == '/' && sql[1] == '*') {
            const char* end = std::strstr(sql + 2, "*/");
            sql = end ? end + 2 : sql + std::strlen(sql);
        } else {
            return sql;
        }
    }
}

bool startsWith(const char* word, const char* keyword)
{
    const size_t n = std::strlen(keyword);
    return sqlite3_strnicmp(word, keyword, int(n)) == 0 && !std::isalnum(static_cast<unsigned char>(word[n]))
        && word[n] != '_';
}

} // namespace

bool ColumnRules::changesTables(const char* sql)
{
    sql = firstWord(sql);
    return startsWith(sql, "create") || startsWith(sql, "alter") || startsWith(sql, "drop");
}

// Only these store rows of a table (WITH leads one of them or a SELECT, which
// SQLite tells apart as read-only). VACUUM, ANALYZE, REINDEX and the pragmas
// store none, and VACUUM and some pragmas cannot run inside a transaction.
bool ColumnRules::writesRows(const char* sql)
{
    sql = firstWord(sql);
    return startsWith(sql, "insert") || startsWith(sql, "update") || startsWith(sql, "delete")
        || startsWith(sql, "replace") || startsWith(sql, "with");
}

QString ColumnRules::storeAgain(const Unsettled& u)
{
    return QStringLiteral("UPDATE %1.%2 SET %3 = tsql_store(%4, %5, %6, %3) WHERE rowid = ?")
        .arg(quoteName(u.database), quoteName(u.table), quoteName(u.column))
        .arg(u.code)
        .arg(u.length)
        .arg(u.scale);
}

// The type of every column of every table of the attached databases, as a
// value stored into it is checked (a text of any length, a picture, a type
// the server does not have, and the row number SQLite keeps are not).
void ColumnRules::readColumns()
{
    tables_.clear();
    for (const QString& database : TsqlTranslator::databases()) {
        for (const QStringList& name :
             query(db_, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite_%'")
                            .arg(quoteName(database)))) {
            Table t;
            t.database = database;
            t.table = name.at(0);
            bool any = false;
            for (const QStringList& info :
                 query(db_, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteName(database), quoteName(t.table)))) {
                Rule r;
                r.column = info.at(1);
                const QString declared = info.at(2).trimmed().toLower();
                const qsizetype open = declared.indexOf(QLatin1Char('('));
                const QString type = declared.left(open < 0 ? declared.size() : open).trimmed();
                if (open >= 0) {
                    const QStringList sizes =
                        declared.mid(open + 1).section(QLatin1Char(')'), 0, 0).split(QLatin1Char(','));
                    const QString length = sizes.value(0).trimmed();
                    r.length = length == QLatin1String("max") ? -2 : length.toInt();
                    if (sizes.size() > 1)
                        r.scale = sizes.at(1).trimmed().toInt();
                }
                r.code = storedTypeCode(type);
                const bool rowNumber = info.at(5).toInt() > 0 && type == QLatin1String("integer");
                if (rowNumber || (r.code >= 0 && isTextType(StoredType(r.code)) && (r.length <= 0 || r.length > 8000)))
                    r.code = -1;
                any = any || r.code >= 0;
                t.columns << r;
            }
            if (any)
                tables_.insert((database + QLatin1Char('.') + t.table).toUtf8(), t);
        }
    }
    known_ = true;
}

void ColumnRules::onWrite(void* self, sqlite3* db, int op, const char* database, const char* table, long long,
                          long long newKey)
{
    auto* rules = static_cast<ColumnRules*>(self);
    if (!rules->watching_ || op == SQLITE_DELETE)
        return;
    try {
        QByteArray key(database);
        key.append('.').append(table);
        const auto it = rules->tables_.constFind(key);
        if (it == rules->tables_.constEnd())
            return;
        const Table& t = *it;
        const int count = std::min<int>(sqlite3_preupdate_count(db), int(t.columns.size()));
        for (int i = 0; i < count; ++i) {
            const Rule& r = t.columns.at(i);
            if (r.code < 0)
                continue;
            sqlite3_value* value = nullptr;
            if (sqlite3_preupdate_new(db, i, &value) != SQLITE_OK || !value)
                continue;
            if (op == SQLITE_UPDATE) {
                sqlite3_value* before = nullptr;
                if (sqlite3_preupdate_old(db, i, &before) == SQLITE_OK && before && sameValue(before, value))
                    continue;
            }
            if (sqlfn::storedAsIs(StoredType(r.code), r.length, r.scale, value))
                continue;
            rules->unsettled_.push_back({t.database, t.table, r.column, newKey, r.code, r.length, r.scale});
        }
    } catch (...) {
        // Out of memory: the value stays as it came.
    }
}

} // namespace db
