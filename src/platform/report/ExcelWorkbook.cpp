#include "platform/report/ExcelWorkbook.h"

#include "platform/report/CompoundFile.h"
#include "platform/vb/TextCipher.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace report {

namespace {

// What differs between the two versions.
struct Biff {
    quint16 version;    // of the BOF records
    const char* stream; // the compound document's stream
    int maxRows;        // of a worksheet
    int maxRecord;      // bytes of a record's data
    int maxText;        // characters of a cell's text
    bool unicode;       // Unicode texts in a shared string table (else Windows-1252 in each cell)
    quint16 codePage;
};

const Biff kExcel5{0x0500, "Book", 16384, 2080, 255, false, 1252};
const Biff kExcel8{0x0600, "Workbook", 65536, 8224, 32767, true, 1200};

constexpr int kMaxColumns = 256;
constexpr int kMaxSheetName = 31;
// The cell formats: 15 style formats come first, as the format asks; the
// cells use the three after them.
constexpr int kStyleXfs = 15;
constexpr quint16 kPlainXf = 15;
constexpr quint16 kBoldXf = 16;
constexpr quint16 kItalicXf = 17;
// The same three, right-aligned: a total's words reading into the free
// cells before its figure.
constexpr quint16 kRightXfs = 3;
// Fonts: four plain ones (the format skips index 4), then bold and italic.
constexpr quint16 kBoldFont = 5;
constexpr quint16 kItalicFont = 6;

enum Record : quint16 {
    kEof = 0x000A,
    kFont = 0x0031,
    kContinue = 0x003C,
    kWindow1 = 0x003D,
    kCodePage = 0x0042,
    kColInfo = 0x007D,
    kWsBool = 0x0081,
    kBoundSheet = 0x0085,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kExtSst = 0x00FF,
    kDimensions = 0x0200,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kWindow2 = 0x023E,
    kStyle = 0x0293,
    kBof = 0x0809,
};

// Little-endian record data.
class Bytes {
public:
    Bytes& u8(int v) { data_.append(char(quint8(v))); return *this; }
    Bytes& u16(int v) { return put(quint16(v)); }
    Bytes& u32(quint32 v) { return put(v); }
    Bytes& f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return put(bits);
    }
    Bytes& raw(const QByteArray& b) { data_.append(b); return *this; }
    const QByteArray& data() const { return data_; }

private:
    template <class T>
    Bytes& put(T v)
    {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        data_.append(b, sizeof(T));
        return *this;
    }
    QByteArray data_;
};

void appendRecord(QByteArray& out, quint16 id, const QByteArray& data)
{
    out.append(Bytes().u16(id).u16(int(data.size())).data());
    out.append(data);
}

bool fitsOneByte(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// Characters as stored: one byte each when they all fit, else UTF-16.
QByteArray characters(QStringView text, bool wide)
{
    QByteArray out;
    out.reserve(text.size() * (wide ? 2 : 1));
    for (const QChar c : text) {
        if (wide)
            out.append(Bytes().u16(c.unicode()).data());
        else
            out.append(char(c.unicode()));
    }
    return out;
}

// A name of at most 255 characters with a one-byte length (fonts, sheets).
QByteArray shortText(const Biff& biff, const QString& text)
{
    if (!biff.unicode) {
        const QByteArray b = vb::toWindows1252(text);
        return Bytes().u8(int(b.size())).raw(b).data();
    }
    const bool wide = !fitsOneByte(text);
    return Bytes().u8(int(text.size())).u8(wide ? 1 : 0).raw(characters(text, wide)).data();
}

// A worksheet cell.
struct Cell {
    enum Kind { Text, Number, Blank };
    int col = 0;
    Kind kind = Blank;
    QString text;
    double number = 0;
    quint16 xf = kPlainXf;
};

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return std::isfinite(v.toDouble());
    default:
        return false;
    }
}

