/*
 * Draws the small icons of request lines with QPainter. Plain white, green and grey squares stand
 * for the image list, and a white box that is empty or holds a green check or red cross stands for
 * the scan states. linePicture draws all seven once into a static array indexed by the enum's
 * integer value, so the array's order has to follow LinePicture's order.
 */
#include "requests/LinePictures.h"

#include <QPainter>
#include <QPixmap>

namespace requests {

namespace {

QIcon box(const QColor& color)
{
    // A transparent 12×12 pixmap with the bordered square inset by one pixel.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(color);
    painter.setPen(Qt::black);
    painter.drawRect(1, 1, 9, 9);
    return QIcon(pixmap);
}

QIcon scanBox(LinePicture kind)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 11, 11);
    // Unscanned keeps the empty box; only Scanned and Refused get a mark.
    if (kind == LinePicture::Scanned) {
        painter.setPen(QPen(Qt::darkGreen, 2));
        painter.drawPolyline(QPolygon({QPoint(3, 7), QPoint(6, 10), QPoint(11, 3)}));
    } else if (kind == LinePicture::Refused) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(3, 3, 10, 10);
        painter.drawLine(10, 3, 3, 10);
    }
    return QIcon(pixmap);
}

QIcon drawn(LinePicture kind)
{
    switch (kind) {
    case LinePicture::None:
        return {};
    case LinePicture::Plain:
        return box(Qt::white);
    case LinePicture::Marked:
        return box(Qt::green);
    case LinePicture::SetAside:
        return box(Qt::gray);
    case LinePicture::Unscanned:
    case LinePicture::Scanned:
    case LinePicture::Refused:
        // The three scan kinds fall through to scanBox, which chooses the mark by kind.
        break;
    }
    return scanBox(kind);
}

} // namespace

QIcon linePicture(LinePicture kind)
{
    // Drawn once: every line shares them.
    static const QIcon pictures[] = {
        drawn(LinePicture::None),      drawn(LinePicture::Plain),   drawn(LinePicture::Marked),
        drawn(LinePicture::SetAside),  drawn(LinePicture::Unscanned), drawn(LinePicture::Scanned),
        drawn(LinePicture::Refused),
    };
    // There is no range check: kind has to be one of the seven values drawn above.
    return pictures[static_cast<int>(kind)];
}

} // namespace requests
