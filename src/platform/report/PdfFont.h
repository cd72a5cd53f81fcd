#pragma once
// A font face as a PDF page draws it: a composite font (Type 0) whose
// character codes are the face's glyph numbers, with a subset of its
// TrueType program embedded and a map from glyphs back to the text they
// stand for, so that the text can be searched and copied. The writer records
// every glyph it draws; the font's objects are written once, at the end.
#include "platform/report/TrueTypeFont.h"

#include <QRawFont>
#include <QString>
#include <vector>

namespace report {

class PdfObjects;

class PdfFont {
public:
    // `raw` is the face at any size; `resource` its name on the pages ("F1").
    PdfFont(const QRawFont& raw, QByteArray resource);

    // False when the face has no TrueType outlines to embed.
    bool isValid() const { return program_.isValid(); }
    const QByteArray& resource() const { return resource_; }
    const TrueTypeFont& program() const { return program_; }
    const QRawFont& raw() const { return raw_; }

    // The glyph of a character of the Basic Multilingual Plane; 0 when the
    // face has none.
    quint16 glyph(char16_t c)
    {
        if (c < kDirect) {
            quint16& g = direct_[c];
            if (g == kUnknown) g = lookUp(c);
            return g;
        }
        return lookUp(c);
    }

    // Notes that a glyph was drawn for `text` (the first text seen for a
    // glyph is the one its copy gives; a glyph shaped from several characters
    // may be drawn before any text names it).
    void use(quint16 glyph, QStringView text)
    {
        if (glyph < used_.size() && (!used_[glyph] || texts_[glyph].isEmpty())) markUsed(glyph, text);
    }
    void use(quint16 glyph, char16_t c)
    {
        if (glyph < used_.size() && (!used_[glyph] || texts_[glyph].isEmpty())) markUsed(glyph, QStringView(&c, 1));
    }

    // The text a glyph stands for where the face draws several characters as
    // one (a ligature), unless a use names it first.
    void nameGlyph(quint16 glyph, QStringView text)
    {
        if (glyph < texts_.size() && texts_[glyph].isEmpty()) texts_[glyph] = text.toString();
    }

    // Writes the font's objects; returns the number of the one pages name.
    int write(PdfObjects& objects) const;

private:
    static constexpr char16_t kDirect = 0x2100;
    static constexpr quint16 kUnknown = 0xFFFF;

    quint16 lookUp(char16_t c) const;
    void markUsed(quint16 glyph, QStringView text);
    QByteArray toUnicode() const;
    QByteArray widths() const;
    QByteArray subsetName() const;

    QRawFont raw_;
    QByteArray resource_;
    TrueTypeFont program_;
    std::vector<quint16> direct_;
    std::vector<bool> used_;
    std::vector<QString> texts_; // by glyph, for the glyphs used
};

} // namespace report