// The worksheet rows the report's rows become, in order: a blank row sets the
// headings apart from the title. `tabular` marks the headings and details,
// whose texts size the columns.
void forEachReportRow(const Document& d, const Biff& biff, const RowWalk& walk,
                      const std::function<void(const QVector<Cell>& cells, ReportRow::Kind kind)>& visit)
{
    QVector<Cell> cells;
    d.forEachRow([&](const ReportRow& row) {
        cells.clear();
        if (row.kind == ReportRow::Headings)
            visit(cells, ReportRow::Title);
        const bool detail = row.kind == ReportRow::Detail;
        const quint16 xf = detail ? kPlainXf : row.bold ? kBoldXf : row.italic ? kItalicXf : kPlainXf;
        // A detail's values and a total's figures are numbers; every other
        // cell is its text.
        const int count = int(std::min<qsizetype>(std::max(row.values.size(), row.cells.size()), kMaxColumns));
        for (int c = 0; c < count; ++c) {
            Cell cell;
            cell.col = c;
            cell.xf = xf;
            if (c < row.values.size() && isNumber(row.values[c])) {
                cell.kind = Cell::Number;
                cell.number = row.values[c].toDouble();
            } else {
                cell.text = row.cells.value(c).left(biff.maxText);
                cell.kind = cell.text.isEmpty() ? Cell::Blank : Cell::Text;
                if (cell.kind == Cell::Text && row.labelCells.contains(c))
                    cell.xf = quint16(xf + kRightXfs);
            }
            cells.append(cell);
        }
        visit(cells, row.kind);
    }, walk);
}

// The worksheets' rows: the report's rows, a worksheet's worth at a time; a
// worksheet after the first begins with the report's column headings, so
// that it reads on its own. `tabular` marks the headings and details, whose
// texts size the columns.
void forEachSheetRow(const Document& d, const Biff& biff, const RowWalk& walk,
                     const std::function<void(int sheet, int row, const QVector<Cell>& cells, bool tabular)>& visit)
{
    QVector<Cell> headings;
    int sheet = 0;
    int row = 0;
    forEachReportRow(d, biff, walk, [&](const QVector<Cell>& cells, ReportRow::Kind kind) {
        if (row == biff.maxRows) {
            ++sheet;
            row = 0;
            if (!headings.isEmpty())
                visit(sheet, row++, headings, true);
        }
        if (kind == ReportRow::Headings && headings.isEmpty())
            headings = cells;
        visit(sheet, row++, cells, kind == ReportRow::Detail || kind == ReportRow::Headings);
    });
}

// The workbook walks the rows twice, first to measure its columns and
// sheets, then to write its cells: one count over both, each in its words.
const RowWalk kMeasuring{0, 2, QStringLiteral("%L1 of %L2 rows measured")};
const RowWalk kWriting{1, 2, QStringLiteral("%L1 of %L2 rows written")};

// What the first pass over the rows finds: sizes, columns and the texts.
struct Plan {
    qint64 rows = 0;
    int columns = 0;
    QVector<int> widths; // characters
    QVector<qint64> sheetCells; // bytes of each worksheet's cell records
    QVector<qint64> sheetRows;  // rows of each worksheet
    QHash<QString, quint32> strings; // the shared table's index of each text
    QStringList stringList;
    quint32 textCells = 0;
};

qint64 cellRecordSize(const Biff& biff, const Cell& cell)
{
    switch (cell.kind) {
    case Cell::Number:
        return 4 + 14;
    case Cell::Blank:
        return 4 + 6;
    case Cell::Text:
        return biff.unicode ? 4 + 10 : 4 + 8 + cell.text.size();
    }
    return 0;
}

