#include "support/WorkbookReader.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void check(bool ok, const char* what)
{
    if (!ok)
        throw Fault(what);
}

quint16 u16(const QByteArray& b, qsizetype at)
{
    check(at >= 0 && at + 2 <= b.size(), "read past the end");
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    check(at >= 0 && at + 4 <= b.size(), "read past the end");
    return qFromLittleEndian<quint32>(b.constData() + at);
}

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kFree = 0xFFFFFFFF;

// ---- the compound document ----

class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file) : file_(file)
    {
        static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        check(file.size() >= 512 && std::memcmp(file.constData(), signature, 8) == 0, "no compound document signature");
        check(u16(file, 0x1A) == 3 && u16(file, 0x1E) == 9, "not a version 3 document of 512-byte sectors");
        check(u16(file, 0x1C) == 0xFFFE && u16(file, 0x20) == 6, "wrong byte order or mini sector size");
        check(u32(file, 0x38) == 4096, "mini stream cutoff is not 4096");
        check((file.size() - 512) % 512 == 0, "the file is not whole sectors");
        sectors_ = quint32((file.size() - 512) / 512);

        // The table sectors: 109 in the header, then the continuation chain.
        const quint32 fatCount = u32(file, 0x2C);
        QVector<quint32> fatSectors;
        for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors << u32(file, 0x4C + 4 * i);
        quint32 difat = u32(file, 0x44);
        quint32 difatCount = u32(file, 0x48);
        QSet<quint32> seen;
        while (quint32(fatSectors.size()) < fatCount) {
            check(difat < sectors_ && !seen.contains(difat) && difatCount-- > 0, "broken table continuation chain");
            seen.insert(difat);
            const QByteArray s = sector(difat);
            for (int i = 0; i < 127 && quint32(fatSectors.size()) < fatCount; ++i)
                fatSectors << u32(s, 4 * i);
            difat = u32(s, 508);
        }
        for (quint32 s : fatSectors) {
            check(s < sectors_, "a table sector lies outside the file");
            const QByteArray bytes = sector(s);
            for (int i = 0; i < 128; ++i)
                fat_ << u32(bytes, 4 * i);
        }
        check(quint32(fat_.size()) >= sectors_, "the table does not cover every sector");
        for (quint32 s : fatSectors)
            check(fat_[s] == kFatSector, "a table sector is not marked as one");

        directory_ = chain(u32(file, 0x30));
        const QByteArray root = directory_.left(128);
        check(root.size() == 128 && root[0x42] == 5, "the first directory entry is not the root");
        const quint32 miniFatStart = u32(file, 0x3C);
        if (miniFatStart != kEndOfChain) {
            const QByteArray miniFat = chain(miniFatStart);
            for (int i = 0; i + 4 <= miniFat.size(); i += 4)
                miniFat_ << u32(miniFat, i);
            miniStream_ = chain(u32(root, 0x74)).left(u32(root, 0x78));
        }
    }

    // The stream of this name in the root storage; empty when none.
    QByteArray stream(const QString& name, bool* found) const
    {
        *found = false;
        for (int at = 0; at + 128 <= directory_.size(); at += 128) {
            const QByteArray e = directory_.mid(at, 128);
            const int length = u16(e, 0x40);
            if (e[0x42] != 2 || length < 2 || length > 64)
                continue;
            QString entryName;
            for (int i = 0; i < length / 2 - 1; ++i)
                entryName += QChar(u16(e, 2 * i));
            if (entryName != name)
                continue;
            *found = true;
            const quint32 start = u32(e, 0x74);
            const quint32 size = u32(e, 0x78);
            check(u32(e, 0x7C) == 0, "a stream larger than version 3 holds");
            if (size < 4096) {
                const QByteArray bytes = miniChain(start);
                check(bytes.size() >= qsizetype(size), "a small stream is shorter than its size");
                return bytes.left(size);
            }
            const QByteArray bytes = chain(start);
            check(bytes.size() >= qsizetype(size), "a stream is shorter than its size");
            check(bytes.size() - qsizetype(size) < 512, "a stream's chain is longer than its size");
            return bytes.left(size);
        }
        return {};
    }

