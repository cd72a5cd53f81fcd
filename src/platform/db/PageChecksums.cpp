#include "platform/db/PageChecksums.h"

#include "platform/vb/ProgramVersion.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

constexpr const char* kVfsName = "tolbrane-checked";
constexpr int kReservedOffset = 20; // of the header: the reserved bytes per page
constexpr int kWriteVersionOffset = 18; // of the header: SQLite's write version, sealed on the disk
constexpr int kApplicationIdOffset = 68; // of the header: SQLite's application id, the seal's mark
constexpr int kOldestWriterOffset = 60; // of the header: the oldest version allowed to write the file

quint32 rotateLeft(quint32 v, int n)
{
    return (v << n) | (v >> (32 - n));
}

constexpr quint32 kStartA[4] = {0x6a09e667u, 0x3c6ef372u, 0x510e527fu, 0x1f83d9abu};
constexpr quint32 kStartB[4] = {0xbb67ae85u, 0xa54ff53au, 0x9b05688cu, 0x5be0cd19u};

// The sum, as stored: running sums over the page's 32-bit words, each
// second one summing the first, so that a changed, lost or moved word
// changes them. Four pairs take turns eight words at a time: pair k adds
// word 8t+k to a[k] (with b[k]) and word 8t+4+k to b[k] (with a[k]); the
// words past the last whole eight go to the first pair. They start away
// from zero, so that a page of zeros does not pass for a sound one, and end
// rotated together into 64 bits.
quint64 finalSum(quint32 a[4], quint32 b[4], const unsigned char* page, int from, int words)
{
    for (int i = from; i < words; ++i) {
        a[0] += qFromLittleEndian<quint32>(page + 4 * i) + b[0];
        b[0] += a[0];
    }
    quint32 low = 0;
    quint32 high = 0;
    for (int k = 0; k < 4; ++k) {
        low += rotateLeft(a[k], 8 * k + 1);
        high += rotateLeft(b[k], 8 * k + 5);
    }
    return (quint64(high) << 32) | low;
}

#if (defined(__GNUC__) || defined(__clang__)) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN

// A step of a pair is linear (mod 2^32): (a, b) becomes M (a, b) + (x, x + y)
// with M = [[1, 1], [1, 2]]. So the page is cut into kRuns runs of rounds,
// each run stepped from zero by its own four pairs side by side (the runs
// independent of each other, so the processor overlaps them), and the runs
// joined in order: the sums so far times M to the power of the next run's
// length, plus that run's sums. Only additions in the loop, and no table
// beyond two powers per page size.
using Quad = quint32 __attribute__((vector_size(16)));

constexpr int kRuns = 4; // as checksumOf() steps them

struct Power {
    quint32 m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    Power times(const Power& o) const // this * o
    {
        return {m11 * o.m11 + m12 * o.m21, m11 * o.m12 + m12 * o.m22, m21 * o.m11 + m22 * o.m21,
                m21 * o.m12 + m22 * o.m22};
    }
};

Power powerOfM(int n)
{
    const Power step{1, 1, 1, 2};
    Power p;
    for (int i = 0; i < n; ++i)
        p = p.times(step);
    return p;
}

struct Runs {
    int length = 0;  // of every run but the last
    Power across;    // M^length
    Power acrossLast; // M^(the last run's length)
};

// Page sizes are the powers of two from 512 to 65536.
const Runs& runsFor(int pageSize)
{
    static const std::vector<Runs> all = [] {
        std::vector<Runs> sizes;
        for (int size = 512; size <= 65536; size *= 2) {
            const int rounds = (size - kChecksumBytes) / 4 / 8;
            Runs r;
            r.length = rounds / kRuns;
            r.across = powerOfM(r.length);
            r.acrossLast = powerOfM(rounds - (kRuns - 1) * r.length);
            sizes.push_back(r);
        }
        return sizes;
    }();
    return all[size_t(std::countr_zero(unsigned(pageSize)) - 9)];
}

