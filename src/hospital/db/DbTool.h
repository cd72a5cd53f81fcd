#pragma once
// The commands of the tolbrane-db tool, callable from tests:
//   create DIR                      the six databases with the empty schema (DIR must
//                                   hold no database yet)
//   demo DIR [--site CODE]          the demo hospital (DIR must hold no database yet)
//   generate DIR --patients N [--requests N] [--items N] [--stock-card N] [--seed N]
//                                   a large hospital for benchmarks (on the demo one
//                                   when DIR holds no database yet)
//   sql DIR "T-SQL"                 one statement through the program's translator and
//                                   procedures, the result printed as a table
//   check DIR                       SQLite's full check of each of the six files (and
//                                   of every page's checksum)
//   upgrade DIR                     brings a database made by an earlier version up to
//                                   date (hospital/db/Upgrade.h)
//   server-script                   the T-SQL that creates the program's own tables
//                                   on the hospital's SQL Server (hospital/components/ServerTables.h)
//   server-contract                 the columns Tolbrane assumes on the hospital's own tables, one
//                                   table a line (hospital/components/ServerContract.h)
//   config                          the settings in force for this user, each with the file it
//                                   comes from (ui/SettingsStore.h), passwords masked
//   --version                       the program's version
#include <QString>
#include <QStringList>

class QTextStream;

namespace db {
class Recordset;
}

namespace hospital {

// Runs one command (arguments without the program name); returns the exit
// status: 0 done, 1 the command failed, 2 the command line is wrong.
int runDbTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

// A recordset as a text table: a header, a rule, one line per row, and the
// row count; a closed recordset prints the number of rows affected.
QString formatTable(const db::Recordset& recordset);

// True when folder already holds a hospital database (any of its six files).
bool holdsDatabase(const QString& folder);

} // namespace hospital
