#include "platform/ui/FittingLabel.h"

#include <QPainter>
#include <QStyle>
#include <climits>

namespace ui {

FittingLabel::FittingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

QRect FittingLabel::textBounds(const QFont& font, int width) const
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, INT_MAX), int(alignment()) | Qt::TextWordWrap, text());
}

QFont FittingLabel::fittedFont(const QRect& box) const
{
    ensurePolished(); // a style sheet may set the font
    QFont font = this->font();
    if (text().isEmpty() || font.pointSizeF() <= 0)
        return font;
    for (double size = font.pointSizeF(); size >= kSmallestPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        const QRect bounds = textBounds(font, box.width());
        if (bounds.width() <= box.width() && bounds.height() <= box.height())
            return font;
    }
    font.setPointSizeF(kSmallestPointSize);
    return font;
}

QFont FittingLabel::fittedFont() const
{
    return fittedFont(contentsRect());
}

int FittingLabel::heightForWidth(int width) const
{
    const int frame = height() - contentsRect().height();
    const int room = width - (this->width() - contentsRect().width());
    return textBounds(fittedFont(QRect(0, 0, room, contentsRect().height())), room).height() + frame;
}

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect();
    painter.setFont(fittedFont(box));
    style()->drawItemText(&painter, box, int(alignment()) | Qt::TextWordWrap, palette(), isEnabled(), text(),
                          foregroundRole());
}

} // namespace ui