Quad load(const unsigned char* at)
{
    Quad v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

quint64 checksumOf(const unsigned char* page, int pageSize)
{
    const int words = (pageSize - kChecksumBytes) / 4;
    const int rounds = words / 8;
    const Runs& r = runsFor(pageSize);
    Quad a0 = {kStartA[0], kStartA[1], kStartA[2], kStartA[3]};
    Quad b0 = {kStartB[0], kStartB[1], kStartB[2], kStartB[3]};
    Quad a1 = {}, b1 = {}, a2 = {}, b2 = {}, a3 = {}, b3 = {};
    const int run = 32 * r.length; // bytes
    const unsigned char* at = page;
    for (const unsigned char* end = page + run; at < end; at += 32) {
        a0 += load(at) + b0;
        a1 += load(at + run) + b1;
        a2 += load(at + 2 * run) + b2;
        a3 += load(at + 3 * run) + b3;
        b0 += load(at + 16) + a0;
        b1 += load(at + run + 16) + a1;
        b2 += load(at + 2 * run + 16) + a2;
        b3 += load(at + 3 * run + 16) + a3;
    }
    for (at += 3 * run; at < page + 32 * rounds; at += 32) {
        a3 += load(at) + b3;
        b3 += load(at + 16) + a3;
    }
    const auto join = [](Quad& sa, Quad& sb, const Power& m, Quad ra, Quad rb) {
        const Quad na = sa * m.m11 + sb * m.m12 + ra;
        sb = sa * m.m21 + sb * m.m22 + rb;
        sa = na;
    };
    join(a0, b0, r.across, a1, b1);
    join(a0, b0, r.across, a2, b2);
    join(a0, b0, r.acrossLast, a3, b3);
    quint32 fa[4], fb[4];
    for (int k = 0; k < 4; ++k) {
        fa[k] = a0[k];
        fb[k] = b0[k];
    }
    return finalSum(fa, fb, page, rounds * 8, words);
}

#else

// The pairs' steps one at a time, where vectors are not to be had.
quint64 steppedSum(const unsigned char* page, int words)
{
    quint32 a[4] = {kStartA[0], kStartA[1], kStartA[2], kStartA[3]};
    quint32 b[4] = {kStartB[0], kStartB[1], kStartB[2], kStartB[3]};
    int i = 0;
    for (; i + 8 <= words; i += 8) {
        for (int k = 0; k < 4; ++k) {
            a[k] += qFromLittleEndian<quint32>(page + 4 * (i + k)) + b[k];
            b[k] += qFromLittleEndian<quint32>(page + 4 * (i + 4 + k)) + a[k];
        }
    }
    return finalSum(a, b, page, i, words);
}

quint64 checksumOf(const unsigned char* page, int pageSize)
{
    return steppedSum(page, (pageSize - kChecksumBytes) / 4);
}

#endif

void stamp(unsigned char* page, int pageSize)
{
    qToLittleEndian<quint64>(checksumOf(page, pageSize), page + pageSize - kChecksumBytes);
}

// A whole page: SQLite reads and writes pages whole, at their place; other
// reads of a database file are parts of its header.
bool isPage(int amount, sqlite3_int64 offset)
{
    return amount >= 512 && amount <= 65536 && (amount & (amount - 1)) == 0 && offset % amount == 0;
}

thread_local std::optional<PageFailure> lastFailure;

// A database file opened through the layer; the system's own file follows it
// in the same allocation.
struct CheckedFile {
    sqlite3_file base;
    sqlite3_file* real;
    const char* path; // SQLite keeps it until the file is closed
    bool checked;     // the file keeps checksums: verify reads, stamp writes
    // Stamp every page written, verify none, until a page 1 without room for
    // checksums is written (a rollback putting the file back as it was).
    bool stampOnly;
    bool legacyPageOneWritten;
};

CheckedFile* self(sqlite3_file* f) { return reinterpret_cast<CheckedFile*>(f); }
sqlite3_file* real(sqlite3_file* f) { return self(f)->real; }

// A header whose reserved-bytes count was changed would switch the checks
// off: page 1 that is sound once the count reads as a checked file's is a
// checked file's page 1 with a damaged header.
bool isCheckedPageOneDamaged(const unsigned char* page, int pageSize)
{
    if (page[kReservedOffset] == kChecksumBytes)
        return false;
    QByteArray copy(reinterpret_cast<const char*>(page), pageSize);
    auto* bytes = reinterpret_cast<unsigned char*>(copy.data());
    bytes[kReservedOffset] = kChecksumBytes;
    return pageIsIntact(bytes, pageSize);
}

int refuse(CheckedFile* f, sqlite3_int64 offset, int amount)
{
    lastFailure = PageFailure{QString::fromUtf8(f->path), offset / amount + 1};
    return SQLITE_IOERR_DATA;
}

// Whether a read or write at offset holds the header's count of reserved bytes.
bool holdsHeader(int amount, sqlite3_int64 offset)
{
    return offset == 0 && amount > kReservedOffset;
}

// The oldest version the file lets write it, from the header read (or the
// file, when the read held less of it).
qint32 recordedWriter(CheckedFile* f, const unsigned char* bytes, int amount)
{
    if (amount >= kOldestWriterOffset + 4)
        return qFromBigEndian<qint32>(bytes + kOldestWriterOffset);
    unsigned char recorded[4] = {};
    if (f->real->pMethods->xRead(f->real, recorded, 4, kOldestWriterOffset) != SQLITE_OK)
        return std::numeric_limits<qint32>::max();
    return qFromBigEndian<qint32>(recorded);
}

int xRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    CheckedFile* f = self(file);
    const int rc = f->real->pMethods->xRead(f->real, buffer, amount, offset);
    if (rc != SQLITE_OK)
        return rc;
    auto* bytes = static_cast<unsigned char*>(buffer);
    if (!f->stampOnly) {
        if (holdsHeader(amount, offset))
            f->checked = bytes[kReservedOffset] == kChecksumBytes;
        if (isPage(amount, offset)
            && (f->checked ? !pageIsIntact(bytes, amount) : offset == 0 && isCheckedPageOneDamaged(bytes, amount)))
            return refuse(f, offset, amount);
    }
    // Verified as it lies on the disk, the header goes to SQLite unsealed,
    // and open to writing when this version is not older than the oldest
    // one the file lets write it.
    if (holdsHeader(amount, offset) && bytes[kReservedOffset] == kChecksumBytes) {
        bytes[kWriteVersionOffset] &= static_cast<unsigned char>(~kSealBit);
        if (recordedWriter(f, bytes, amount) <= vb::kProgramVersion.code())
            bytes[kWriteVersionOffset] &= static_cast<unsigned char>(~kWriterBit);
    }
    return rc;
}

