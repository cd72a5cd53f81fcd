/*
 * Reads from a TrueType font the tables a PDF font needs, through the constructor's callback, and
 * keeps raw copies of them. The constructor checks table sizes and basic figures before it sets
 * valid_. advance, kerning and the PostScript name all come from the kept tables. subset keeps
 * glyph ids unchanged: glyphs not kept become empty entries of a rebuilt long-format loca, and the
 * tables are packed into a new font file with its directory and checksums.
 */
#include "platform/report/TrueTypeFont.h"

#include <QtEndian>
#include <algorithm>
#include <array>

namespace report {

namespace {

// Big-endian reads that answer 0 past the end: a damaged table gives
// nonsense figures, never a read outside it.
quint32 be32(const QByteArray& d, qsizetype at)
{
    // Also catches a read that starts inside the data but runs past its end.
    if (at < 0 || at + 4 > d.size()) return 0;
    return qFromBigEndian<quint32>(d.constData() + at);
}
quint16 be16(const QByteArray& d, qsizetype at)
{
    if (at < 0 || at + 2 > d.size()) return 0;
    return qFromBigEndian<quint16>(d.constData() + at);
}
qint16 bes16(const QByteArray& d, qsizetype at)
{
    // Reinterprets the 16 bits as two's complement: 0xFFFF gives -1.
    return qint16(be16(d, at));
}

void putBe16(QByteArray& d, qsizetype at, quint16 v)
{
    qToBigEndian<quint16>(v, d.data() + at);
}
void putBe32(QByteArray& d, qsizetype at, quint32 v)
{
    qToBigEndian<quint32>(v, d.data() + at);
}

// Adds up big-endian 32-bit words modulo 2^32, padding a short last word with zero bytes: bytes 01
// 02 03 count as 0x01020300.
quint32 tableChecksum(const QByteArray& d)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < d.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k) word = word << 8 | (i + k < d.size() ? quint8(d[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Composite glyph flags.
constexpr quint16 kArgsAreWords = 0x0001;
constexpr quint16 kHaveScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kHaveXYScale = 0x0040;
constexpr quint16 kHaveTwoByTwo = 0x0080;

} // namespace

TrueTypeFont::TrueTypeFont(const std::function<QByteArray(const char* tag)>& table)
{
    head_ = table("head");
    hhea_ = table("hhea");
    maxp_ = table("maxp");
    hmtx_ = table("hmtx");
    loca_ = table("loca");
    glyf_ = table("glyf");
    // These sizes reach the last field read from each table: head's loca format at 50, hhea's
    // metric count at 34, maxp's glyph count at 4. An early return leaves the font invalid.
    if (head_.size() < 54 || hhea_.size() < 36 || maxp_.size() < 6 || glyf_.isEmpty() || loca_.isEmpty() ||
        hmtx_.size() < 4)
        return;
    unitsPerEm_ = be16(head_, 18);
    glyphCount_ = be16(maxp_, 4);
    // A loca format of 1 means 32-bit offsets; any other value is read as 16-bit halved offsets.
    longLoca_ = bes16(head_, 50) == 1;
    // Never counts more long metrics than hmtx's 4-byte entries can hold.
    hMetrics_ = std::min<int>(be16(hhea_, 34), int(hmtx_.size() / 4));
    if (unitsPerEm_ < 16 || glyphCount_ < 1 || hMetrics_ < 1 ||
        loca_.size() < qsizetype(glyphCount_ + 1) * (longLoca_ ? 4 : 2))
        return;
    bbox_ = QRectF(QPointF(bes16(head_, 36), bes16(head_, 38)), QPointF(bes16(head_, 40), bes16(head_, 42)));
    ascent_ = bes16(hhea_, 4);
    descent_ = bes16(hhea_, 6);
    const QByteArray os2 = table("OS/2");
    // Only OS/2 version 2 or later carries a cap height at 88. A missing table reads as version 0,
    // which falls back to the ascent.
    capHeight_ = be16(os2, 0) >= 2 && os2.size() >= 90 ? bes16(os2, 88) : ascent_;
    const QByteArray post = table("post");
    // The angle is 16.16 fixed point: 0xFFF40000 gives -12.0.
    if (post.size() >= 8) italicAngle_ = qint32(be32(post, 4)) / 65536.0;
    cvt_ = table("cvt ");
    fpgm_ = table("fpgm");
    prep_ = table("prep");
    readKerning(table("kern"));
    readName(table("name"));
    valid_ = true;
}

int TrueTypeFont::advance(quint16 glyph) const
{
    // Glyphs past the last long metric share its advance.
    const int metric = std::min<int>(glyph, hMetrics_ - 1);
    return be16(hmtx_, qsizetype(metric) * 4);
}

// The horizontal format 0 subtables of a version 0 table: those Qt's
// layout kerns by.
void TrueTypeFont::readKerning(const QByteArray& kern)
{
    if (kern.size() < 4 || be16(kern, 0) != 0) return;
    const int tables = be16(kern, 2);
    qsizetype at = 4;
    for (int t = 0; t < tables && at + 6 <= kern.size(); ++t) {
        const quint16 length = be16(kern, at + 2);
        const quint16 coverage = be16(kern, at + 4);
        // Coverage 0x0001 is horizontal format 0 with no minimum, cross-stream or override bits.
        if (coverage == 0x0001) {
            const int pairs = be16(kern, at + 6);
            for (int i = 0; i < pairs; ++i) {
                // Pairs start after the 6-byte subtable header and the 8-byte format 0 header, and
                // each pair takes 6 bytes.
                const qsizetype p = at + 14 + qsizetype(i) * 6;
                if (p + 6 > kern.size()) break;
                const quint16 left = be16(kern, p);
                const quint32 key = quint32(left) << 16 | be16(kern, p + 2);
                // When several subtables give the same pair, the first value kept wins.
                if (!kerns_.contains(key)) kerns_.insert(key, bes16(kern, p + 4));
                // Grows to cover the highest left glyph, so kerning() can answer 0 without a hash
                // lookup.
                if (left >= glyphKerns_.size()) glyphKerns_.resize(size_t(left) + 1, false);
                glyphKerns_[left] = true;
            }
        }
        // A length under 6 would never move past the subtable, so reading stops.
        if (length < 6) break;
        at += length;
    }
}

// The PostScript name (name 6), kept to the characters a PDF name may hold.
void TrueTypeFont::readName(const QByteArray& name)
{
    const int count = be16(name, 2);
    const qsizetype strings = be16(name, 4);
    QString found;
    for (int i = 0; i < count && found.isEmpty(); ++i) {
        const qsizetype r = 6 + qsizetype(i) * 12;
        const quint16 platform = be16(name, r), id = be16(name, r + 6), length = be16(name, r + 8);
        // String offsets count from the storage area whose start the header gives.
        const qsizetype offset = strings + be16(name, r + 10);
        if (id != 6 || offset + length > name.size()) continue;
        if (platform == 3 || platform == 0) {
            // Platforms 0 and 3 hold UTF-16BE; an odd trailing byte is dropped.
            for (qsizetype k = 0; k + 1 < length; k += 2) found += QChar(be16(name, offset + k));
        } else if (platform == 1) {
            found = QString::fromLatin1(name.constData() + offset, length);
        }
    }
    for (const QChar c : found)
        if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("()<>[]{}/%#").contains(c))
            postScriptName_ += c;
    if (postScriptName_.isEmpty()) postScriptName_ = QStringLiteral("Font");
}

QByteArray TrueTypeFont::subset(const std::vector<bool>& used) const
{
    auto glyphAt = [&](int g) -> std::pair<qsizetype, qsizetype> {
        // Short offsets are stored halved, hence the doubling.
        qsizetype from = longLoca_ ? be32(loca_, qsizetype(g) * 4) : qsizetype(be16(loca_, qsizetype(g) * 2)) * 2;
        qsizetype to = longLoca_ ? be32(loca_, qsizetype(g + 1) * 4) : qsizetype(be16(loca_, qsizetype(g + 1) * 2)) * 2;
        // Offsets that run backwards or past glyf give an empty glyph.
        if (from > to || to > glyf_.size()) return {0, 0};
        return {from, to - from};
    };
    // The glyphs kept: those used, glyph 0, and every part of a kept composite.
    std::vector<bool> keep(size_t(glyphCount_), false);
    std::vector<int> todo{0};
    for (size_t g = 0; g < used.size() && g < keep.size(); ++g)
        if (used[g]) todo.push_back(int(g));
    while (!todo.empty()) {
        const int g = todo.back();
        todo.pop_back();
        // Component ids past the glyph count are dropped, and glyphs already kept are skipped, so
        // a composite that refers back to itself still ends.
        if (g >= glyphCount_ || keep[size_t(g)]) continue;
        keep[size_t(g)] = true;
        const auto [at, size] = glyphAt(g);
        // A negative contour count marks a composite, whose component records follow the 10-byte
        // glyph header.
        if (size < 10 || bes16(glyf_, at) >= 0) continue;
        qsizetype p = at + 10;
        // Starting with the more-components bit set makes the loop read at least one record. Each
        // record holds flags, a glyph id, arguments of 2 or 4 bytes, then an optional scale or
        // matrix.
        for (quint16 flags = kMoreComponents; (flags & kMoreComponents) && p + 4 <= at + size;) {
            flags = be16(glyf_, p);
            todo.push_back(be16(glyf_, p + 2));
            p += 4 + ((flags & kArgsAreWords) ? 4 : 2);
            p += (flags & kHaveScale) ? 2 : (flags & kHaveXYScale) ? 4 : (flags & kHaveTwoByTwo) ? 8 : 0;
        }
    }

    QByteArray glyf;
    QByteArray loca(qsizetype(glyphCount_ + 1) * 4, '\0');
    // Every glyph gets a loca entry; one not kept has equal start and end, so it is empty.
    for (int g = 0; g < glyphCount_; ++g) {
        putBe32(loca, qsizetype(g) * 4, quint32(glyf.size()));
        if (!keep[size_t(g)]) continue;
        const auto [at, size] = glyphAt(g);
        glyf.append(glyf_.constData() + at, size);
        while (glyf.size() % 4) glyf.append('\0');
    }
    putBe32(loca, qsizetype(glyphCount_) * 4, quint32(glyf.size()));
    QByteArray head = head_;
    // The adjustment must be zero while the file checksum is taken. The format is set to 1 because
    // the rebuilt loca uses 32-bit offsets.
    putBe32(head, 8, 0);  // checkSumAdjustment, set below
    putBe16(head, 50, 1); // long offsets

    struct Table {
        std::array<char, 4> tag;
        const QByteArray* data;
    };
    // Tags are in ascending order, as the table directory requires.
    std::vector<Table> tables = {{{'c', 'v', 't', ' '}, &cvt_}, {{'f', 'p', 'g', 'm'}, &fpgm_},
                                 {{'g', 'l', 'y', 'f'}, &glyf},  {{'h', 'e', 'a', 'd'}, &head},
                                 {{'h', 'h', 'e', 'a'}, &hhea_}, {{'h', 'm', 't', 'x'}, &hmtx_},
                                 {{'l', 'o', 'c', 'a'}, &loca},  {{'m', 'a', 'x', 'p'}, &maxp_},
                                 {{'p', 'r', 'e', 'p'}, &prep_}};
    // Empty tables are dropped, such as the cvt, fpgm and prep of a font without hinting.
    std::erase_if(tables, [](const Table& t) { return t.data->isEmpty(); });
    const int n = int(tables.size());
    // Finds the largest power of two no greater than n: for 9 tables, power 8 and log2 3 give a
    // searchRange of 128 and a rangeShift of 16.
    int power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray font(12 + 16 * n, '\0');
    putBe32(font, 0, 0x00010000);
    putBe16(font, 4, quint16(n));
    putBe16(font, 6, quint16(power * 16));
    putBe16(font, 8, quint16(log2));
    putBe16(font, 10, quint16(n * 16 - power * 16));
    qsizetype headAt = 0;
    for (int i = 0; i < n; ++i) {
        const Table& t = tables[size_t(i)];
        const qsizetype entry = 12 + 16 * i;
        std::copy(t.tag.begin(), t.tag.end(), font.data() + entry);
        putBe32(font, entry + 4, tableChecksum(*t.data));
        // Each table's offset is the current end of the file, since tables are appended in order
        // after the 12 + 16n byte directory.
        putBe32(font, entry + 8, quint32(font.size()));
        putBe32(font, entry + 12, quint32(t.data->size()));
        if (t.data == &head) headAt = font.size();
        font.append(*t.data);
        while (font.size() % 4) font.append('\0');
    }
    // Stores the fixed constant minus the whole file's checksum, taken while the adjustment field
    // was still zero.
    putBe32(font, headAt + 8, 0xB1B0AFBAu - tableChecksum(font));
    return font;
}

} // namespace report
