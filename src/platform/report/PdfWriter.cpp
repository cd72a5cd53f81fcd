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
#include <cmath>
#include <optional>

namespace report {

namespace {

// Pages compress quickly at this level and still shrink about tenfold.
constexpr int kPdfCompression = 6;

// Glyphs' two-byte codes inside a literal string, written in place: a
// report's every character passes here.
void appendGlyphs(QByteArray& out, const quint16* glyphs, qsizetype count)
{
    const qsizetype at = out.size();
    out.resize(at + 4 * count); // the most escaping can take
    char* p = out.data() + at;
    for (qsizetype i = 0; i < count; ++i) {
        for (const char byte : {char(glyphs[i] >> 8), char(glyphs[i] & 0xFF)}) {
            if (byte == '(' || byte == ')' || byte == '\\') {
                *p++ = '\\';
                *p++ = byte;
            } else if (byte == '\r') {
                *p++ = '\\';
                *p++ = 'r';
            } else {
                *p++ = byte;
            }
        }
    }
    out.resize(p - out.constData());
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
        if (run.font != font_ || run.size != size_) {
            text_ += '/' + run.font->resource() + ' ';
            appendNumber(text_, run.size);
            text_ += " Tf\n";
            font_ = run.font;
            size_ = run.size;
        }
        if (run.emboldened != emboldened_) {
            if (run.emboldened) {
                text_ += "2 Tr ";
                appendNumber(text_, run.size / 30);
                text_ += " w\n";
            } else {
                text_ += "0 Tr\n";
            }
            emboldened_ = run.emboldened;
        }
        const double x = std::round(run.x * 100) / 100, y = std::round((height_ - run.y) * 100) / 100;
        if (run.slanted || absolute_) {
            // A slanted text's matrix is set whole; the text after it starts anew.
            text_ += run.slanted ? "1 0 0.2 1 " : "1 0 0 1 ";
            appendNumber(text_, x);
            text_ += ' ';
            appendNumber(text_, y);
            text_ += " Tm ";
            absolute_ = run.slanted;
        } else {
            appendNumber(text_, x - x_);
            text_ += ' ';
            appendNumber(text_, y - y_);
            text_ += " Td ";
        }
        x_ = x;
        y_ = y;
        bool kerned = false;
        for (qsizetype i = 1; i < run.shifts.size() && !kerned; ++i) kerned = run.shifts[i] != 0;
        if (!kerned) {
            text_ += '(';
            appendGlyphs(text_, run.glyphs.constData(), run.glyphs.size());
            text_ += ")Tj\n";
            return;
        }
        text_ += "[(";
        for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
            if (i > 0 && run.shifts[i] != 0) {
                text_ += ')';
                appendNumber(text_, run.shifts[i]);
                text_ += '(';
            }
            appendGlyphs(text_, run.glyphs.constData() + i, 1);
        }
        text_ += ")]TJ\n";
    }

private:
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