// Whether a first page written to a checked file carries the seal. The page
// as SQLite writes it says so when it bears the seal's mark (the upgrade
// seals a file by marking it, with its version, in one transaction); so does
// the file itself when it is new, or sealed without the mark (sealed before
// files were marked). A page put back by a rollback carries what it had: a
// file whose sealing was rolled back is unsealed again, its version with it.
// Stamping seals nothing.
bool sealsPageOne(CheckedFile* f, const unsigned char* page)
{
    if (f->stampOnly)
        return false;
    if (qFromBigEndian<quint32>(page + kApplicationIdOffset) == kSealMark)
        return true;
    unsigned char header[100] = {};
    const int rc = f->real->pMethods->xRead(f->real, header, int(sizeof header), 0);
    if (rc == SQLITE_IOERR_SHORT_READ || std::memcmp(header, "SQLite format 3", 16) != 0)
        return true; // no first page yet: a new file
    return (header[kWriteVersionOffset] & kSealBit) != 0
        && qFromBigEndian<quint32>(header + kApplicationIdOffset) != kSealMark;
}

int xWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    CheckedFile* f = self(file);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    if (holdsHeader(amount, offset)) {
        f->checked = bytes[kReservedOffset] == kChecksumBytes;
        f->legacyPageOneWritten = !f->checked;
    }
    const bool stamping = f->stampOnly ? !f->legacyPageOneWritten : f->checked;
    if (!stamping || !isPage(amount, offset))
        return f->real->pMethods->xWrite(f->real, buffer, amount, offset);
    // The page is SQLite's own (its cache may still hold it): the checksum
    // goes on a copy.
    thread_local QByteArray copy;
    copy.resize(amount);
    std::memcpy(copy.data(), buffer, size_t(amount));
    auto* page = reinterpret_cast<unsigned char*>(copy.data());
    if (offset == 0 && sealsPageOne(f, page))
        page[kWriteVersionOffset] |= kSealBit;
    // A file recording the oldest version allowed to write it is closed to
    // the versions from before the record, which know only the seal.
    if (offset == 0 && qFromBigEndian<qint32>(page + kOldestWriterOffset) >= kFirstRecordingVersion.code())
        page[kWriteVersionOffset] |= kWriterBit;
    stamp(page, amount);
    return f->real->pMethods->xWrite(f->real, copy.constData(), amount, offset);
}

int xClose(sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); }
int xTruncate(sqlite3_file* file, sqlite3_int64 size) { return real(file)->pMethods->xTruncate(real(file), size); }
int xSync(sqlite3_file* file, int flags) { return real(file)->pMethods->xSync(real(file), flags); }
int xFileSize(sqlite3_file* file, sqlite3_int64* size) { return real(file)->pMethods->xFileSize(real(file), size); }
int xLock(sqlite3_file* file, int lock) { return real(file)->pMethods->xLock(real(file), lock); }
int xUnlock(sqlite3_file* file, int lock) { return real(file)->pMethods->xUnlock(real(file), lock); }
int xCheckReservedLock(sqlite3_file* file, int* out)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int xFileControl(sqlite3_file* file, int op, void* arg)
{
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}
int xSectorSize(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }
int xDeviceCharacteristics(sqlite3_file* file) { return real(file)->pMethods->xDeviceCharacteristics(real(file)); }
int xShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}
int xShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}
void xShmBarrier(sqlite3_file* file) { real(file)->pMethods->xShmBarrier(real(file)); }
int xShmUnmap(sqlite3_file* file, int deleteFlag) { return real(file)->pMethods->xShmUnmap(real(file), deleteFlag); }

