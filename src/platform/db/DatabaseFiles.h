#pragma once
// The files of an embedded database folder, checked before SQLite opens them:
// SQLite would quietly create a missing file, open a read-only one for
// reading only, and find a damaged one only when a statement reaches the
// damage. Here each problem is named with its file and folder, all of them in
// one message.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// The session's file in a hospital database folder, beside the six
// databases: SQLite's main database, empty, through which a transaction
// across the six commits atomically.
QString sessionFileName();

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

// The message for a page of the file of folder that does not match its
// checksum (finding says which). In a sealed file it is damage
// (damagedFileMessage); a checked file that is not sealed yet can also have
// been written by an earlier version of Tolbrane, which leaves its pages
// without their checksums: the message says so and what to do, and advises
// no restore that could lose what such a version wrote.
QString checksumFailureMessage(const QString& folder, const QString& fileName, const QString& finding);

// What checksumFailureMessage says of a file that is not sealed, after what
// failed: what may have written it and what to do, as sentences.
QString earlierVersionAdvice(const QString& folder);

// SQLite's full check of what a database file holds: every table's and
// index's structure, every index matched to its table and every row to its
// constraints, and in a checked file every page whose checksum does not
// match. Nothing is written (a journal a crash left behind is rolled back
// first, as any open does).
//
// The pages of a checked file that is not sealed may fail their checksums
// because SQLite alone wrote them (an earlier version of Tolbrane, another
// program): when what the file holds then reads whole, read without its
// checksums, those pages are taken for such writes and not for damage.
struct FileCheck {
    bool checked = false;  // false: the file could not be read now (held by another writer)
    QStringList findings;  // what is wrong: every damaged page, else at most a few; empty when sound
    QString reason;        // why it was not checked
    bool pageChecksums = false; // the file carries page checksums
    bool sealed = false;        // ... and is sealed against SQLite alone (PageChecksums.h)
    QList<qint64> failingPages; // the pages that do not match their checksums
    // The failing pages were written without their checksums: the file is
    // not sealed and reads whole without them.
    bool writtenWithoutChecksums = false;
};
FileCheck checkDatabaseFile(const QString& path);

// What bringing a file to this version's form did.
struct FileUpgrade {
    enum class Step {
        None,              // it was in this form already
        ChecksumsAdded,    // a file made before page checksums was given them, and sealed
        ChecksumsRestored, // the pages written without their checksums were given them again, and it was sealed
        Sealed,            // a checked file was sealed
    };
    Step step = Step::None;
    QList<qint64> pages; // ChecksumsRestored: the pages that had lost their checksums
};

// Brings a sound database file to this version's form, keeping what it
// holds: a file made before page checksums, or one whose pages an earlier
// version wrote without their checksums, has every page written anew with
// its checksum; every checked file is sealed. Throws vb::AppError when the
// file is damaged, in use or cannot be rewritten, leaving it as it was.
FileUpgrade upgradeFile(const QString& path);

// A file: URI for SQLite that opens the file for reading and writing through
// the checked file layer (PageChecksums.h), and creates it only when create
// is true.
QByteArray databaseUri(const QString& path, bool create);

} // namespace db
