#pragma once
// What earlier versions of Tolbrane leave in a database folder, for the tests
// that tell their work from damage: the page sum as files carry it since they
// first had checksums, a folder's checked files as the version before the
// seal left them, and a write as an earlier version makes it (SQLite alone,
// no checksum written); the files as the versions between the seal and the
// record of the oldest writer (1.0.0) left them and see them; a file as a
// later version leaves it.
#include "platform/db/SqliteFunctions.h"
#include "platform/db/TsqlTranslator.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <sqlite3.h>

namespace testsupport {

// Four pairs of running sums taking turns eight words at a time, over every
// byte of the page but its last eight.
inline quint64 storedPageSum(const unsigned char* page, int pageSize)
{
    const auto rotate = [](quint32 v, int n) { return (v << n) | (v >> (32 - n)); };
    const auto word = [&](int i) { return qFromLittleEndian<quint32>(page + 4 * i); };
    quint32 a[4] = {0x6a09e667u, 0x3c6ef372u, 0x510e527fu, 0x1f83d9abu};
    quint32 b[4] = {0xbb67ae85u, 0xa54ff53au, 0x9b05688cu, 0x5be0cd19u};
    const int words = (pageSize - 8) / 4;
    int i = 0;
    for (; i + 8 <= words; i += 8) {
        for (int k = 0; k < 4; ++k) {
            a[k] += word(i + k) + b[k];
            b[k] += word(i + 4 + k) + a[k];
        }
    }
    for (; i < words; ++i) {
        a[0] += word(i) + b[0];
        b[0] += a[0];
    }
    quint32 low = 0, high = 0;
    for (int k = 0; k < 4; ++k) {
        low += rotate(a[k], 8 * k + 1);
        high += rotate(b[k], 8 * k + 5);
    }
    return (quint64(high) << 32) | low;
}

// Rewrites page 1 of the database file at path through change, its checksum
// stamped again.
template <typename Change>
void changePageOne(const QString& path, Change change)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return;
    QByteArray page = f.read(100);
    const int pageSize = (quint8(page.at(16)) << 8) | quint8(page.at(17));
    f.seek(0);
    page = f.read(pageSize);
    auto* bytes = reinterpret_cast<unsigned char*>(page.data());
    change(bytes);
    qToLittleEndian<quint64>(storedPageSum(bytes, pageSize), bytes + pageSize - 8);
    f.seek(0);
    f.write(page);
}

template <typename Change>
void changeEveryPageOne(const QString& folder, Change change)
{
    for (const QString& name : db::TsqlTranslator::databases())
        changePageOne(QDir(folder).filePath(name + QStringLiteral(".db")), change);
}

// The six files of folder as the version before the seal wrote them: page 1
// with SQLite's own write version (byte 18) and no version recorded, stamped
// with its checksum.
inline void unsealFolder(const QString& folder)
{
    changeEveryPageOne(folder, [](unsigned char* bytes) {
        bytes[18] &= 0x3f;
        qToBigEndian<qint32>(0, bytes + 60);
    });
}

// The files of folder as the version before the record of the oldest writer
// (1.0.0) sealed them: recording that version, without the writer's bit.
inline void leaveAsTheVersionBeforeTheRecord(const QString& folder)
{
    changeEveryPageOne(folder, [](unsigned char* bytes) {
        bytes[18] &= 0xbf;
        qToBigEndian<qint32>(1000000, bytes + 60);
    });
}

// Each file's header as that version's checked layer hands it to SQLite:
// without the seal's bit, the rest as it lies on the disk. Done to a copy,
// SQLite alone then reads and writes it as that version's workstation does.
inline void asTheVersionBeforeTheRecordSeesIt(const QString& folder)
{
    changeEveryPageOne(folder, [](unsigned char* bytes) { bytes[18] &= 0x7f; });
}

// The file at path as a later version leaves it when its saves check what
// this one's let through: recording that version as the oldest allowed to
// write it.
inline void recordALaterWriter(const QString& path, int version)
{
    changePageOne(path, [version](unsigned char* bytes) {
        bytes[18] |= 0x40;
        qToBigEndian<qint32>(version, bytes + 60);
    });
}

// Runs sql on one file through SQLite alone (with the TSQL collation and
// functions the schema names), as an earlier version of Tolbrane writes it;
// SQLite's result code.
inline int writeAsAnEarlierVersion(const QString& file, const char* sql)
{
    sqlite3* raw = nullptr;
    int rc = sqlite3_open(QFile::encodeName(file).constData(), &raw);
    if (rc == SQLITE_OK) {
        db::registerTsqlFunctions(raw, nullptr);
        rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    }
    sqlite3_close(raw);
    return rc;
}

} // namespace testsupport