// Pages of a checked file are never mapped into memory: a mapped page would
// be read without passing xRead.
int xFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    CheckedFile* f = self(file);
    if (f->checked || f->stampOnly || f->real->pMethods->iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return f->real->pMethods->xFetch(f->real, offset, amount, out);
}
int xUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    if (!page || real(file)->pMethods->iVersion < 3)
        return SQLITE_OK;
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

const sqlite3_io_methods kMethods = {
    3,           xClose,      xRead,     xWrite,       xTruncate, xSync,
    xFileSize,   xLock,       xUnlock,   xCheckReservedLock,      xFileControl,
    xSectorSize, xDeviceCharacteristics, xShmMap,      xShmLock,  xShmBarrier,
    xShmUnmap,   xFetch,      xUnfetch,
};

// Journals and temporary files are the system's own files, opened in place.
int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    if (!(flags & SQLITE_OPEN_MAIN_DB))
        return system->xOpen(system, name, file, flags, outFlags);
    CheckedFile* f = self(file);
    std::memset(f, 0, sizeof(CheckedFile));
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->path = name ? name : "";
    f->stampOnly = name && sqlite3_uri_boolean(name, "stamp", 0);
    const int rc = system->xOpen(system, name, f->real, flags, outFlags);
    f->base.pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
    return rc;
}

// The rest is the system's own.
sqlite3_vfs* sys(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) { return sys(vfs)->xDelete(sys(vfs), name, syncDir); }
int xAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out)
{
    return sys(vfs)->xAccess(sys(vfs), name, flags, out);
}
int xFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out)
{
    return sys(vfs)->xFullPathname(sys(vfs), name, size, out);
}
void* xDlOpen(sqlite3_vfs* vfs, const char* name) { return sys(vfs)->xDlOpen(sys(vfs), name); }
void xDlError(sqlite3_vfs* vfs, int size, char* out) { sys(vfs)->xDlError(sys(vfs), size, out); }
void (*xDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void)
{
    return sys(vfs)->xDlSym(sys(vfs), handle, symbol);
}
void xDlClose(sqlite3_vfs* vfs, void* handle) { sys(vfs)->xDlClose(sys(vfs), handle); }
int xRandomness(sqlite3_vfs* vfs, int size, char* out) { return sys(vfs)->xRandomness(sys(vfs), size, out); }
int xSleep(sqlite3_vfs* vfs, int microseconds) { return sys(vfs)->xSleep(sys(vfs), microseconds); }
int xCurrentTime(sqlite3_vfs* vfs, double* out) { return sys(vfs)->xCurrentTime(sys(vfs), out); }
int xGetLastError(sqlite3_vfs* vfs, int size, char* out) { return sys(vfs)->xGetLastError(sys(vfs), size, out); }
int xCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out)
{
    return sys(vfs)->xCurrentTimeInt64(sys(vfs), out);
}

sqlite3_vfs* registeredVfs()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        v.iVersion = 2;
        v.szOsFile = int(sizeof(CheckedFile)) + system->szOsFile;
        v.mxPathname = system->mxPathname;
        v.zName = kVfsName;
        v.pAppData = system;
        v.xOpen = xOpen;
        v.xDelete = xDelete;
        v.xAccess = xAccess;
        v.xFullPathname = xFullPathname;
        v.xDlOpen = xDlOpen;
        v.xDlError = xDlError;
        v.xDlSym = xDlSym;
        v.xDlClose = xDlClose;
        v.xRandomness = xRandomness;
        v.xSleep = xSleep;
        v.xCurrentTime = xCurrentTime;
        v.xGetLastError = xGetLastError;
        v.xCurrentTimeInt64 = xCurrentTimeInt64;
        sqlite3_vfs_register(&v, 0);
        return v;
    }();
    return &vfs;
}

} // namespace

const char* checkedVfs()
{
    return registeredVfs()->zName;
}

bool pageIsIntact(const unsigned char* page, int pageSize)
{
    return qFromLittleEndian<quint64>(page + pageSize - kChecksumBytes) == checksumOf(page, pageSize);
}

