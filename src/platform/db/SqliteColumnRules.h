#pragma once
// Every column keeps the server's rule whatever wrote it. A T-SQL statement
// converts and checks what it stores as it is translated (tsql_store, and
// its bound values as they are bound); the hospital's built-in procedures,
// the schema and the demo write SQLite of their own. Each row those write is
// watched as SQLite writes it (its pre-update hook): a value not as its
// column keeps it (a text past its width, money of more than four decimals,
// a float in an integer column, a date text, a bit of 5) is noted, and once
// the statement has run it is stored again as the server converts it into
// that column, or refused with the server's error (8152, 8114, 235, 245,
// 220, 232, 8115, 168, 241, 242); a procedure refused so stores nothing.
#include "platform/db/StoredTypes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct sqlite3;

namespace db {

class ColumnRules {
public:
    // One value of a row written that is not as its column keeps it.
    struct Unsettled {
        QString database;
        QString table;
        QString column;
        qint64 rowid = 0;
        int code = -1; // StoredType
        int length = -1;
        int scale = -1;
    };

    explicit ColumnRules(sqlite3* db);
    ~ColumnRules();
    ColumnRules(const ColumnRules&) = delete;
    ColumnRules& operator=(const ColumnRules&) = delete;

    // Rows written while watching are checked; the columns' types are read
    // first if they are not known.
    void watch(bool on);
    bool watching() const { return watching_; }
    // The tables' columns are read again before the next write watched.
    void forgetColumns() { known_ = false; }
    // Reads them now if they are not known: before a transaction that may
    // write, so that the reading of every database's tables takes no lock
    // inside it (a read lock held there could meet another workstation's
    // write halfway and end the transaction busy).
    void knowColumns()
    {
        if (!known_)
            readColumns();
    }
    // The values noted since the last call, to store again.
    QVector<Unsettled> takeUnsettled();

    // The SQL text makes or changes a table.
    static bool changesTables(const char* sql);
    // The SQL text is a statement that stores rows (an INSERT, UPDATE,
    // DELETE or REPLACE): what is watched.
    static bool writesRows(const char* sql);
    // The SQLite text storing an unsettled value again ("UPDATE ... WHERE rowid = ?").
    static QString storeAgain(const Unsettled& u);

private:
    struct Rule {
        int code = -1;
        int length = -1;
        int scale = -1;
        QString column;
    };
    struct Table {
        QString database;
        QString table;
        QVector<Rule> columns; // by position
    };
    static void onWrite(void* self, sqlite3* db, int op, const char* database, const char* table, long long oldKey,
                        long long newKey);
    void readColumns();

    sqlite3* db_;
    bool watching_ = false;
    bool known_ = false;
    QHash<QByteArray, Table> tables_; // "database.table" as SQLite names them
    QVector<Unsettled> unsettled_;
};

} // namespace db
