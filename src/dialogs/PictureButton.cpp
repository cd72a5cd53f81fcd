/*
 * Draws and wires the picture buttons of the small dialogs. Each PictureButton stacks two
 * same-size PictureImage labels, one with the normal artwork and one with the highlighted artwork,
 * and shows one of them. A completed left click on either label becomes the button's clicked
 * signal, and any mouse move over it becomes hovered. PictureHover is owned by the dialog window.
 * It turns hovered into a single highlight, clears the highlight on moves over the window itself,
 * and paints the window's background from its event filter.
 */
#include "dialogs/PictureButton.h"

#include "platform/ui/ControlArray.h"

#include <QEvent>
#include <algorithm>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace dialogs {

namespace {

// The artwork: a rounded plate with the caption, lighter and framed when
// highlighted.
QPixmap picture(const QString& caption, QSize size, bool highlighted)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, highlighted ? QColor(255, 236, 150) : QColor(90, 140, 200));
    fill.setColorAt(1, highlighted ? QColor(240, 180, 40) : QColor(40, 80, 150));
    p.setBrush(fill);
    p.setPen(QPen(highlighted ? QColor(160, 90, 0) : QColor(20, 40, 90), highlighted ? 3 : 1));
    // The plate is inset by 1.5 pixels on each side, so the frame stroke, up to 3 pixels wide when
    // highlighted, stays inside the pixmap.
    p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 8, 8);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // The font height is a third of the pixmap height but never below 10 pixels. A 40-pixel button
    // gets 13, and a 24-pixel one gets 10.
    font.setPixelSize(std::max(10, size.height() / 3));
    p.setFont(font);
    p.setPen(highlighted ? QColor(60, 30, 0) : Qt::white);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return pixmap;
}

} // namespace

PictureImage::PictureImage(QWidget* parent)
    : QLabel(parent)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void PictureImage::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureImage::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    // A click needs the armed left press and a release inside the label, so dragging off before
    // releasing cancels it. The flag is cleared on every release, whatever the outcome.
    if (pressed_ && event->button() == Qt::LeftButton && inside)
        emit clicked();
    pressed_ = false;
}

void PictureImage::mouseMoveEvent(QMouseEvent* event)
{
    // Taken here: the dialog's background must not see it as a move off the picture.
    event->accept();
    emit mouseMoved();
}

PictureButton::PictureButton(const QString& name, const QString& caption, QSize size, QWidget* parent)
    : QWidget(parent)
    , normal_(new PictureImage(this))
    , highlighted_(new PictureImage(this))
{
    setObjectName(name);
    setFixedSize(size);
    setMouseTracking(true);
    normal_->setObjectName(ui::arrayElementName(name, 0));
    highlighted_->setObjectName(ui::arrayElementName(name, 1));
    normal_->setPixmap(picture(caption, size, false));
    highlighted_->setPixmap(picture(caption, size, true));
    normal_->setToolTip(caption);
    highlighted_->setToolTip(caption);
    // Each highlighted picture is moved and sized onto its normal one.
    for (PictureImage* image : {normal_, highlighted_}) {
        // Both labels cover the whole button from its origin, so hiding one reveals the other in
        // the same place. Both forward their clicks and moves as the button's own signals.
        image->setGeometry(0, 0, size.width(), size.height());
        connect(image, &PictureImage::clicked, this, &PictureButton::clicked);
        connect(image, &PictureImage::mouseMoved, this, &PictureButton::hovered);
    }
    highlighted_->hide();
}

void PictureButton::setHighlighted(bool on)
{
    highlighted_->setVisible(on);
    normal_->setVisible(!on);
}

bool PictureButton::isHighlighted() const
{
    // isHidden reflects the explicit hide or show from setHighlighted, so the answer is right even
    // before the dialog is on screen.
    return !highlighted_->isHidden();
}

PictureHover::PictureHover(QWidget& window, QList<PictureButton*> buttons)
    : QObject(&window)
    , window_(&window)
{
    // Tracking on the window delivers moves over its bare background to the filter below, without
    // a mouse button held.
    window.setMouseTracking(true);
    window.installEventFilter(this);
    for (PictureButton* button : buttons) {
        buttons_ << button;
        connect(button, &PictureButton::hovered, this, [this, button] { highlightOnly(button); });
    }
}

void PictureHover::highlightOnly(PictureButton* button)
{
    for (const auto& b : buttons_) {
        // Buttons already destroyed are skipped through their QPointer. Passing nullptr matches no
        // button, which clears every highlight.
        if (b)
            b->setHighlighted(b == button);
    }
}

bool PictureHover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::MouseMove)
        highlightOnly(nullptr);
    if (watched == window_ && event->type() == QEvent::Paint)
        paintDialogBackground(*window_);
    // Returning false lets every event reach the window as well, so the background is painted
    // first and the window's own painting follows.
    return false;
}

void paintDialogBackground(QWidget& window)
{
    QPainter p(&window);
    QLinearGradient fill(0, 0, 0, window.height());
    fill.setColorAt(0, QColor(235, 244, 252));
    fill.setColorAt(1, QColor(190, 212, 235));
    p.fillRect(window.rect(), fill);
    p.setPen(QPen(QColor(70, 100, 140), 2));
    p.drawRect(window.rect().adjusted(1, 1, -1, -1));
}

} // namespace dialogs
