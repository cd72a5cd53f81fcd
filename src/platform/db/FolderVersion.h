#pragma once
// The oldest version of Tolbrane allowed to write an embedded database's
// files (vb::kOldestWriter of the version that made or upgraded them),
// recorded in each file's header (SQLite's user version, bytes 60 to 63).
// An older version finds the files read-only (PageChecksums.h: the seal, and
// the writer's bit for the versions from before the record): what it is told
// when it writes, and at its start, is that a later version brought the
// folder up to date, and which.
#include <QString>
#include <QStringList>

namespace db {

class SqliteConnection;

// The version code recorded in the file's header (vb::ProgramVersion::code);
// 0 when none was (the file made or sealed before versions were recorded)
// or the file cannot be read.
int recordedVersion(const QString& path);

// The message for a folder whose files a later version brought up to date:
// one of fileNames records a version after this one's, or is sealed by
// one. It names that version where it is recorded, and this one. Empty
// when no file was.
QString laterVersionMessage(const QString& folder, const QStringList& fileNames);

// Raises the oldest version each database of connection records to
// vb::kOldestWriter where it records an older one, in the connection's
// transaction (through the checked layer, which adds the writer's bit). The
// files raised ("Station.db", ...).
QStringList recordOldestWriter(SqliteConnection& connection);

} // namespace db
