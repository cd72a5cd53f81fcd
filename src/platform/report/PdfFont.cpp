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

} // namespace

PdfFont::PdfFont(const QRawFont& raw, QByteArray resource)
    : raw_(raw), resource_(std::move(resource)),
      program_([&](const char* tag) { return raw.fontTable(tag); }), direct_(kDirect, kUnknown),
      used_(size_t(std::max(program_.glyphCount(), 0)), false), texts_(used_.size())
{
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

// Widths of the glyphs used, in thousandths of the em as the pages place
// them: consecutive glyphs share one list.
QByteArray PdfFont::widths() const
{
    const double scale = 1000.0 / program_.unitsPerEm();
    QByteArray w = "[";
    for (size_t g = 0; g < used_.size();) {
        if (!used_[g]) {
            ++g;
            continue;
        }
        w += QByteArray::number(qulonglong(g)) + " [";
        for (; g < used_.size() && used_[g]; ++g) w += pdfNumber(program_.advance(quint16(g)) * scale) + ' ';
        w.chop(1);
        w += "] ";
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
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto flush = [&] {
        if (count == 0) return;
        cmap += QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    for (size_t g = 0; g < used_.size(); ++g) {
        if (!used_[g] || texts_[g].isEmpty()) continue;
        entries += '<' + QByteArray::number(qulonglong(g), 16).rightJustified(4, '0').toUpper() + "> <" +
                   utf16Hex(texts_[g]) + ">\n";
        if (++count == 100) flush();
    }
    flush();
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

int PdfFont::write(PdfObjects& objects) const
{
    const int font = objects.reserve(), cid = objects.reserve(), descriptor = objects.reserve(),
              file = objects.reserve(), unicode = objects.reserve();
    const QByteArray name = '/' + subsetName();
    const double scale = 1000.0 / program_.unitsPerEm();
    const QRectF box = program_.boundingBox();
    auto ref = [](int n) { return QByteArray::number(n) + " 0 R"; };

    objects.object(font, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                             " /Encoding /Identity-H /DescendantFonts [" + ref(cid) + "] /ToUnicode " + ref(unicode) +
                             " >>");
    objects.object(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                            " /FontDescriptor " + ref(descriptor) + " /CIDToGIDMap /Identity /DW " +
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
    return font;
}

} // namespace report
