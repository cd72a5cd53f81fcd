#include "platform/report/PdfText.h"

#include "platform/report/PdfObjects.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>
#include <array>
#include <cmath>

namespace report {

namespace {

// Characters a face draws one to one, without shaping: the Latin, Greek and
// Cyrillic letters, punctuation and currency signs. Not the soft hyphen
// (drawn only at a break), combining marks, controls or other scripts.
const std::array<bool, 0x2100>& plainCharacters()
{
    static const std::array<bool, 0x2100> table = [] {
        std::array<bool, 0x2100> t{};
        auto mark = [&](char16_t from, char16_t to) {
            for (char16_t c = from; c <= to; ++c) t[c] = true;
        };
        mark(0x20, 0x7E);
        mark(0xA0, 0x24F);
        t[0xAD] = false;
        mark(0x370, 0x377);
        mark(0x37A, 0x37F);
        mark(0x384, 0x3FF);
        mark(0x400, 0x482);
        mark(0x48A, 0x52F);
        mark(0x1E00, 0x1EFF);
        mark(0x2010, 0x2027);
        mark(0x2030, 0x205E);
        mark(0x20A0, 0x20C0);
        return t;
    }();
    return table;
}

// Qt keeps layout figures in 64ths of a pixel.
double toQtFixed(double x)
{
    return roundToWhole(x * 64) / 64;
}

// Texts Qt's layout may draw with one glyph for several characters.
const char16_t* const kLigatures[] = {u"ffi", u"ffl", u"ff", u"fi", u"fl"};

} // namespace

struct Typesetter::Style {
    double size = 0;
    bool bold = false, italic = false;
    QFont font;
    PdfFont* face = nullptr;   // the family's face for this weight and slant
    QRawFont sized;            // that face at the size the layout uses
    double pixels = 0;         // that size
    double ascent = 0, descent = 0;
    std::vector<float> advances; // by glyph, pixels as Qt's layout has them; < 0 until asked
    bool ligatures = false;    // whether the face joins "fi", "fl" or "ff"
    bool emboldened = false, slanted = false;
    // The ASCII characters, which most texts are made of: each one's glyph
    // (looked up with the style), its advance, and the kerning of each pair
    // it starts, read at its first use. A character is ready once that use
    // has named its glyph: it is then set without asking anything more.
    struct Ascii {
        quint16 glyph = 0;  // 0: none, or not drawn plainly
        bool settled = false; // advance and kerning read, glyph named
        bool ready = false;   // settled, and not the start of a ligature
        double advance = 0;
    };
    static constexpr int kAscii = 128;
    std::array<Ascii, kAscii> ascii{};
    // The kerning of ASCII pairs, by left * kAscii + right, font units; a
    // last row of zeros for the first character of a text.
    static constexpr int kFirst = kAscii;
    std::vector<qint16> asciiKerns = std::vector<qint16>((kAscii + 1) * kAscii, 0);

