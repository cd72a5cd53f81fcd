#include "platform/report/PdfFont.h"

#include "platform/report/PdfObjects.h"

#include <QCryptographicHash>

namespace report {

namespace {

QByteArray pdfNumber(double x)
{
    return QByteArray::number(x, 'f', 3).replace(QByteArrayView(".000"), QByteArrayView());
}

QByteArray utf16Hex(QStringView text)
{
    QByteArray hex;
    for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

QByteArray hex(quint32 value, int digits)
{
    return QByteArray::number(value, 16).rightJustified(digits, '0').toUpper();
}

// One-byte codes <00> to <BF>, then two-byte codes <C000> to <FFFF>: a
// face with no more glyphs than they reach draws with such codes.
constexpr size_t kOneByteCodes = 0xC0;
constexpr quint32 kFirstTwoByteCode = 0xC000;
constexpr size_t kCompactGlyphs = kOneByteCodes + (0x10000 - kFirstTwoByteCode);

// The byte after the backslash of a byte a literal string escapes; 0 for
// the others. Line ends are escaped too: readers take a line end inside a
// string as one, and some read a run of them as a single one.
char escapeOf(char byte)
{
    switch (byte) {
    case '(':
    case ')':
    case '\\':
        return byte;
    case '\r':
        return 'r';
    case '\n':
        return 'n';
    default:
        return 0;
    }
}

constexpr char kIdentity[] = "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>";

} // namespace

PdfFont::PdfFont(const QRawFont& raw, QByteArray resource)
    : raw_(raw), resource_(std::move(resource)),
      program_([&](const char* tag) { return raw.fontTable(tag); }), direct_(kDirect, kUnknown),
      used_(size_t(std::max(program_.glyphCount(), 0)), false), texts_(used_.size()),
      compact_(used_.size() <= kCompactGlyphs), codes_(std::max<size_t>(used_.size(), 1))
{
}

void PdfFont::give(quint16 glyph)
{
    Drawn d{glyph, glyph, 2};
    if (compact_ && drawn_.size() < kOneByteCodes) {
        d.code = quint32(drawn_.size());
        d.bytes = 1;
    } else if (compact_) {
        d.code = kFirstTwoByteCode + quint32(drawn_.size() - kOneByteCodes);
    }
    Code& code = codes_[glyph];
    int at = 0;
    for (int i = d.bytes - 1; i >= 0; --i) {
        const char byte = char((d.code >> (8 * i)) & 0xFF);
        if (const char escaped = escapeOf(byte)) {
            code.bytes[size_t(at++)] = '\\';
            code.bytes[size_t(at++)] = escaped;
        } else {
            code.bytes[size_t(at++)] = byte;
        }
    }
    code.size = quint8(at);
    drawn_.push_back(d);
    if (glyph < used_.size()) used_[glyph] = true;
}

QByteArray PdfFont::codeHex(const Drawn& d)
{
    return hex(d.code, 2 * d.bytes);
}

QByteArray PdfFont::codeSpace() const
{
    return compact_ ? "2 begincodespacerange\n<00> <BF>\n<C000> <FFFF>\nendcodespacerange\n"
                    : "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
}

// The map from the codes to the CIDs. A compact code's CID is the code's
// own number (<41> is CID 65, <C005> CID 49157) and the CIDToGIDMap takes
// each CID to its glyph: every CID a page names then lies in the code space
// it was written in. Readers that key a face's text by CID within the
// encoding's code space (MuPDF) read every glyph; CIDs that were the glyph
// numbers fell outside it once a glyph's number passed 191.
QByteArray PdfFont::encoding() const
{
    QByteArray cmap = QByteArray("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n") + kIdentity +
                      " def\n/CMapName /" + resource_ + "-Codes def\n/CMapType 1 def\n" + codeSpace();
    // The codes given run without a gap in each space: one range each.
    const size_t oneByte = std::min(drawn_.size(), kOneByteCodes), twoByte = drawn_.size() - oneByte;
    QByteArray ranges;
    int count = 0;
    if (oneByte > 0) {
        ranges += "<00> <" + hex(quint32(oneByte - 1), 2) + "> 0\n";
        ++count;
    }
    if (twoByte > 0) {
        ranges += '<' + hex(kFirstTwoByteCode, 4) + "> <" + hex(kFirstTwoByteCode + quint32(twoByte - 1), 4) + "> " +
                  QByteArray::number(kFirstTwoByteCode) + '\n';
        ++count;
    }
    if (count > 0) cmap += QByteArray::number(count) + " begincidrange\n" + ranges + "endcidrange\n";
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

// Each CID's glyph, two bytes each, from CID 0 to the last code given.
QByteArray PdfFont::cidToGlyph() const
{
    const quint32 last = drawn_.empty() ? 0 : drawn_.back().code;
    QByteArray map(2 * (qsizetype(last) + 1), '\0');
    for (const Drawn& d : drawn_) {
        map[2 * qsizetype(d.code)] = char(d.glyph >> 8);
        map[2 * qsizetype(d.code) + 1] = char(d.glyph & 0xFF);
    }
    return map;
}

quint16 PdfFont::lookUp(char16_t c) const
{
    const QChar ch(c);
    quint32 g = 0;
    int n = 1;
    if (!raw_.glyphIndexesForChars(&ch, 1, &g, &n) || n != 1 || g >= used_.size()) return 0;
    return quint16(g);
}

void PdfFont::markUsed(quint16 glyph, QStringView text)
{
    used_[glyph] = true;
    if (texts_[glyph].isEmpty()) texts_[glyph] = text.toString();
}

// A subset's name begins with six capitals of its own (the same glyphs give
// the same name).
QByteArray PdfFont::subsetName() const
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(program_.postScriptName().toLatin1());
    for (size_t g = 0; g < used_.size(); ++g)
        if (used_[g]) {
            const quint16 n = quint16(g);
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&n), 2));
        }
    const QByteArray digest = hash.result();
    QByteArray tag;
    for (int i = 0; i < 6; ++i) tag += char('A' + quint8(digest[i]) % 26);
    return tag + '+' + program_.postScriptName().toLatin1();
}

