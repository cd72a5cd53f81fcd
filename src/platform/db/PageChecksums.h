#pragma once
// Page checksums of the embedded database's files. A checked file keeps the
// last kChecksumBytes of every page free (the "reserved bytes" its header
// counts at byte 20) for a checksum of the rest of the page. The file layer
// below SQLite, checkedVfs(), writes the checksum with every page and verifies
// it whenever a page is read: a page changed on the disk behind the database's
// back is refused (SQLITE_IOERR_DATA) instead of read as data. Files without
// reserved bytes (made before) pass through unchanged, and so do journals and
// temporary files: a rollback journal holds pages as they were on the disk,
// checksums and all, and puts them back through the layer.
//
// A checked file is also sealed: on the disk the header's write version
// (byte 18) carries kSealBit, which makes SQLite alone (an earlier version
// of Tolbrane, any other program) open the file for reading only, so that
// nothing writes a page of it without its checksum. The layer hands SQLite
// the write version without the bit and sets it on every first page of a
// sealed or new checked file it writes (kSealMark).
#include "platform/vb/ProgramVersion.h"

#include <QList>
#include <QString>
#include <optional>

struct sqlite3;

namespace db {

constexpr int kChecksumBytes = 8;
constexpr unsigned char kSealBit = 0x80;
// A checked file whose header records the oldest version allowed to write
// it (SQLite's user version, FolderVersion.h) from kFirstRecordingVersion on
// carries kWriterBit in the same byte: the versions from before the record
// leave it there, so that SQLite opens the file for reading only, and this
// layer takes it away from what SQLite sees only for a version not older
// than the one recorded.
constexpr unsigned char kWriterBit = 0x40;
constexpr vb::ProgramVersion kFirstRecordingVersion{1, 1, 0};
// The application id (PRAGMA application_id) of a file the upgrade sealed:
// written with the seal and the version in one transaction, it keeps the seal
// on every later write, and a rollback of the sealing takes the seal away.
constexpr quint32 kSealMark = 0x546F6C53; // "TolS"

// The name of the checked file layer, registered with SQLite on first use
// (never as the default). A file opened with "stamp=1" in its URI gets a
// checksum on every page written and none verified, and no seal: for turning
// a file made before into a checked one, which rewrites every page.
const char* checkedVfs();

// Whether a page read from a checked file is as it was written.
bool pageIsIntact(const unsigned char* page, int pageSize);

// The last page the layer refused on this thread, forgotten once taken.
struct PageFailure {
    QString path;
    qint64 page = 0; // 1-based, as SQLite numbers them
};
std::optional<PageFailure> takePageFailure();

// What a refused page says of itself ("page 12 does not match its checksum").
QString pageFailureText(qint64 page);

// Whether the attached database `schema` of db (opened through checkedVfs())
// is in the checked form.
bool hasPageChecksums(sqlite3* db, const QString& schema);

// Whether the attached checked database `schema` of db is sealed (read from
// its file's header as it stands, without a lock).
bool isSealed(sqlite3* db, const QString& schema);

// Whether the header of the database file at path carries the seal.
bool fileIsSealed(const QString& path);

// Whether it carries more than this version's seal: a later version shuts
// this one out by another bit of the same byte, which this layer leaves in
// place, so that SQLite opens the file for reading only (FolderVersion.h).
bool fileSealedByLaterVersion(const QString& path);

// Gives a database that has no pages yet room for checksums: it becomes a
// checked one when its first page is written.
void reservePageChecksums(sqlite3* db, const QString& schema);

// The attached database `schema` of db as its file stands, read without a
// lock: its page size (from its header) and the whole pages the file holds.
struct FilePages {
    int pageSize = 0;
    qint64 pages = 0;
};
FilePages filePages(sqlite3* db, const QString& schema);

// The pages of the attached database `schema` as committed (its header's
// count). Takes a read lock unless the caller holds a read transaction.
qint64 committedPages(sqlite3* db, const QString& schema);

// Of the `count` pages from page `first` (1-based) of the attached checked
// database `schema`, those whose checksum does not match, in order; a page
// beyond the file's end fails. Read straight from its file under the layer,
// many pages a read, without taking a lock: a caller that needs the pages as
// committed holds a read transaction.
QList<qint64> pagesFailingChecksum(sqlite3* db, const QString& schema, const FilePages& layout, qint64 first,
                                   qint64 count);

} // namespace db
