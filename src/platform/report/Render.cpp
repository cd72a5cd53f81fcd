#include "platform/report/Render.h"

#include "platform/ui/LongWork.h"
#include "platform/vb/Heap.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <deque>
#include <numeric>

namespace report {

namespace {

// Draws pages on one painter, with one font per style for all of them.
class PagePainter {
public:
    PagePainter(QPainter& painter, const Document& document) : painter_(painter), document_(document)
    {
        // Font sizes are set so that, after the page's scale, a point on the page is a point.
        dpi_ = painter.device() ? painter.device()->logicalDpiY() : 72;
    }

    void draw(const Page& page, const QRectF& target)
    {
        const double scale = target.width() / document_.pageSize.width();
        painter_.save();
        painter_.translate(target.topLeft());
        painter_.scale(scale, scale);
        painter_.setPen(Qt::black);
        const QFont* current = nullptr;
        for (const PageItem& item : page.items) {
            if (item.kind == PageItem::Rule) {
                QPen pen(Qt::black);
                pen.setWidthF(0.5);
                painter_.setPen(pen);
                painter_.drawLine(item.rect.topLeft(), item.rect.topRight());
                painter_.setPen(Qt::black);
                continue;
            }
            if (item.kind == PageItem::Picture) {
                painter_.setRenderHint(QPainter::SmoothPixmapTransform);
                painter_.drawImage(item.rect, item.image);
                continue;
            }
            const QFont& f = font(item);
            if (&f != current) {
                painter_.setFont(f);
                current = &f;
            }
            const int align = (item.align == Align::Right    ? Qt::AlignRight
                               : item.align == Align::Center ? Qt::AlignHCenter
                                                             : Qt::AlignLeft) |
                              Qt::AlignVCenter | Qt::TextDontClip;
            painter_.drawText(item.rect, align, item.text);
        }
        painter_.restore();
    }

private:
    struct Style {
        double size;
        bool bold;
        bool italic;
        QFont font;
    };

    const QFont& font(const PageItem& item)
    {
        for (const Style& s : styles_)
            if (s.size == item.size && s.bold == item.bold && s.italic == item.italic) return s.font;
        QFont f(document_.fontFamily);
        f.setPointSizeF(item.size * 72.0 / dpi_);
        f.setBold(item.bold);
        f.setItalic(item.italic);
        styles_.push_back({item.size, item.bold, item.italic, f});
        return styles_.back().font;
    }

    QPainter& painter_;
    const Document& document_;
    double dpi_ = 72;
    std::deque<Style> styles_; // stays where it is as it grows
};

// Qt's PDF engine compresses every page through a buffer of several
// megabytes. The C library's default policy serves such a block from the top
// of the heap and hands it back to the system when it is freed, so every page
// would fault it in anew: most of the time of a long report. Under the
// program's heap policy (settled here too, for a caller that has not) the
// heap keeps such blocks while pages are drawn; afterwards what is free is
// handed back.
class HeapKeptWhileDrawing {
public:
    HeapKeptWhileDrawing() { vb::settleHeap(); }
    ~HeapKeptWhileDrawing() { vb::releaseFreedHeap(); }
    HeapKeptWhileDrawing(const HeapKeptWhileDrawing&) = delete;
    HeapKeptWhileDrawing& operator=(const HeapKeptWhileDrawing&) = delete;
};

} // namespace

void renderPage(QPainter& painter, const Document& document, int index, const QRectF& target)
{
    PagePainter(painter, document).draw(document.page(index), target);
}

QImage renderPageImage(const Document& document, int index, double scale)
{
    const QSize size = (document.pageSize * scale).toSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderPage(painter, document, index, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

std::vector<int> pageIndexes(const QPageRanges& chosen, int pageCount)
{
    std::vector<int> indexes;
    if (chosen.isEmpty()) {
        indexes.resize(size_t(std::max(pageCount, 0)));
        std::iota(indexes.begin(), indexes.end(), 0);
        return indexes;
    }
    for (const QPageRanges::Range& range : chosen.toRangeList())
        for (int page = std::max(range.from, 1); page <= std::min(range.to, pageCount); ++page)
            indexes.push_back(page - 1);
    return indexes;
}

void renderDocument(QPagedPaintDevice& device, const Document& document,
                    const std::function<void(int drawn, int pages)>& afterPage, const QPageRanges& chosen)
{
    const HeapKeptWhileDrawing heap;
    device.setPageSize(QPageSize(document.pageSize, QPageSize::Point));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&device);
    PagePainter pages(painter, document);
    const std::vector<int> indexes = pageIndexes(chosen, document.pageCount());
    const int count = int(indexes.size());
    try {
        for (int i = 0; i < count; ++i) {
            if (i > 0) device.newPage();
            pages.draw(document.page(indexes[size_t(i)]), QRectF(painter.viewport()));
            // Inside long work (ui/LongWork.h) each page says how far the
            // drawing is, unless the caller tells it its own way.
            if (afterPage)
                afterPage(i + 1, count);
            else
                ui::reportProgress(QStringLiteral("%L1 of %L2 pages").arg(i + 1).arg(count), i + 1, count);
        }
    } catch (...) {
        // Before the painter ends: ending it sends the pages drawn to a
        // printer that takes an abort.
        if (auto* printer = dynamic_cast<QPrinter*>(&device))
            printer->abort();
        throw;
    }
}

} // namespace report