    double advance(quint16 glyph)
    {
        if (glyph >= advances.size()) return 0;
        float& a = advances[glyph];
        if (a < 0) {
            const quint32 g = glyph;
            QPointF p;
            sized.advancesForGlyphIndexes(&g, &p, 1);
            a = float(p.x());
        }
        return a;
    }
    // Scaled as the shaper scales font units: a 16.16 factor to 64ths of a
    // pixel, halves rounded up.
    double kerning(int units) const { return double((units * kernFactor + 32768) >> 16) / 64; }
    qint64 kernFactor = 0; // pixels * 64 * 65536 / unitsPerEm, rounded down
};

Typesetter::Typesetter(const QString& family) : family_(family)
{
    auto image = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    image->setDotsPerMeterX(qRound(72 / 0.0254));
    image->setDotsPerMeterY(qRound(72 / 0.0254));
    device_ = std::move(image);
}

Typesetter::~Typesetter() = default;

PdfFont& Typesetter::fontFor(const QRawFont& raw)
{
    for (const auto& f : fonts_)
        if (f->raw().familyName() == raw.familyName() && f->raw().styleName() == raw.styleName() &&
            f->raw().weight() == raw.weight() && f->raw().style() == raw.style())
            return *f;
    auto font = std::make_unique<PdfFont>(raw, "F" + QByteArray::number(qulonglong(fonts_.size() + 1)));
    if (!font->isValid())
        throw FontNotEmbeddable("the face " + raw.familyName().toStdString() + " has no TrueType outlines");
    fonts_.push_back(std::move(font));
    return *fonts_.back();
}

Typesetter::Style& Typesetter::style(double size, bool bold, bool italic)
{
    // Texts come in long stretches of one style (a page's detail lines).
    if (last_ && last_->size == size && last_->bold == bold && last_->italic == italic) return *last_;
    return findStyle(size, bold, italic);
}

Typesetter::Style& Typesetter::findStyle(double size, bool bold, bool italic)
{
    for (const auto& s : styles_)
        if (s->size == size && s->bold == bold && s->italic == italic) return *(last_ = s.get());
    auto s = std::make_unique<Style>();
    s->size = size;
    s->bold = bold;
    s->italic = italic;
    s->font = QFont(family_);
    s->font.setPointSizeF(size);
    s->font.setBold(bold);
    s->font.setItalic(italic);
    const QFont onDevice(s->font, device_.get());
    const QRawFont raw = QRawFont::fromFont(onDevice);
    s->face = &fontFor(raw);
    s->sized = raw;
    s->pixels = raw.pixelSize();
    s->kernFactor = qint64(std::floor(s->pixels * 64 * 65536 / s->face->program().unitsPerEm()));
    const auto& plain = plainCharacters();
    for (char16_t c = 0; c < Style::kAscii; ++c)
        if (plain[c]) s->ascii[c].glyph = s->face->glyph(c);
    const QFontMetricsF metrics(s->font, device_.get());
    s->ascent = metrics.ascent();
    s->descent = metrics.descent();
    s->advances.assign(size_t(s->face->program().glyphCount()), -1.0f);
    s->emboldened = bold && raw.weight() < QFont::DemiBold;
    s->slanted = italic && raw.style() == QFont::StyleNormal;
    for (const char16_t* ligature : kLigatures) {
        const QString text = QString::fromUtf16(ligature);
        QTextLayout layout(text, s->font, device_.get());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            if (run.glyphIndexes().size() == 1 && run.glyphIndexes().size() < text.size()) {
                s->ligatures = true;
                fontFor(run.rawFont()).nameGlyph(quint16(run.glyphIndexes()[0]), text);
            }
    }
    styles_.push_back(std::move(s));
    return *(last_ = styles_.back().get());
}

void Typesetter::set(const PageItem& item, std::vector<GlyphRun>& runs)
{
    Style& s = style(item.size, item.bold, item.italic);
    runs.resize(1);
    GlyphRun& run = runs[0];
    double width = 0;
    if (!setPlainly(s, item, run, width)) return shape(s, item, runs);
    const QRectF& r = item.rect;
    run.x = item.align == Align::Right    ? r.right() - width
            : item.align == Align::Center ? r.left() + (r.width() - width) / 2
                                          : r.left();
    run.y = r.top() + toQtFixed((r.height() - (s.ascent + s.descent)) / 2) + s.ascent;
}

// A text of characters the face draws one to one, kerned by its pairs.
bool Typesetter::setPlainly(Style& s, const PageItem& item, GlyphRun& run, double& width)
{
    PdfFont& face = *s.face;
    const TrueTypeFont& program = face.program();
    const double perMille = 1000.0 / program.unitsPerEm();
    run.font = &face;
    run.size = s.pixels;
    run.emboldened = s.emboldened;
    run.slanted = s.slanted;
    const QString& text = item.text;
    const qsizetype n = text.size();
    run.glyphs.resize(size_t(n));
    run.shifts.clear();
    quint16* glyphs = run.glyphs.data();
    float* shifts = nullptr; // until a pair kerns
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    const qint16* kerns = s.asciiKerns.data();
    // The kerning of the character before with each ASCII one; none after
    // any other character.
    const qint16* row = kerns + Style::kFirst * Style::kAscii;
    int previous = -1;
    auto kerningAfter = [&](quint16 g) { return previous >= 0 ? program.kerning(quint16(previous), g) : 0; };
    double w = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = chars[i];
        quint16 g = 0;
        double advance = 0;
        int kern = 0;
        if (c < Style::kAscii && s.ascii[c].ready) { // most characters
            g = s.ascii[c].glyph;
            advance = s.ascii[c].advance;
            kern = row ? row[c] : kerningAfter(g);
            row = kerns + c * Style::kAscii;
        } else {
            const Plain plain = plainGlyph(s, chars + i, chars + n);
            if (plain.glyph == 0) return false;
            g = plain.glyph;
            advance = plain.advance;
            kern = row && c < Style::kAscii ? row[c] : kerningAfter(g);
            row = c < Style::kAscii ? kerns + c * Style::kAscii : nullptr;
        }
        if (kern != 0) {
            w += s.kerning(kern);
            if (!shifts) {
                run.shifts.resize(size_t(n)); // zeros
                shifts = run.shifts.data();
            }
            shifts[i] = float(-kern * perMille);
        }
        w += advance;
        glyphs[i] = g;
        previous = g;
    }
    width = w;
    return true;
}

