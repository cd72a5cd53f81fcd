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
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace report {

namespace {

// Pages compress quickly at this level and still shrink about tenfold.
constexpr int kPdfCompression = 6;

// Glyphs' codes inside a literal string, written at `p` (room for four
// bytes a glyph, the most an escaped code takes): a report's every character
// passes here. Returns where they end.
char* writeGlyphs(char* p, PdfFont& font, const quint16* glyphs, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        const PdfFont::Code& code = font.code(glyphs[i]);
        std::memcpy(p, code.bytes.data(), code.bytes.size());
        p += code.size;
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

// The drawing of one page, written in place into one buffer that becomes
// the page's stream: its rules and pictures first, then one text object
// with every text, each an operator placing it and one showing it.
class PageContent {
public:
    explicit PageContent(double height) : height_(height) {}

    // A new page, in room for the most a page took so far.
    void begin()
    {
        buffer_ = QByteArray(room_, Qt::Uninitialized);
        used_ = 0;
        // Each page is its own content stream: the line width and caps the
        // rules need are set again on every page that has rules.
        rules_ = false;
    }

    void rule(const QRectF& r)
    {
        char* p = room(32 + 4 * kMaxNumber);
        if (!rules_) p = put(p, "0.5 w 2 J\n");
        rules_ = true;
        p = writeNumber(p, r.left());
        *p++ = ' ';
        p = writeNumber(p, height_ - r.top());
        p = put(p, " m ");
        p = writeNumber(p, r.right());
        *p++ = ' ';
        p = writeNumber(p, height_ - r.top());
        p = put(p, " l S\n");
        end(p);
    }

    void picture(const QRectF& r, const QByteArray& name)
    {
        char* p = room(32 + 4 * kMaxNumber + name.size());
        p = put(p, "q ");
        p = writeNumber(p, r.width());
        p = put(p, " 0 0 ");
        p = writeNumber(p, r.height());
        *p++ = ' ';
        p = writeNumber(p, r.left());
        *p++ = ' ';
        p = writeNumber(p, height_ - r.bottom());
        p = put(p, " cm /");
        std::memcpy(p, name.constData(), size_t(name.size()));
        p += name.size();
        p = put(p, " Do Q\n");
        end(p);
    }

    // The texts follow the rules and pictures.
    void beginText()
    {
        end(put(room(3), "BT\n"));
        font_ = nullptr;
        size_ = 0;
        x_ = y_ = 0;
        absolute_ = true;
        emboldened_ = false;
    }

    QByteArray finish()
    {
        end(put(room(3), "ET\n"));
        buffer_.resize(used_);
        room_ = std::max(room_, used_);
        return std::move(buffer_);
    }

    void run(const GlyphRun& run)
    {
        const qsizetype glyphs = qsizetype(run.glyphs.size());
        bool kerned = false;
        for (qsizetype i = 1; i < qsizetype(run.shifts.size()) && !kerned; ++i) kerned = run.shifts[i] != 0;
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
        const double x = roundToWhole(run.x * 100) / 100, y = roundToWhole((height_ - run.y) * 100) / 100;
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
            p = writeGlyphs(p, *run.font, run.glyphs.data(), glyphs);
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
            p = writeGlyphs(p, *run.font, run.glyphs.data() + i, 1);
        }
        p = put(p, ")]TJ\n");
        end(p);
    }

private:
    // Room for `n` more bytes, grown by doubling; end() says where what was
    // written there ends.
    char* room(qsizetype n)
    {
        if (buffer_.size() - used_ < n) buffer_.resize(std::max(2 * buffer_.size(), used_ + n));
        return buffer_.data() + used_;
    }
    void end(const char* p) { used_ = p - buffer_.constData(); }

    double height_;
    QByteArray buffer_;  // the page's stream, written up to used_
    qsizetype used_ = 0;
    qsizetype room_ = 0; // the most a page took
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
        const Page laidOut = document.page(chosen[size_t(i)]);
        for (const PageItem& item : laidOut.items) {
            if (item.kind == PageItem::Rule) {
                content.rule(item.rect);
            } else if (item.kind == PageItem::Picture && !item.image.isNull()) {
                auto found = images.constFind(item.image.cacheKey());
                if (found == images.constEnd()) {
                    const QByteArray name = "Im" + QByteArray::number(images.size() + 1);
                    imageEntries += " /" + name + ' ' + QByteArray::number(writeImage(objects, item.image)) + " 0 R";
                    found = images.insert(item.image.cacheKey(), name);
                }
                content.picture(item.rect, *found);
            }
        }
        content.beginText();
        for (const PageItem& item : laidOut.items) {
            if (item.kind != PageItem::Text) continue;
            typesetter.set(item, runs);
            for (const GlyphRun& run : runs)
                if (!run.glyphs.empty()) content.run(run);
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