Plan planOf(const Document& d, const Biff& biff)
{
    Plan p;
    forEachSheetRow(d, biff, kMeasuring, [&](int sheet, int, const QVector<Cell>& cells, bool tabular) {
        if (sheet == p.sheetCells.size()) {
            p.sheetCells.append(0);
            p.sheetRows.append(0);
        }
        ++p.sheetRows[sheet];
        for (const Cell& cell : cells) {
            p.sheetCells[sheet] += cellRecordSize(biff, cell);
            p.columns = std::max(p.columns, cell.col + 1);
            if (tabular) {
                if (p.widths.size() <= cell.col)
                    p.widths.resize(cell.col + 1);
                const int width = cell.kind == Cell::Number ? 10 : int(std::min<qsizetype>(cell.text.size(), 60));
                p.widths[cell.col] = std::max(p.widths[cell.col], width);
            }
            if (cell.kind == Cell::Text && biff.unicode) {
                ++p.textCells;
                if (!p.strings.contains(cell.text)) {
                    p.strings.insert(cell.text, quint32(p.stringList.size()));
                    p.stringList.append(cell.text);
                }
            }
        }
        ++p.rows;
    });
    if (p.sheetCells.isEmpty()) { // a worksheet even for a report without rows
        p.sheetCells.append(0);
        p.sheetRows.append(0);
    }
    return p;
}

QStringList sheetNames(const Document& d, const Biff& biff, int count)
{
    // Names hold none of these, and no apostrophe at either end.
    QString base = d.name.trimmed();
    for (const QChar bad : {u'/', u'\\', u'?', u'*', u'[', u']', u':'})
        base.replace(bad, u'_');
    if (!biff.unicode) // a character the code page lacks would come out as "?"
        for (QChar& c : base)
            if (vb::toWindows1252(QStringView(&c, 1)) == "?")
                c = u'_';
    while (base.startsWith(u'\''))
        base.remove(0, 1);
    if (base.size() > kMaxSheetName)
        base.truncate(kMaxSheetName);
    while (base.endsWith(u'\''))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("Report");
    QStringList names{base};
    for (int i = 2; i <= count; ++i) {
        const QString suffix = QStringLiteral(" (%1)").arg(i);
        names << base.left(kMaxSheetName - suffix.size()) + suffix;
    }
    return names;
}

// ---- the workbook's globals ----

QByteArray bof(const Biff& biff, int type)
{
    Bytes b;
    b.u16(biff.version).u16(type).u16(0x0DBB).u16(0x07CC);
    if (biff.unicode)
        b.u32(0).u32(6); // no history; read by version 8 on
    return b.data();
}

QByteArray font(const Biff& biff, bool bold, bool italic)
{
    Bytes b;
    b.u16(200)            // 10 points, in twentieths
        .u16((bold ? 0x0001 : 0) | (italic ? 0x0002 : 0)) // the bold bit repeats the weight, for old readers
        .u16(0x7FFF)      // the window's text colour
        .u16(bold ? 700 : 400)
        .u16(0)           // neither super- nor subscript
        .u8(0).u8(0).u8(0).u8(0)
        .raw(shortText(biff, QStringLiteral("Arial")));
    return b.data();
}

// A style format (the 15 the format asks for, alike) or a cell's.
QByteArray xf(const Biff& biff, bool style, quint16 fontIndex, bool right = false)
{
    const int align = 0x20 | (right ? 3 : 0); // bottom; general or right
    const quint16 kind = style ? 0xFFF5 : 0x0001; // locked; a style's has no parent
    const int usedFont = !style && fontIndex != 0 ? 1 : 0; // the cell's own font, not its style's
    Bytes b;
    b.u16(fontIndex).u16(0).u16(kind); // number format 0: General
    if (biff.unicode) {
        b.u8(align)
            .u8(0).u8(0)
            .u8(usedFont << 3)
            .u32(0)               // no borders
            .u32(0)               // no fill
            .u16(0x20C0);         // pattern colours: the system's
    } else {
        b.u16(align | usedFont << 11)
            .u16(0x20C0)
            .u16(0).u16(0).u16(0);
    }
    return b.data();
}

