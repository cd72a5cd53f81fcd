#include "requests/ScanMarks.h"

#include <QPainter>
#include <QPixmap>

namespace requests {

QIcon scanPicture(ScanPicture kind)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 11, 11);
    switch (kind) {
    case ScanPicture::Unchecked:
        break;
    case ScanPicture::Checked:
        painter.setPen(QPen(Qt::darkGreen, 2));
        painter.drawPolyline(QPolygon({QPoint(3, 7), QPoint(6, 10), QPoint(11, 3)}));
        break;
    case ScanPicture::Wrong:
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(3, 3, 10, 10);
        painter.drawLine(10, 3, 3, 10);
        break;
    }
    return QIcon(pixmap);
}

} // namespace requests
