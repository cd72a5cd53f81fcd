#pragma once
// A font face as a PDF page draws it: a composite font (Type 0) with a
// subset of its TrueType program embedded and a map from its codes back to
// the text they stand for, so that the text can be searched and copied. The
// writer records every glyph it draws; the font's objects are written once,
// at the end.
//
// A glyph's code is given at its first drawing: one byte for the first 192
// glyphs a face draws, two for the rest; each code is its own CID, and a
// map from CIDs to glyphs is embedded with the font. A report's pages are mostly codes, and a page of
// one-byte codes is half the bytes to compress, and compresses in less than
// half the time. A face of more glyphs than such codes reach draws with its
// glyph numbers as codes (Identity-H).
#include "platform/report/TrueTypeFont.h"

#include <QRawFont>
#include <QString>
#include <array>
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

    // Whether a glyph has the text it stands for.
    bool named(quint16 glyph) const { return glyph < texts_.size() && !texts_[glyph].isEmpty(); }

    // The text a glyph stands for where the face draws several characters as
    // one (a ligature), unless a use names it first.
    void nameGlyph(quint16 glyph, QStringView text)
    {
        if (glyph < texts_.size() && texts_[glyph].isEmpty()) texts_[glyph] = text.toString();
    }

    // A glyph's code as a page's literal string holds it (escaped): its
    // bytes, room for four, and how many they are.
    struct Code {
        std::array<char, 4> bytes{};
        quint8 size = 0; // 0: not given yet
    };
    // The code of a glyph drawn; the first asking gives it, and the glyph is
    // then in the subset.
    const Code& code(quint16 glyph)
    {
        if (glyph >= codes_.size()) glyph = 0;
        const Code& c = codes_[glyph];
        if (c.size == 0) give(glyph);
        return c;
    }

    // Writes the font's objects; returns the number of the one pages name.
    int write(PdfObjects& objects) const;

private:
    static constexpr char16_t kDirect = 0x2100;
    static constexpr quint16 kUnknown = 0xFFFF;

    quint16 lookUp(char16_t c) const;
    void markUsed(quint16 glyph, QStringView text);
    // A glyph drawn: its code and the code's bytes (unescaped).
    struct Drawn {
        quint16 glyph;
        quint32 code;
        int bytes;
    };
    void give(quint16 glyph);
    static QByteArray codeHex(const Drawn& drawn);
    QByteArray codeSpace() const;
    QByteArray encoding() const;
    QByteArray cidToGlyph() const;
    QByteArray toUnicode() const;
    QByteArray widths() const;
    QByteArray subsetName() const;

    QRawFont raw_;
    QByteArray resource_;
    TrueTypeFont program_;
    std::vector<quint16> direct_;
    std::vector<bool> used_;
    std::vector<QString> texts_; // by glyph, for the glyphs used
    bool compact_;               // one- and two-byte codes; otherwise glyph numbers
    std::vector<Code> codes_;    // by glyph
    std::vector<Drawn> drawn_;   // in the order they were first drawn
};

} // namespace report
