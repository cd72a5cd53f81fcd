#include "platform/ui/DrawnPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

namespace {

constexpr int kSize = 16;

void person(QPainter& p, const QPointF& at, double scale, const QColor& colour)
{
    p.setBrush(QColor(255, 220, 180));
    p.drawEllipse(at + QPointF(0, -4 * scale), 2.6 * scale, 2.6 * scale);
    p.setBrush(colour);
    QPainterPath body;
    body.moveTo(at + QPointF(-4.5 * scale, 5 * scale));
    body.quadTo(at + QPointF(-4.5 * scale, -0.5 * scale), at + QPointF(0, -0.5 * scale));
    body.quadTo(at + QPointF(4.5 * scale, -0.5 * scale), at + QPointF(4.5 * scale, 5 * scale));
    body.closeSubpath();
    p.drawPath(body);
}

void house(QPainter& p, const QRectF& box, const QColor& wall)
{
    p.setBrush(wall);
    p.drawRect(QRectF(box.left(), box.top() + box.height() * 0.4, box.width(), box.height() * 0.6));
    p.setBrush(QColor(180, 40, 30));
    QPainterPath roof;
    roof.moveTo(box.left() - 1, box.top() + box.height() * 0.45);
    roof.lineTo(box.center().x(), box.top());
    roof.lineTo(box.right() + 1, box.top() + box.height() * 0.45);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(QColor(90, 60, 30));
    p.drawRect(QRectF(box.center().x() - 1.5, box.bottom() - 4, 3, 4));
}

void coin(QPainter& p)
{
    p.setBrush(QColor(240, 190, 40));
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(120, 80, 0), 1.4));
    // A P with two bars, as the peso sign.
    p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 11.5));
    p.drawArc(QRectF(4.5, 4.5, 6, 4.5), -90 * 16, 180 * 16);
    p.drawLine(QPointF(4.5, 6), QPointF(11, 6));
    p.drawLine(QPointF(4.5, 7.5), QPointF(11, 7.5));
}

void sheet(QPainter& p, const QColor& paper)
{
    p.setBrush(paper);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
}

// Draws the picture on its 16 x 16 ground.
void drawPictureOn(QPainter& p, Picture picture)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    switch (picture) {
    case Picture::Letter:
        p.setBrush(QColor(250, 245, 225));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawLine(QPointF(1.5, 4.5), QPointF(8, 10));
        p.drawLine(QPointF(14.5, 4.5), QPointF(8, 10));
        break;
    case Picture::People:
        person(p, QPointF(5, 9), 0.85, QColor(60, 110, 190));
        person(p, QPointF(11, 10), 0.95, QColor(40, 140, 80));
        break;
    case Picture::Person:
        person(p, QPointF(8, 9.5), 1.1, QColor(60, 110, 190));
        break;
    case Picture::Capsule:
        p.translate(8, 8);
        p.rotate(-45);
        p.setBrush(QColor(220, 50, 50));
        p.drawRoundedRect(QRectF(-6.5, -3, 6.5, 6), 3, 3);
        p.setBrush(QColor(245, 245, 245));
        p.drawRoundedRect(QRectF(0, -3, 6.5, 6), 3, 3);
        break;
    case Picture::Buildings:
        house(p, QRectF(1, 4, 6.5, 11), QColor(230, 220, 190));
        house(p, QRectF(8.5, 2, 6.5, 13), QColor(210, 225, 240));
        break;
    case Picture::Building:
        house(p, QRectF(2.5, 2, 11, 13), QColor(230, 220, 190));
        break;
    case Picture::Coin:
        coin(p);
        break;
    case Picture::CoinCrossed:
        coin(p);
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case Picture::Printer:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(150, 155, 160));
        p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10, 7, 4.5));
        p.drawLine(QPointF(6, 12), QPointF(10, 12));
        break;
    case Picture::Spreadsheet:
        sheet(p, QColor(225, 245, 225));
        p.setPen(QPen(QColor(30, 120, 50), 0.8));
        for (double y : {5.5, 8.5, 11.5})
            p.drawLine(QPointF(3.5, y), QPointF(12.5, y));
        p.drawLine(QPointF(6.5, 3), QPointF(6.5, 14));
        p.drawLine(QPointF(9.5, 3), QPointF(9.5, 14));
        break;
    case Picture::Document:
        sheet(p, Qt::white);
        p.setPen(QPen(QColor(40, 70, 160), 1));
        for (double y : {5.0, 7.5, 10.0, 12.5})
            p.drawLine(QPointF(4.5, y), QPointF(y > 12 ? 9 : 11.5, y));
        break;
    case Picture::Bin:
        p.setBrush(QColor(190, 195, 200));
        p.drawRect(QRectF(3, 2.5, 10, 2));
        QPainterPath can;
        can.moveTo(4, 5);
        can.lineTo(12, 5);
        can.lineTo(11, 14.5);
        can.lineTo(5, 14.5);
        can.closeSubpath();
        p.drawPath(can);
        p.drawLine(QPointF(6.5, 7), QPointF(6.8, 13));
        p.drawLine(QPointF(9.5, 7), QPointF(9.2, 13));
        break;
    }
}

} // namespace

QIcon drawnPicture(Picture picture)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    drawPictureOn(p, picture);
    p.end();
    return QIcon(pixmap);
}

QImage drawnPictureImage(Picture picture, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(double(size) / kSize, double(size) / kSize);
    drawPictureOn(p, picture);
    p.end();
    return image;
}

} // namespace ui