// The glyph and advance of the character at `at` set plainly, its glyph
// named by its first use; no glyph when the text must be shaped (a
// character not plain or not in the face, a ligature's start).
Typesetter::Plain Typesetter::plainGlyph(Style& s, const char16_t* at, const char16_t* end)
{
    const auto& plain = plainCharacters();
    PdfFont& face = *s.face;
    const char16_t c = *at;
    if (c >= Style::kAscii) {
        if (c >= plain.size() || !plain[c]) return {};
        const quint16 g = face.glyph(c);
        if (g == 0) return {};
        face.use(g, c);
        return {g, s.advance(g)};
    }
    Style::Ascii& a = s.ascii[c];
    if (a.glyph == 0) return {};
    if (c == u'f' && s.ligatures && at + 1 < end && (at[1] == u'f' || at[1] == u'i' || at[1] == u'l'))
        return {};
    if (!a.settled) {
        a.advance = s.advance(a.glyph);
        const TrueTypeFont& program = face.program();
        qint16* row = s.asciiKerns.data() + c * Style::kAscii;
        if (program.hasKerning())
            for (int right = 0; right < Style::kAscii; ++right)
                if (const quint16 r = s.ascii[right].glyph) row[right] = qint16(program.kerning(a.glyph, r));
        face.use(a.glyph, c);
        a.settled = true;
        a.ready = !(c == u'f' && s.ligatures);
    }
    return {a.glyph, a.advance};
}

