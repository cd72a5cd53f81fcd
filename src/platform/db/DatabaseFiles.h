#pragma once
// The files of an embedded database folder, checked before SQLite opens them:
// SQLite would quietly create a missing file, open a read-only one for
// reading only, and find a damaged one only when a statement reaches the
// damage. Here each problem is named with its file and folder, all of them in
// one message.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db {

enum class FileState {
    Usable,
    Missing,
    Empty,        // a file of no bytes: no database in it
    NotADatabase, // no SQLite header
    Truncated,    // shorter than the pages its header counts
    ReadOnly,
};

// The state of one database file. A file with a journal beside it is not
// judged by its length: SQLite restores it from the journal when it opens it.
FileState databaseFileState(const QString& path);

// Whether the program may write into path (a file or a folder). A file or
// folder without any write permission counts as read-only even for the
// superuser, who could write it anyway.
bool isWritable(const QString& path);

// What is wrong with each file in folder ("\"Inventory.db\" is missing"), and
// with the folder itself; empty when all can be opened for writing.
QStringList folderProblems(const QString& folder, const QStringList& fileNames);

// The one message for problems found in folder (error 4060).
QString openProblemMessage(const QString& folder, const QStringList& problems);

// The name of the first of fileNames in folder that is damaged, or empty.
QString damagedFile(const QString& folder, const QStringList& fileNames);

// A file: URI for SQLite that opens the file for reading and writing, and
// creates it only when create is true.
QByteArray databaseUri(const QString& path, bool create);

} // namespace db
