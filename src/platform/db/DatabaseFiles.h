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

// What a state says of its file: "is missing", ...; empty for a usable file.
QString fileStateText(FileState state);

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

// The message for damage found in the file of folder while the program
// works on it, with what to do; the program says it again for every write it
// then refuses.
QString damagedFileMessage(const QString& folder, const QString& fileName, const QString& finding);

// What to do about a damaged file of folder, as a sentence.
QString damageAdvice(const QString& folder);

// SQLite's full check of what a database file holds: every table's and
// index's structure, every index matched to its table and every row to its
// constraints, and in a checked file every page whose checksum does not
// match. Nothing is written (a journal a crash left behind is rolled back
// first, as any open does).
struct FileCheck {
    bool checked = false;  // false: the file could not be read now (held by another writer)
    QStringList findings;  // what is wrong: every damaged page, else at most a few; empty when sound
    QString reason;        // why it was not checked
    bool pageChecksums = false; // the file carries page checksums
};
FileCheck checkDatabaseFile(const QString& path);

// Turns a sound file made before page checksums into a checked one: every
// page is rewritten with room for its checksum and the checksum in it. Throws
// vb::AppError when the file is damaged, in use or cannot be rewritten,
// leaving it as it was. Returns false when the file was a checked one already.
bool addPageChecksums(const QString& path);

// A file: URI for SQLite that opens the file for reading and writing through
// the checked file layer (PageChecksums.h), and creates it only when create
// is true.
QByteArray databaseUri(const QString& path, bool create);

} // namespace db