// The shared string table, continued past the record limit as the format
// asks (a text's header never split, a text's characters going on after a
// byte that says how they are stored), and its index of every eighth or
// more text. `at` is the table's offset in the stream.
QByteArray sharedStrings(const Biff& biff, const Plan& p, qint64 at)
{
    QByteArray out;
    int recordStart = 0;
    auto begin = [&](quint16 id) {
        recordStart = int(out.size());
        out.append(Bytes().u16(id).u16(0).data());
    };
    auto end = [&] {
        const int length = int(out.size()) - recordStart - 4;
        qToLittleEndian(quint16(length), out.data() + recordStart + 2);
    };
    auto room = [&] { return biff.maxRecord - (int(out.size()) - recordStart - 4); };

    const int count = int(p.stringList.size());
    const int perBucket = std::max(8, (count + 127) / 128);
    Bytes index;
    index.u16(perBucket);

    begin(kSst);
    out.append(Bytes().u32(p.textCells).u32(quint32(count)).data());
    for (int i = 0; i < count; ++i) {
        const QString& text = p.stringList[i];
        const bool wide = !fitsOneByte(text);
        const int charSize = wide ? 2 : 1;
        if (room() < 3 + charSize) {
            end();
            begin(kContinue);
        }
        if (i % perBucket == 0)
            index.u32(quint32(at + out.size())).u16(int(out.size()) - recordStart).u16(0);
        out.append(Bytes().u16(int(text.size())).u8(wide ? 1 : 0).data());
        QStringView rest(text);
        for (;;) {
            const int fit = int(std::min<qsizetype>(rest.size(), room() / charSize));
            out.append(characters(rest.left(fit), wide));
            rest = rest.mid(fit);
            if (rest.isEmpty())
                break;
            end();
            begin(kContinue);
            out.append(char(wide ? 1 : 0));
        }
    }
    end();
    appendRecord(out, kExtSst, index.data());
    return out;
}

// The globals; `boundSheetAt` receives where each worksheet's stream offset
// is to be written.
QByteArray globals(const Biff& biff, const Plan& p, const QStringList& names, QVector<int>& boundSheetAt)
{
    QByteArray out;
    appendRecord(out, kBof, bof(biff, 0x0005));
    appendRecord(out, kCodePage, Bytes().u16(biff.codePage).data());
    appendRecord(out, kWindow1,
                 Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(600).data());
    for (int i = 0; i < 4; ++i)
        appendRecord(out, kFont, font(biff, false, false));
    appendRecord(out, kFont, font(biff, true, false));
    appendRecord(out, kFont, font(biff, false, true));
    for (int i = 0; i < kStyleXfs; ++i)
        appendRecord(out, kXf, xf(biff, true, 0));
    appendRecord(out, kXf, xf(biff, false, 0));
    appendRecord(out, kXf, xf(biff, false, kBoldFont));
    appendRecord(out, kXf, xf(biff, false, kItalicFont));
    appendRecord(out, kXf, xf(biff, false, 0, true));
    appendRecord(out, kXf, xf(biff, false, kBoldFont, true));
    appendRecord(out, kXf, xf(biff, false, kItalicFont, true));
    appendRecord(out, kStyle, Bytes().u16(0x8000).u8(0).u8(0xFF).data()); // built-in "Normal" on format 0
    for (const QString& name : names) {
        boundSheetAt.append(int(out.size()) + 4);
        Bytes b;
        b.u32(0); // written once the worksheets are placed
        if (biff.unicode)
            b.u8(0).u8(0); // visible worksheet
        else
            b.u16(0);
        appendRecord(out, kBoundSheet, b.raw(shortText(biff, name)).data());
    }
    if (biff.unicode)
        out.append(sharedStrings(biff, p, out.size()));
    appendRecord(out, kEof, {});
    return out;
}

// ---- the worksheets ----