// Widths of the glyphs drawn by CID, in thousandths of the em as the pages
// place them: consecutive CIDs share one list. A compact face's CIDs are its
// codes, the others' their glyphs.
QByteArray PdfFont::widths() const
{
    const double scale = 1000.0 / program_.unitsPerEm();
    std::vector<std::pair<quint32, quint16>> cids; // CID, glyph; ascending
    if (compact_) {
        for (const Drawn& d : drawn_) cids.emplace_back(d.code, d.glyph);
    } else {
        for (size_t g = 0; g < used_.size(); ++g)
            if (used_[g]) cids.emplace_back(quint32(g), quint16(g));
    }
    QByteArray w = "[";
    for (size_t i = 0; i < cids.size();) {
        w += QByteArray::number(cids[i].first) + " [";
        size_t j = i;
        do {
            w += pdfNumber(program_.advance(cids[j].second) * scale) + ' ';
            ++j;
        } while (j < cids.size() && cids[j].first == cids[j - 1].first + 1);
        w.chop(1);
        w += "] ";
        i = j;
    }
    w += ']';
    return w;
}

QByteArray PdfFont::toUnicode() const
{
    QByteArray entries;
    int count = 0;
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n" +
                      codeSpace();
    auto flush = [&] {
        if (count == 0) return;
        cmap += QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    for (const Drawn& d : drawn_) {
        const QString& text = texts_[d.glyph];
        if (text.isEmpty()) continue;
        entries += '<' + codeHex(d) + "> <" + utf16Hex(text) + ">\n";
        if (++count == 100) flush();
    }
    flush();
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

int PdfFont::write(PdfObjects& objects) const
{
    const int font = objects.reserve(), cid = objects.reserve(), descriptor = objects.reserve(),
              file = objects.reserve(), unicode = objects.reserve(), codes = compact_ ? objects.reserve() : 0,
              glyphs = compact_ ? objects.reserve() : 0;
    const QByteArray name = '/' + subsetName();
    const double scale = 1000.0 / program_.unitsPerEm();
    const QRectF box = program_.boundingBox();
    auto ref = [](int n) { return QByteArray::number(n) + " 0 R"; };

    objects.object(font, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding " +
                             (compact_ ? ref(codes) : QByteArray("/Identity-H")) + " /DescendantFonts [" + ref(cid) +
                             "] /ToUnicode " + ref(unicode) + " >>");
    objects.object(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name + ' ' + kIdentity +
                            " /FontDescriptor " + ref(descriptor) + " /CIDToGIDMap " +
                            (compact_ ? ref(glyphs) : QByteArray("/Identity")) + " /DW " +
                            pdfNumber(program_.advance(0) * scale) + " /W " + widths() + " >>");
    const bool italic = program_.italicAngle() != 0;
    objects.object(descriptor,
                   "<< /Type /FontDescriptor /FontName " + name + " /Flags " + QByteArray::number(italic ? 4 + 64 : 4) +
                       " /FontBBox [" + pdfNumber(box.left() * scale) + ' ' + pdfNumber(box.top() * scale) + ' ' +
                       pdfNumber(box.right() * scale) + ' ' + pdfNumber(box.bottom() * scale) + "] /ItalicAngle " +
                       pdfNumber(program_.italicAngle()) + " /Ascent " + pdfNumber(program_.ascent() * scale) +
                       " /Descent " + pdfNumber(program_.descent() * scale) + " /CapHeight " +
                       pdfNumber(program_.capHeight() * scale) + " /StemV 80 /FontFile2 " + ref(file) + " >>");
    const QByteArray subset = program_.subset(used_);
    objects.stream(file, "/Length1 " + QByteArray::number(subset.size()), subset);
    objects.stream(unicode, {}, toUnicode());
    if (compact_) {
        objects.stream(codes, "/Type /CMap /CMapName /" + resource_ + "-Codes " + kIdentity, encoding());
        objects.stream(glyphs, {}, cidToGlyph());
    }
    return font;
}

} // namespace report
