#pragma once
// A TrueType font as a PDF embeds it: the figures its font descriptor and
// widths need, its kerning pairs, and a subset of its program holding only
// the glyphs a document drew. Glyph numbers stay as they are in the font, so
// text can be written before the subset is known (a CID font with the
// identity map from character to glyph ids).
//
// Built from the font's own tables (QRawFont::fontTable); a font without
// TrueType outlines (glyf and loca) or with damaged tables is not valid and
// is left for another writer.
#include <QByteArray>
#include <QHash>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

namespace report {

class TrueTypeFont {
public:
    // Reads the tables through `table` ("head", "glyf", ...).
    explicit TrueTypeFont(const std::function<QByteArray(const char* tag)>& table);

    bool isValid() const { return valid_; }
    int unitsPerEm() const { return unitsPerEm_; }
    int glyphCount() const { return glyphCount_; }
    // A glyph's advance, in font units.
    int advance(quint16 glyph) const;
    // The kerning of a pair of glyphs, in font units (the 'kern' table's
    // horizontal pairs, as Qt's layout applies them); 0 for most pairs.
    int kerning(quint16 left, quint16 right) const
    {
        if (glyphKerns_.empty() || left >= glyphKerns_.size() || !glyphKerns_[left]) return 0;
        return kerns_.value(quint32(left) << 16 | right, 0);
    }
    bool hasKerning() const { return !kerns_.isEmpty(); }

    QString postScriptName() const { return postScriptName_; }
    QRectF boundingBox() const { return bbox_; } // font units, y up
    int ascent() const { return ascent_; }
    int descent() const { return descent_; } // negative below the baseline
    int capHeight() const { return capHeight_; }
    double italicAngle() const { return italicAngle_; }

    // A font program with the glyphs marked in `used` (indexed by glyph;
    // glyph 0 and the parts of composite glyphs are added), the others empty.
    QByteArray subset(const std::vector<bool>& used) const;

private:
    void readKerning(const QByteArray& kern);
    void readName(const QByteArray& name);

    bool valid_ = false;
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    bool longLoca_ = false;
    int ascent_ = 0, descent_ = 0, capHeight_ = 0;
    double italicAngle_ = 0;
    QRectF bbox_;
    QString postScriptName_;
    QByteArray head_, hhea_, maxp_, hmtx_, loca_, glyf_, cvt_, fpgm_, prep_;
    int hMetrics_ = 0;
    QHash<quint32, qint16> kerns_;   // left << 16 | right
    std::vector<bool> glyphKerns_;   // whether a glyph starts any pair
};

} // namespace report
