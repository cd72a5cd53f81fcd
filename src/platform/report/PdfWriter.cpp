#include "platform/report/PdfWriter.h"

#include "platform/report/PdfObjects.h"
#include "platform/report/PdfText.h"
#include "platform/report/Render.h"
#include "platform/ui/LongWork.h"

#include <QDateTime>
#include <QHash>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QThread>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace report {

namespace {

// Pages compress quickly at this level and still shrink about tenfold.
constexpr int kPdfCompression = 6;

// Glyphs' two-byte codes inside a literal string, written at `p` (room for
// four bytes a glyph, the most escaping takes): a report's every character
// passes here. Returns where they end.
char* writeGlyphs(char* p, const quint16* glyphs, qsizetype count)
{
    // The byte after the backslash of each byte a literal string escapes.
    static constexpr std::array<char, 256> kEscaped = [] {
        std::array<char, 256> t{};
        t['('] = '(';
        t[')'] = ')';
        t['\\'] = '\\';
        t['\r'] = 'r';
        return t;
    }();
    for (qsizetype i = 0; i < count; ++i) {
        for (const quint8 byte : {quint8(glyphs[i] >> 8), quint8(glyphs[i] & 0xFF)}) {
            if (const char e = kEscaped[byte]) {
                *p++ = '\\';
                *p++ = e;
            } else {
                *p++ = char(byte);
            }
        }
    }
    return p;
}

template <size_t N>
char* put(char* p, const char (&text)[N])
{
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

QByteArray textString(const QString& text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// The drawing of one page: rules and pictures first, then one text object
// with every text, each an operator placing it and one showing it.
class PageContent {
public:
    explicit PageContent(double height) : height_(height) {}

    void begin()
    {
        // Emptied, not freed: every page is written in the room the last took.
        graphics_.resize(0);
        text_.resize(0);
        text_ += "BT\n";
        font_ = nullptr;
        size_ = 0;
        x_ = y_ = 0;
        absolute_ = true;
        emboldened_ = false;
        // Each page is its own content stream: the line width and caps the
        // rules need are set again on every page that has rules.
        rules_ = false;
    }

    QByteArray finish()
    {
        text_ += "ET\n";
        return graphics_ + text_;
    }

    void rule(const QRectF& r)
    {
        if (!rules_) graphics_ += "0.5 w 2 J\n";
        rules_ = true;
        appendNumber(graphics_, r.left());
        graphics_ += ' ';
        appendNumber(graphics_, height_ - r.top());
        graphics_ += " m ";
        appendNumber(graphics_, r.right());
        graphics_ += ' ';
        appendNumber(graphics_, height_ - r.top());
        graphics_ += " l S\n";
    }

    void picture(const QRectF& r, const QByteArray& name)
    {
        graphics_ += "q ";
        appendNumber(graphics_, r.width());
        graphics_ += " 0 0 ";
        appendNumber(graphics_, r.height());
        graphics_ += ' ';
        appendNumber(graphics_, r.left());
        graphics_ += ' ';
        appendNumber(graphics_, height_ - r.bottom());
        graphics_ += " cm /" + name + " Do Q\n";
    }

    void run(const GlyphRun& run)
    {
        const qsizetype glyphs = run.glyphs.size();
        bool kerned = false;
        for (qsizetype i = 1; i < run.shifts.size() && !kerned; ++i) kerned = run.shifts[i] != 0;
        const QByteArray& resource = run.font->resource();
        // Written in place, in room for the most the run can take: its face
        // and placing, and each glyph escaped with a shift before it.
        char* p = room(192 + resource.size() + glyphs * (kerned ? 6 + kMaxNumber : 4));
        if (run.font != font_ || run.size != size_) {
            *p++ = '/';
            std::memcpy(p, resource.constData(), size_t(resource.size()));
            p += resource.size();
            *p++ = ' ';
            p = writeNumber(p, run.size);
            p = put(p, " Tf\n");
            font_ = run.font;
            size_ = run.size;
        }
        if (run.emboldened != emboldened_) {
            if (run.emboldened) {
                p = put(p, "2 Tr ");
                p = writeNumber(p, run.size / 30);
                p = put(p, " w\n");
            } else {
                p = put(p, "0 Tr\n");
            }
            emboldened_ = run.emboldened;
        }
        const double x = std::round(run.x * 100) / 100, y = std::round((height_ - run.y) * 100) / 100;
        if (run.slanted || absolute_) {
            // A slanted text's matrix is set whole; the text after it starts anew.
            p = run.slanted ? put(p, "1 0 0.2 1 ") : put(p, "1 0 0 1 ");
            p = writeNumber(p, x);
            *p++ = ' ';
            p = writeNumber(p, y);
            p = put(p, " Tm ");
            absolute_ = run.slanted;
        } else {
            p = writeNumber(p, x - x_);
            *p++ = ' ';
            p = writeNumber(p, y - y_);
            p = put(p, " Td ");
        }
        x_ = x;
        y_ = y;
        if (!kerned) {
            *p++ = '(';
            p = writeGlyphs(p, run.glyphs.constData(), glyphs);
            p = put(p, ")Tj\n");
            return end(p);
        }
        p = put(p, "[(");
        for (qsizetype i = 0; i < glyphs; ++i) {
            if (i > 0 && run.shifts[i] != 0) {
                *p++ = ')';
                p = writeNumber(p, run.shifts[i]);
                *p++ = '(';
            }
            p = writeGlyphs(p, run.glyphs.constData() + i, 1);
        }
        p = put(p, ")]TJ\n");
        end(p);
    }

private:
    // Room for `n` more bytes of text, grown by doubling; end() says where
    // what was written there ends.
    char* room(qsizetype n)
    {
        const qsizetype at = text_.size();
        if (text_.capacity() < at + n) text_.reserve(std::max(2 * text_.capacity(), at + n));
        text_.resize(at + n);
        return text_.data() + at;
    }
    void end(const char* p) { text_.resize(p - text_.constData()); }

    double height_;
    QByteArray graphics_, text_;
    bool rules_ = false;
    const PdfFont* font_ = nullptr;
    double size_ = 0;
    double x_ = 0, y_ = 0;  // where the current text line starts, as written
    bool absolute_ = true;  // the next text is placed by its whole matrix
    bool emboldened_ = false;
};

// A picture as an image object: its colours, and its transparency as a
// mask of its own.
int writeImage(PdfObjects& objects, const QImage& picture)
{
    const bool alpha = picture.hasAlphaChannel();
    const QImage image = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int w = image.width(), h = image.height();
    QByteArray colours, mask;
    colours.reserve(qsizetype(w) * h * 3);
    if (alpha) mask.reserve(qsizetype(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar* line = image.constScanLine(y);
        if (!alpha) {
            colours.append(reinterpret_cast<const char*>(line), qsizetype(w) * 3);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            colours.append(reinterpret_cast<const char*>(line + x * 4), 3);
            mask += char(line[x * 4 + 3]);
        }
    }
    const QByteArray size = "/Width " + QByteArray::number(w) + " /Height " + QByteArray::number(h);
    int maskNumber = 0;
    if (alpha) {
        maskNumber = objects.reserve();
        objects.stream(maskNumber, "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                       mask);
    }
    const int number = objects.reserve();
    QByteArray dictionary = "/Type /XObject /Subtype /Image " + size +
                            " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate true";
    if (alpha) dictionary += " /SMask " + QByteArray::number(maskNumber) + " 0 R";
    objects.stream(number, dictionary, colours);
    return number;
}

// The document through the engine's own writer; raises FontNotEmbeddable
// for a face it cannot embed.
void writeOwn(const Document& document, QIODevice& out, const PdfOptions& options)
{
    PdfObjects objects(out, kPdfCompression, options.compressAside && QThread::idealThreadCount() > 1);
    const int catalog = objects.reserve(), pageTree = objects.reserve(), resources = objects.reserve();
    const QSizeF box = QSizeF(QPageSize(document.pageSize, QPageSize::Point).sizePoints());
    const QByteArray mediaBox = "[0 0 " + QByteArray::number(box.width()) + ' ' + QByteArray::number(box.height()) + ']';
    Typesetter typesetter(document.fontFamily);
    PageContent content(box.height());
    std::vector<GlyphRun> runs;
    QHash<qint64, QByteArray> images; // by the picture's key: its name on the pages
    QByteArray imageEntries;
    QByteArray kids;
    const std::vector<int> chosen = pageIndexes(options.pages, document.pageCount());
    const int pages = int(chosen.size());
    for (int i = 0; i < pages; ++i) {
        content.begin();
        for (const PageItem& item : document.page(chosen[size_t(i)]).items) {
            switch (item.kind) {
            case PageItem::Text:
                typesetter.set(item, runs);
                for (const GlyphRun& run : runs)
                    if (!run.glyphs.isEmpty()) content.run(run);
                break;
            case PageItem::Rule: content.rule(item.rect); break;
            case PageItem::Picture: {
                if (item.image.isNull()) break;
                auto found = images.constFind(item.image.cacheKey());
                if (found == images.constEnd()) {
                    const QByteArray name = "Im" + QByteArray::number(images.size() + 1);
                    imageEntries += " /" + name + ' ' + QByteArray::number(writeImage(objects, item.image)) + " 0 R";
                    found = images.insert(item.image.cacheKey(), name);
                }
                content.picture(item.rect, *found);
                break;
            }
            }
        }
        const int page = objects.reserve(), contents = objects.reserve();
        objects.stream(contents, {}, content.finish());
        objects.object(page, "<< /Type /Page /Parent " + QByteArray::number(pageTree) + " 0 R /MediaBox " + mediaBox +
                                 " /Resources " + QByteArray::number(resources) + " 0 R /Contents " +
                                 QByteArray::number(contents) + " 0 R >>");
        kids += QByteArray::number(page) + " 0 R ";
        if (options.progress) options.progress(i + 1, pages);
    }

    QByteArray fontEntries;
    for (const auto& font : typesetter.fonts())
        fontEntries += " /" + font->resource() + ' ' + QByteArray::number(font->write(objects)) + " 0 R";
    objects.object(resources, "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<" + fontEntries + " >> /XObject <<" +
                                  imageEntries + " >> >>");
    objects.object(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    objects.object(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pageTree) + " 0 R >>");
    const int info = objects.reserve();
    objects.object(info, "<< /Title " + textString(document.title) + " /Producer " + textString(QStringLiteral("Tolbrane")) +
                             " /CreationDate (D:" +
                             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                             "Z) >>");
    objects.finish(catalog, info);
}

// Qt's own writer, for a document whose faces cannot be embedded.
void writeThroughQt(const Document& document, QIODevice& out, const PdfOptions& options)
{
    QPdfWriter pdf(&out);
    pdf.setTitle(document.title);
    pdf.setResolution(300);
    renderDocument(pdf, document, options.progress, options.pages);
}

// A file written beside its name, which it takes once whole.
class PdfFile final : public PdfTarget {
public:
    explicit PdfFile(const QString& path) : path_(path) {}

    QIODevice* open() override
    {
        file_.emplace(path_);
        return file_->open(QIODevice::WriteOnly) ? &*file_ : nullptr;
    }
    bool keep() override { return file_->commit(); }
    void drop() override { file_.reset(); } // what was written beside the name goes

private:
    QString path_;
    std::optional<QSaveFile> file_;
};

} // namespace

void reportPdfProgress(int written, int pages)
{
    ui::reportProgress(QStringLiteral("%L1 of %L2 pages written").arg(written).arg(pages), written, pages);
}

bool writePdf(const Document& document, const QString& path, const PdfOptions& options)
{
    PdfFile file(path);
    return writePdf(document, file, options);
}

bool writePdf(const Document& document, PdfTarget& target, const PdfOptions& options)
{
    QIODevice* out = target.open();
    if (!out) return false;
    try {
        writeOwn(document, *out, options);
        return target.keep();
    } catch (const FontNotEmbeddable&) {
        target.drop();
    } catch (const PdfWriteFailed&) {
        // The target could not take it: what was written is gone.
        target.drop();
        return false;
    } catch (...) {
        target.drop();
        throw;
    }
    out = target.open();
    if (!out) return false;
    try {
        writeThroughQt(document, *out, options);
    } catch (...) {
        target.drop();
        throw;
    }
    return target.keep();
}

} // namespace report
