#pragma once
// Where a page's text goes, glyph by glyph, as QPainter::drawText places it
// on the printer: the report's font at 72 dots per inch (a point is a unit,
// as the layout measured it), Qt's advances rounded as its layout rounds
// them, the face's kerning, the text centred on the item's height and
// aligned in its width. Most texts are plain (characters the face draws one
// to one, no ligature): they are set from the face's own tables without
// shaping. Any other text (a character the face lacks, a combining mark,
// another script, a ligature, a line break) is shaped by Qt's text layout,
// which also finds the faces that draw what the report's face lacks.
#include "platform/report/Document.h"
#include "platform/report/PdfFont.h"

#include <QFont>
#include <memory>
#include <stdexcept>
#include <vector>

class QPaintDevice;
class QTextLine;

namespace report {

// Glyphs of one face on one baseline.
struct GlyphRun {
    PdfFont* font = nullptr;
    double size = 0;           // the face's size, points
    double x = 0, y = 0;       // the first glyph's origin on the baseline, page points from the top left
    std::vector<quint16> glyphs;
    // Before each glyph: how far it stands left of where the one before it
    // ends, thousandths of the size (a PDF TJ adjustment; kerning). Empty
    // when every glyph follows the one before it.
    std::vector<float> shifts;
    bool emboldened = false;   // a bold the family lacks, drawn thicker
    bool slanted = false;      // an italic the family lacks, drawn slanted
};

// A face that cannot be embedded (no TrueType outlines): the document is
// left to Qt's own PDF writer.
class FontNotEmbeddable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Typesetter {
public:
    explicit Typesetter(const QString& family);
    ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    // The runs drawing a text item; `runs` is reused from item to item.
    // Raises FontNotEmbeddable.
    void set(const PageItem& item, std::vector<GlyphRun>& runs);

    // Every face drawn so far, in the order the pages first used them.
    const std::vector<std::unique_ptr<PdfFont>>& fonts() const { return fonts_; }

private:
    struct Style;
    Style& style(double size, bool bold, bool italic);
    Style& findStyle(double size, bool bold, bool italic);
    PdfFont& fontFor(const QRawFont& raw);
    bool setPlainly(Style& s, const PageItem& item, GlyphRun& run, double& width);
    struct Plain {
        quint16 glyph = 0; // 0: the text is shaped
        double advance = 0;
    };
    Plain plainGlyph(Style& s, const char16_t* at, const char16_t* end);
    void shape(Style& s, const PageItem& item, std::vector<GlyphRun>& runs);
    void nameClusters(const QTextLine& line, const QString& text);

    QString family_;
    std::unique_ptr<QPaintDevice> device_; // 72 dots per inch
    std::vector<std::unique_ptr<Style>> styles_;
    Style* last_ = nullptr;
    std::vector<std::unique_ptr<PdfFont>> fonts_;
};

} // namespace report
