#pragma once
// An embedded hospital database made by an earlier version, brought up to
// this one's: every file given page checksums, sealed against earlier
// versions (which then open it for reading only) and recording the oldest
// version allowed to write it (FolderVersion.h), the stock on hand following
// the stock card with opening counts that agree with the card (today's stock
// kept), every key taking no NULL (KeyColumns.h), every column a later
// version added (AddedColumns.h: the cost a line was sold at, given to the
// lines written before as their item's average cost then), and every table,
// index and trigger this version has.
#include <QString>
#include <QStringList>

class QTextStream;

namespace db {
class Connection;
class SqliteConnection;
}

namespace hospital {

// What makes the database open on connection older than this version, a text
// each ("\"Inventory.db\" carries no page checksums", ...); empty when none.
QStringList olderParts(db::SqliteConnection& connection);

// The program's refusal of an older embedded database, naming the command
// that brings it up to date; empty when the database is today's (or is a
// server's).
QString olderDatabaseMessage(db::Connection& connection);

// The program's refusal of an embedded database a later version brought up
// to date, which lets no version older than that one write it: it names the
// version to install. Empty when this version may write it (or it is a
// server's).
QString laterDatabaseMessage(db::Connection& connection);

// Brings the database in folder up to date, reporting each step to out.
// Every file is fully checked first: a damaged one, or one that another
// workstation or program has open, stops the upgrade before anything is
// changed (vb::AppError); pages an earlier version wrote without their
// checksums (db::FileCheck) are no damage. Each file is given its checksums
// (again, where an earlier version wrote pages without them) and sealed,
// in a transaction of its own (its content unchanged), then the keys,
// tables, triggers and opening counts in one transaction across the six
// files, which rows whose key is NULL stop (a table made again keeps none): a
// stop at any point leaves the data as it was or as it is now, and the
// upgrade run again goes on from where it stopped. Returns false when the
// database was up to date already.
bool upgradeDatabase(const QString& folder, QTextStream& out);

} // namespace hospital