QByteArray sheetHead(const Biff& biff, const Plan& p, qint64 rows)
{
    QByteArray out;
    appendRecord(out, kBof, bof(biff, 0x0010));
    appendRecord(out, kWsBool, Bytes().u16(0x04C1).data());
    for (int c = 0; c < p.widths.size(); ++c) {
        const int width = std::clamp(p.widths[c] + 2, 8, 62) * 256;
        appendRecord(out, kColInfo, Bytes().u16(c).u16(c).u16(width).u16(kPlainXf).u16(0).u16(0).data());
    }
    Bytes dimensions;
    if (biff.unicode)
        dimensions.u32(0).u32(quint32(rows));
    else
        dimensions.u16(0).u16(int(rows));
    appendRecord(out, kDimensions, dimensions.u16(0).u16(rows > 0 ? p.columns : 0).u16(0).data());
    return out;
}

QByteArray sheetTail(const Biff& biff, bool first)
{
    QByteArray out;
    Bytes window;
    window.u16(first ? 0x06B6 : 0x00B6).u16(0).u16(0); // grid, headers, zeros; the first selected
    if (biff.unicode)
        window.u16(0x40).u16(0).u16(0).u16(0).u16(0).u16(0);
    else
        window.u32(0);
    appendRecord(out, kWindow2, window.data());
    appendRecord(out, kEof, {});
    return out;
}

QByteArray cellRecord(const Biff& biff, const Plan& p, int row, const Cell& cell)
{
    Bytes b;
    b.u16(row).u16(cell.col).u16(cell.xf);
    QByteArray out;
    switch (cell.kind) {
    case Cell::Number:
        appendRecord(out, kNumber, b.f64(cell.number).data());
        break;
    case Cell::Blank:
        appendRecord(out, kBlank, b.data());
        break;
    case Cell::Text:
        if (biff.unicode) {
            appendRecord(out, kLabelSst, b.u32(p.strings.value(cell.text)).data());
        } else {
            const QByteArray text = vb::toWindows1252(cell.text);
            appendRecord(out, kLabel, b.u16(int(text.size())).raw(text).data());
        }
        break;
    }
    return out;
}

} // namespace

void writeExcelWorkbook(const Document& document, ExcelVersion version, QIODevice& out)
{
    const Biff& biff = version == ExcelVersion::Excel8 ? kExcel8 : kExcel5;
    const Plan p = planOf(document, biff);
    const int sheets = int(p.sheetCells.size());
    const QStringList names = sheetNames(document, biff, sheets);
    auto rowsOf = [&](int sheet) { return p.sheetRows[sheet]; };

    QVector<int> boundSheetAt;
    QByteArray head = globals(biff, p, names, boundSheetAt);
    qint64 size = head.size();
    for (int s = 0; s < sheets; ++s) {
        qToLittleEndian(quint32(size), head.data() + boundSheetAt[s]);
        size += sheetHead(biff, p, rowsOf(s)).size() + p.sheetCells[s] + sheetTail(biff, s == 0).size();
    }

    CompoundFileWriter file(out, QString::fromLatin1(biff.stream), size);
    file.write(head);
    QByteArray pending;
    auto flush = [&] {
        file.write(pending);
        pending.clear();
    };
    int current = 0;
    pending += sheetHead(biff, p, rowsOf(0));
    forEachSheetRow(document, biff, kWriting, [&](int sheet, int row, const QVector<Cell>& cells, bool) {
        if (sheet != current) {
            pending += sheetTail(biff, current == 0);
            pending += sheetHead(biff, p, rowsOf(sheet));
            current = sheet;
        }
        for (const Cell& cell : cells)
            pending += cellRecord(biff, p, row, cell);
        if (pending.size() > (1 << 16))
            flush();
    });
    pending += sheetTail(biff, sheets == 1);
    flush();
    file.finish();
}

QByteArray workbookBytes(const Document& document, ExcelVersion version)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeExcelWorkbook(document, version, buffer);
    return bytes;
}

} // namespace report