std::optional<PageFailure> takePageFailure()
{
    std::optional<PageFailure> failure;
    failure.swap(lastFailure);
    return failure;
}

QString pageFailureText(qint64 page)
{
    return QStringLiteral("page %1 does not match its checksum").arg(page);
}

bool hasPageChecksums(sqlite3* db, const QString& schema)
{
    int reserved = -1; // asks without changing
    sqlite3_file_control(db, schema.toUtf8().constData(), SQLITE_FCNTL_RESERVE_BYTES, &reserved);
    return reserved == kChecksumBytes;
}

namespace {

// Only a checked file's first page is ever written with the seal.
bool sealedHeader(const unsigned char* header)
{
    return (header[kWriteVersionOffset] & kSealBit) != 0;
}

} // namespace

bool fileIsSealed(const QString& path)
{
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(100) : QByteArray();
    return header.size() == 100 && sealedHeader(reinterpret_cast<const unsigned char*>(header.constData()));
}

bool fileSealedByLaterVersion(const QString& path)
{
    // SQLite itself writes 1 or 2 there; the writer's bit is this version's
    // to take away, unless the file records a later version.
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(100) : QByteArray();
    if (header.size() != 100 || !header.startsWith("SQLite format 3"))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData());
    unsigned char known = kSealBit;
    if (qFromBigEndian<qint32>(bytes + kOldestWriterOffset) <= vb::kProgramVersion.code())
        known |= kWriterBit;
    return (bytes[kWriteVersionOffset] & ~known) > 2;
}

void reservePageChecksums(sqlite3* db, const QString& schema)
{
    int reserved = kChecksumBytes;
    sqlite3_file_control(db, schema.toUtf8().constData(), SQLITE_FCNTL_RESERVE_BYTES, &reserved);
}

namespace {

// The system's own file under the layer of the attached database `schema`.
sqlite3_file* systemFile(sqlite3* db, const QString& schema)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return nullptr;
    return file->pMethods == &kMethods ? self(file)->real : file;
}

} // namespace

bool isSealed(sqlite3* db, const QString& schema)
{
    sqlite3_file* file = systemFile(db, schema);
    unsigned char header[100];
    return file && file->pMethods->xRead(file, header, sizeof header, 0) == SQLITE_OK && sealedHeader(header);
}

FilePages filePages(sqlite3* db, const QString& schema)
{
    FilePages layout;
    sqlite3_file* file = systemFile(db, schema);
    unsigned char header[100];
    sqlite3_int64 size = 0;
    if (!file || file->pMethods->xRead(file, header, sizeof header, 0) != SQLITE_OK
        || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return layout;
    const int pageSize = (header[16] << 8) | header[17];
    layout.pageSize = pageSize == 1 ? 65536 : pageSize;
    if (layout.pageSize < 512 || (layout.pageSize & (layout.pageSize - 1)) != 0)
        return {};
    layout.pages = size / layout.pageSize;
    return layout;
}

qint64 committedPages(sqlite3* db, const QString& schema)
{
    sqlite3_stmt* stmt = nullptr;
    qint64 pages = 0;
    const QByteArray sql = "PRAGMA \"" + schema.toUtf8() + "\".page_count";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        pages = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return pages;
}

QList<qint64> pagesFailingChecksum(sqlite3* db, const QString& schema, const FilePages& layout, qint64 first,
                                   qint64 count)
{
    QList<qint64> failing;
    sqlite3_file* file = systemFile(db, schema);
    const int pageSize = layout.pageSize;
    if (!file || pageSize < 512 || first < 1)
        return failing;
    // SQLite never writes the page that holds the byte its locks use.
    const qint64 lockPage = 0x40000000LL / pageSize + 1;
    constexpr qint64 kPagesARead = 256;
    QByteArray block;
    const qint64 last = first + count - 1;
    for (qint64 n = first; n <= last; n += kPagesARead) {
        const qint64 pages = std::min(kPagesARead, last - n + 1);
        block.resize(qsizetype(pages * pageSize));
        // A short read fills what lies beyond the file's end with zeros,
        // which fail; pages that cannot be read at all fail too.
        const int rc = file->pMethods->xRead(file, block.data(), int(block.size()), (n - 1) * pageSize);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
            block.fill('\0');
        for (qint64 k = 0; k < pages; ++k) {
            const auto* page = reinterpret_cast<const unsigned char*>(block.constData()) + k * pageSize;
            if (n + k != lockPage && !pageIsIntact(page, pageSize))
                failing << n + k;
        }
    }
    return failing;
}

} // namespace db