// Any other text, through Qt's layout as drawText lays it out: a line per
// line break, returns and tabs as blanks, trailing blanks counted.
// The texts of the glyphs a line draws for characters other than their
// own: a letter's joining form (Arabic), a ligature, a letter and its mark
// drawn as one. Each cluster of the line (characters shaped together, and
// the glyphs they became) gives the characters whose own glyph it does not
// draw to its first other glyph that has no text yet, so that a reader
// copies every character drawn. Glyphs of characters drawn as themselves
// are named by the characters (shape()).
void Typesetter::nameClusters(const QTextLine& line, const QString& text)
{
    struct Drawn {
        PdfFont* face;
        quint16 glyph;
        bool operator==(const Drawn&) const = default;
    };
    struct Cluster {
        QString characters;
        QList<Drawn> glyphs;
    };
    auto name = [](const Cluster& cluster) {
        QString others;
        QList<Drawn> own;
        for (const QChar c : cluster.characters) {
            bool drawn = false;
            if (!c.isSurrogate())
                for (const Drawn& d : cluster.glyphs)
                    if (d.glyph != 0 && d.face->glyph(c.unicode()) == d.glyph) {
                        drawn = true;
                        own << d;
                    }
            if (!drawn) others += c;
        }
        if (others.trimmed().isEmpty()) return;
        for (const Drawn& d : cluster.glyphs)
            if (!own.contains(d) && !d.face->named(d.glyph)) {
                // A letter and its mark drawn as one is the letter they compose.
                d.face->nameGlyph(d.glyph, others.normalized(QString::NormalizationForm_C));
                return;
            }
    };
    // A character's glyphs are its cluster's: characters whose glyphs meet
    // are of one cluster, and characters that give none yet (the first of a
    // ligature's) belong to the cluster after them.
    Cluster cluster;
    QString pending;
    const int end = line.textStart() + line.textLength();
    for (int at = line.textStart(); at < end; ++at) {
        QList<Drawn> glyphs;
        for (const QGlyphRun& part : line.glyphRuns(at, 1)) {
            PdfFont& face = fontFor(part.rawFont());
            for (const quint32 g : part.glyphIndexes()) glyphs << Drawn{&face, quint16(g)};
        }
        if (glyphs.isEmpty()) {
            pending += text[at];
            continue;
        }
        const bool meets = std::any_of(glyphs.cbegin(), glyphs.cend(),
                                       [&](const Drawn& d) { return cluster.glyphs.contains(d); });
        if (!meets) {
            name(cluster);
            cluster = {};
        }
        cluster.characters += pending + text[at];
        pending.clear();
        for (const Drawn& d : glyphs)
            if (!cluster.glyphs.contains(d)) cluster.glyphs << d;
    }
    name(cluster);
}

void Typesetter::shape(Style& s, const PageItem& item, std::vector<GlyphRun>& runs)
{
    runs.clear();
    QString text = item.text;
    if (const qsizetype variants = text.indexOf(QChar(0x9C)); variants >= 0) text.truncate(variants);
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\t') c = u' ';
        else if (c == u'\n') c = QChar::LineSeparator;
    }
    QTextLayout layout(text, s.font, device_.get());
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(0x01000000);
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent(); // unrounded, unlike height()
    }
    layout.endLayout();
    const QRectF& r = item.rect;
    const double top = r.top() + (r.height() - height) / 2;

    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        nameClusters(line, text);
        const double advance = line.horizontalAdvance();
        const double left = item.align == Align::Right    ? r.right() - advance
                            : item.align == Align::Center ? r.left() + (r.width() - advance) / 2
                                                          : r.left();
        for (const QGlyphRun& glyphRun : line.glyphRuns()) {
            PdfFont& face = fontFor(glyphRun.rawFont());
            const double size = glyphRun.rawFont().pixelSize();
            const double perMille = 1000.0 / size;
            const double unitScale = size / face.program().unitsPerEm();
            const QList<quint32> glyphs = glyphRun.glyphIndexes();
            const QList<QPointF> positions = glyphRun.positions();
            // The glyphs' texts: each character the face draws by itself.
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char16_t c = text[i].unicode();
                if (QChar::isSurrogate(c)) continue;
                const quint16 g = face.glyph(c);
                if (g != 0 && glyphs.contains(g)) face.use(g, c);
            }
            GlyphRun* run = nullptr;
            double pen = 0;
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                const quint16 g = quint16(glyphs[i]);
                const QPointF at = positions.value(i) + QPointF(left, top);
                face.use(g, QStringView());
                // A glyph off the baseline (a mark placed above another) starts a run of its own.
                if (!run || std::abs(at.y() - run->y) > 0.001) {
                    runs.emplace_back();
                    run = &runs.back();
                    run->font = &face;
                    run->size = size;
                    run->x = at.x();
                    run->y = at.y();
                    run->emboldened = s.emboldened;
                    run->slanted = s.slanted;
                    run->shifts.push_back(0);
                } else {
                    const double shift = (pen - at.x()) * perMille;
                    run->shifts.push_back(std::abs(shift) < 0.01 ? 0.0f : float(shift));
                }
                run->glyphs.push_back(g);
                pen = at.x() + face.program().advance(g) * unitScale;
            }
        }
    }
}

} // namespace report
