#include "platform/report/Render.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPageSize>

namespace report {

void renderPage(QPainter& painter, const Document& document, int index, const QRectF& target)
{
    const Page& page = document.pages.at(index);
    const double scale = target.width() / document.pageSize.width();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    // Font sizes are set so that, after the scale, a point on the page is a point.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Rule) {
            QPen pen(Qt::black);
            pen.setWidthF(0.5);
            painter.setPen(pen);
            painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            continue;
        }
        if (item.kind == PageItem::Picture) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(item.rect, item.image);
            continue;
        }
        QFont font(document.fontFamily);
        font.setPointSizeF(item.size * 72.0 / dpi);
        font.setBold(item.bold);
        font.setItalic(item.italic);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const int align = (item.align == Align::Right    ? Qt::AlignRight
                           : item.align == Align::Center ? Qt::AlignHCenter
                                                         : Qt::AlignLeft) |
                          Qt::AlignVCenter | Qt::TextDontClip;
        painter.drawText(item.rect, align, item.text);
    }
    painter.restore();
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

void renderDocument(QPagedPaintDevice& device, const Document& document)
{
    device.setPageSize(QPageSize(document.pageSize, QPageSize::Point));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&device);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) device.newPage();
        const QRect page = painter.viewport();
        renderPage(painter, document, i, QRectF(page));
    }
}

} // namespace report
