#include "platform/ui/WindowFrames.h"

#include "platform/ui/Form.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <optional>

namespace ui {

namespace {

const QString kCaptionName = QStringLiteral("lblOwnCaption");
constexpr int kBorder = 1;

// Keeps the band across the top of its window with the window's title, draws
// the border, and moves the window by the band.
class OwnCaption : public QObject {
public:
    OwnCaption(QWidget& window, QLabel& band) : QObject(&window), window_(&window), band_(&band)
    {
        band.installEventFilter(this);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!window_ || !band_)
            return false;
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::WindowTitleChange:
                band_->setText(window_->windowTitle());
                break;
            case QEvent::Resize:
            case QEvent::Show:
                band_->setGeometry(kBorder, kBorder, window_->width() - 2 * kBorder, band_->height());
                band_->raise();
                break;
            case QEvent::Paint: {
                QPainter p(window_);
                p.setPen(window_->palette().color(QPalette::Dark));
                p.drawRect(window_->rect().adjusted(0, 0, -1, -1));
                break;
            }
            default:
                break;
            }
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            auto* press = static_cast<QMouseEvent*>(event);
            // The window manager moves it where it can; else it follows the
            // pointer here.
            if (!(window_->windowHandle() && window_->windowHandle()->startSystemMove()))
                grabbedAt_ = press->globalPosition().toPoint() - window_->pos();
            return true;
        }
        if (event->type() == QEvent::MouseMove && grabbedAt_) {
            window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - *grabbedAt_);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease)
            grabbedAt_.reset();
        return false;
    }

private:
    QPointer<QWidget> window_;
    QPointer<QLabel> band_;
    std::optional<QPoint> grabbedAt_;
};

} // namespace

void frameWithoutTitleButtons(QWidget& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (auto* form = qobject_cast<FormWindow*>(&window)) {
        form->setCloseBox(false);
        form->setFixedBorder(true);
    }
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->setSizeGripEnabled(false);
    if (ownCaptionOf(window))
        return;
    auto* band = new QLabel(window.windowTitle(), &window);
    band->setObjectName(kCaptionName);
    band->setAutoFillBackground(true);
    QPalette colours = band->palette();
    colours.setColor(QPalette::Window, window.palette().color(QPalette::Highlight));
    colours.setColor(QPalette::WindowText, window.palette().color(QPalette::HighlightedText));
    band->setPalette(colours);
    QFont bold = band->font();
    bold.setBold(true);
    band->setFont(bold);
    band->setIndent(6);
    band->setFixedHeight(band->fontMetrics().height() + 8);
    band->setGeometry(kBorder, kBorder, window.width() - 2 * kBorder, band->height());
    // The layout's room starts under the band.
    const QMargins margins = window.contentsMargins();
    window.setContentsMargins(margins.left() + kBorder, margins.top() + band->height() + kBorder,
                              margins.right() + kBorder, margins.bottom() + kBorder);
    new OwnCaption(window, *band);
}

QLabel* ownCaptionOf(const QWidget& window)
{
    return window.findChild<QLabel*>(kCaptionName, Qt::FindDirectChildrenOnly);
}

} // namespace ui