private:
    QByteArray sector(quint32 s) const { return file_.mid(512 + qsizetype(s) * 512, 512); }

    QByteArray chain(quint32 start) const
    {
        QByteArray out;
        QSet<quint32> seen;
        for (quint32 s = start; s != kEndOfChain; s = fat_[s]) {
            check(s < sectors_ && s < quint32(fat_.size()), "a chain leaves the file");
            check(!seen.contains(s), "a chain runs in a loop");
            check(fat_[s] != kFree && fat_[s] != kFatSector && fat_[s] != kDifatSector, "a chain runs into a free or table sector");
            seen.insert(s);
            out += sector(s);
        }
        return out;
    }

    QByteArray miniChain(quint32 start) const
    {
        QByteArray out;
        QSet<quint32> seen;
        for (quint32 s = start; s != kEndOfChain; s = miniFat_[s]) {
            check(s < quint32(miniFat_.size()) && qsizetype(s + 1) * 64 <= miniStream_.size(),
                  "a small stream's chain leaves the mini stream");
            check(!seen.contains(s), "a small stream's chain runs in a loop");
            seen.insert(s);
            out += miniStream_.mid(qsizetype(s) * 64, 64);
        }
        return out;
    }

    const QByteArray& file_;
    quint32 sectors_ = 0;
    QVector<quint32> fat_;
    QVector<quint32> miniFat_;
    QByteArray directory_;
    QByteArray miniStream_;
};

// ---- the workbook stream ----

struct Record {
    quint16 id = 0;
    qsizetype at = 0; // of its header in the stream
    QByteArray data;
};

Record recordAt(const QByteArray& stream, qsizetype at, int maxData)
{
    Record r;
    r.at = at;
    r.id = u16(stream, at);
    const int length = u16(stream, at + 2);
    check(length <= maxData, "a record longer than the version allows");
    check(at + 4 + length <= stream.size(), "a record runs past the stream");
    r.data = stream.mid(at + 4, length);
    return r;
}

QString fromWindows1252(const QByteArray& bytes)
{
    static const char16_t upper[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                       0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString out;
    for (const char c : bytes) {
        const quint8 b = quint8(c);
        out += b >= 0x80 && b < 0xA0 ? QChar(upper[b - 0x80]) : QChar(b);
    }
    return out;
}

// Reads Unicode texts across the records of a continued record.
class Pieces {
public:
    explicit Pieces(QVector<QByteArray> pieces) : pieces_(std::move(pieces)) {}
    bool atEnd() const { return piece_ >= pieces_.size() || (piece_ == pieces_.size() - 1 && at_ >= pieces_[piece_].size()); }
    int byte()
    {
        settle();
        check(piece_ < pieces_.size(), "a text runs past its table");
        return quint8(pieces_[piece_][at_++]);
    }
    quint32 word(int bytes)
    {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= quint32(byte()) << (8 * i);
        return v;
    }
    // cch characters, going on in the next record after its flags byte.
    QString text(int cch, bool wide)
    {
        QString out;
        while (out.size() < cch) {
            if (at_ >= pieces_[piece_].size()) {
                ++piece_;
                at_ = 0;
                check(piece_ < pieces_.size(), "a text runs past its table");
                wide = pieces_[piece_][at_++] & 1;
            }
            const QByteArray& p = pieces_[piece_];
            if (wide) {
                check(at_ + 2 <= p.size(), "a character is split between records");
                out += QChar(u16(p, at_));
                at_ += 2;
            } else {
                out += QChar(quint8(p[at_++]));
            }
        }
        return out;
    }
    void skip(qsizetype bytes)
    {
        for (qsizetype i = 0; i < bytes; ++i)
            byte();
    }

private:
    void settle()
    {
        while (piece_ < pieces_.size() && at_ >= pieces_[piece_].size()) {
            ++piece_;
            at_ = 0;
        }
    }
    QVector<QByteArray> pieces_;
    int piece_ = 0;
    qsizetype at_ = 0;
};

QStringList sharedStrings(const QVector<QByteArray>& pieces)
{
    Pieces p(pieces);
    p.word(4); // cells
    const quint32 unique = p.word(4);
    QStringList out;
    for (quint32 i = 0; i < unique; ++i) {
        const int cch = int(p.word(2));
        const int flags = p.byte();
        const int runs = flags & 0x08 ? int(p.word(2)) : 0;
        const qint64 extra = flags & 0x04 ? qint64(p.word(4)) : 0;
        out << p.text(cch, flags & 1);
        p.skip(qsizetype(runs) * 4 + extra);
    }
    check(p.atEnd(), "the string table holds more than it counts");
    return out;
}

QString cellNumber(double v)
{
    return QString::number(v, 'g', 15);
}

void put(WorkbookSheet& sheet, int row, int col, const QString& text, const QString& style)
{
    check(row >= 0 && col >= 0 && col < 256, "a cell outside the worksheet");
    while (sheet.rows.size() <= row) {
        sheet.rows.append(QStringList());
        sheet.styles.append(QString());
    }
    QStringList& r = sheet.rows[row];
    check(r.size() <= col, "cells of a row out of order or twice");
    while (r.size() < col)
        r.append(QString());
    if (col == 0 || r.isEmpty())
        sheet.styles[row] = style;
    r.append(text);
}

} // namespace

Workbook readWorkbook(const QByteArray& file)
{
    Workbook book;
    try {
        const CompoundFile cf(file);
        bool found = false;
        QByteArray stream = cf.stream(QStringLiteral("Workbook"), &found);
        book.stream = QStringLiteral("Workbook");
        if (!found) {
            stream = cf.stream(QStringLiteral("Book"), &found);
            book.stream = QStringLiteral("Book");
        }
        check(found, "no workbook stream");

        Record first = recordAt(stream, 0, 8224);
        check(first.id == 0x0809 && first.data.size() >= 8 && u16(first.data, 2) == 0x0005,
              "the stream does not begin with the workbook's BOF");
        const quint16 vers = u16(first.data, 0);
        check(vers == 0x0600 || vers == 0x0500, "neither version 5.0 nor 8.0");
        book.version = vers == 0x0600 ? 8 : 5;
        check(book.stream == (book.version == 8 ? "Workbook" : "Book"), "the stream's name does not fit its version");
        const int maxData = book.version == 8 ? 8224 : 2080;

        // The globals: fonts, formats, the worksheets' places, the texts.
        QVector<bool> bold, italic;
        QVector<int> xfFont;
        QVector<bool> xfRight; // each cell format's horizontal alignment is right
        QVector<QPair<QString, quint32>> sheets;
        QVector<QByteArray> sstPieces;
        bool inSst = false;
        qsizetype at = 0;
        for (;;) {
            const Record r = recordAt(stream, at, maxData);
            at += 4 + r.data.size();
            if (r.id == 0x003C && inSst) {
                sstPieces << r.data;
                continue;
            }
            inSst = false;
            if (r.id == 0x000A)
                break;
            switch (r.id) {
            case 0x0042:
                book.codePage = u16(r.data, 0);
                break;
            case 0x0031:
                if (bold.size() == 4) { // the format has no font 4
                    bold << false;
                    italic << false;
                }
                bold << (u16(r.data, 6) >= 700);
                italic << bool(u16(r.data, 2) & 0x02);
                break;
            case 0x00E0:
                xfFont << u16(r.data, 0);
                xfRight << ((quint8(r.data[6]) & 0x07) == 3);
                break;
            case 0x0085: {
                QString name;
                if (book.version == 8) {
                    const int cch = quint8(r.data[6]);
                    Pieces p({r.data.mid(8)});
                    name = p.text(cch, r.data[7] & 1);
                } else {
                    name = fromWindows1252(r.data.mid(7, quint8(r.data[6])));
                }
                sheets.append({name, u32(r.data, 0)});
                break;
            }
            case 0x00FC:
                sstPieces << r.data;
                inSst = true;
                break;
            default:
                break;
            }
        }
        check(book.codePage == (book.version == 8 ? 1200 : 1252), "the code page does not fit the version");
        check(xfFont.size() >= 16, "fewer than 16 cell formats");
        const QStringList strings = book.version == 8 ? sharedStrings(sstPieces) : QStringList();
        auto styleOf = [&](int xf) {
            check(xf < xfFont.size(), "a cell names a format that does not exist");
            const int f = xfFont[xf];
            check(f < bold.size(), "a format names a font that does not exist");
            return bold[f] ? QStringLiteral("bold") : italic[f] ? QStringLiteral("italic") : QString();
        };

        for (const auto& [name, offset] : sheets) {
            WorkbookSheet sheet;
            sheet.name = name;
            qsizetype pos = offset;
            const Record bof = recordAt(stream, pos, maxData);
            check(bof.id == 0x0809 && u16(bof.data, 0) == vers && u16(bof.data, 2) == 0x0010,
                  "a worksheet's place does not hold its BOF");
            pos += 4 + bof.data.size();
            qint64 dimensionRows = -1;
            for (;;) {
                const Record r = recordAt(stream, pos, maxData);
                pos += 4 + r.data.size();
                if (r.id == 0x000A)
                    break;
                const auto cell = [&](const QString& text) {
                    put(sheet, u16(r.data, 0), u16(r.data, 2), text, styleOf(u16(r.data, 4)));
                    if (xfRight[u16(r.data, 4)])
                        sheet.rightAligned.insert({u16(r.data, 0), u16(r.data, 2)});
                };
                switch (r.id) {
                case 0x0200:
                    dimensionRows = book.version == 8 ? u32(r.data, 4) : u16(r.data, 2);
                    break;
                case 0x0203: {
                    check(r.data.size() == 14, "a number record of the wrong size");
                    const quint64 bits = qFromLittleEndian<quint64>(r.data.constData() + 6);
                    double v;
                    std::memcpy(&v, &bits, sizeof v);
                    cell(cellNumber(v));
                    sheet.numbers.insert({u16(r.data, 0), u16(r.data, 2)});
                    break;
                }
                case 0x0201:
                    cell(QString());
                    break;
                case 0x00FD: {
                    const quint32 index = u32(r.data, 6);
                    check(index < quint32(strings.size()), "a cell names a text the table does not hold");
                    cell(strings[int(index)]);
                    break;
                }
                case 0x0204:
                    check(book.version == 5, "a text cell of version 5.0 in version 8.0");
                    cell(fromWindows1252(r.data.mid(8, u16(r.data, 6))));
                    break;
                default:
                    break;
                }
            }
            check(dimensionRows >= sheet.rows.size(), "cells below the worksheet's dimensions");
            book.sheets.append(sheet);
        }
    } catch (const Fault& f) {
        book.error = QString::fromLatin1(f.what());
    }
    return book;
}

QByteArray readCompoundStream(const QByteArray& file, const QString& name, QString* error)
{
    try {
        const CompoundFile cf(file);
        bool found = false;
        const QByteArray bytes = cf.stream(name, &found);
        check(found, "no such stream");
        error->clear();
        return bytes;
    } catch (const Fault& f) {
        *error = QString::fromLatin1(f.what());
        return {};
    }
}

Workbook readWorkbookFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Workbook book;
        book.error = QStringLiteral("cannot open ") + path;
        return book;
    }
    return readWorkbook(f.readAll());
}

} // namespace testsupport
