#include "platform/ui/PaintedFrames.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace ui {

namespace {

QString painterName() { return QStringLiteral("ui.paintedFrames"); }
bool gFramesUsed = true;

// What the control's painting depends on.
struct Look {
    QSize size;
    qreal ratio = 1;
    QPalette palette;
    QFont font;
    const QStyle* style = nullptr;
    QString text;
    qint64 picture = 0;
    int alignment = 0;
    int state = 0;

    bool operator==(const Look& o) const
    {
        return size == o.size && ratio == o.ratio && state == o.state && alignment == o.alignment
            && picture == o.picture && style == o.style && text == o.text && font == o.font && palette == o.palette
            && palette.resolveMask() == o.palette.resolveMask();
    }
};

Look lookOf(const QWidget* w)
{
    Look look;
    look.size = w->size();
    look.ratio = w->devicePixelRatioF();
    look.palette = w->palette();
    look.font = w->font();
    look.style = w->style();
    int bit = 0;
    auto flag = [&](bool on) { look.state |= int(on) << bit++; };
    flag(w->isEnabled());
    flag(w->isActiveWindow());
    flag(w->hasFocus());
    flag(w->testAttribute(Qt::WA_UnderMouse));
    flag(w->layoutDirection() == Qt::RightToLeft);
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        look.text = label->text();
        look.picture = label->pixmap().cacheKey();
        look.alignment = int(label->alignment());
        flag(label->wordWrap());
        look.state |= (label->margin() & 0xff) << 16;
        look.state |= (label->indent() & 0xff) << 24;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        look.text = button->text();
        look.picture = button->icon().cacheKey();
        look.alignment = button->iconSize().width() << 16 | button->iconSize().height();
        flag(button->isDown());
        flag(button->isChecked());
        if (const auto* push = qobject_cast<const QPushButton*>(w)) {
            flag(push->isDefault());
            flag(push->autoDefault());
            flag(push->isFlat());
        }
    }
    return look;
}

// Paints its control from the pictures of its looks.
class FramePainter final : public QObject {
public:
    explicit FramePainter(QWidget* widget)
        : QObject(widget)
    {
        setObjectName(painterName());
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            frames_.clear();
        if (event->type() != QEvent::Paint || drawing_ || !gFramesUsed)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // Only a control that fills its whole box is one picture.
        if (!w->autoFillBackground() || !w->palette().brush(w->backgroundRole()).isOpaque())
            return false;
        const QPixmap* frame = frameFor(lookOf(w));
        if (!frame) {
            // A look not seen before paints as usual; its picture is drawn
            // after this paint, as a control cannot be drawn twice at once.
            if (!pending_) {
                pending_ = true;
                QMetaObject::invokeMethod(this, [this, w] { drawFrame(w); }, Qt::QueuedConnection);
            }
            return false;
        }
        QPainter p(w);
        p.drawPixmap(0, 0, *frame);
        return true;
    }

private:
    // A control recoloured without end starts the list again rather than
    // grow it.
    static constexpr std::size_t kMaxKept = 16;

    const QPixmap* frameFor(const Look& look) const
    {
        for (const auto& f : frames_)
            if (f.first == look)
                return &f.second;
        return nullptr;
    }

    // Draws the control's present look as it draws itself on screen: its
    // background, then its own painting.
    void drawFrame(QWidget* w)
    {
        pending_ = false;
        Look look = lookOf(w);
        if (frameFor(look))
            return;
        if (frames_.size() >= kMaxKept)
            frames_.clear();
        QPixmap frame(look.size * look.ratio);
        frame.setDevicePixelRatio(look.ratio);
        frame.fill(look.palette.color(w->backgroundRole()));
        drawing_ = true;
        w->render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        drawing_ = false;
        frames_.emplace_back(std::move(look), frame);
    }

    std::vector<std::pair<Look, QPixmap>> frames_;
    bool drawing_ = false;
    bool pending_ = false;
};

} // namespace

void paintFromFrames(QWidget* widget)
{
    if (!widget || paintsFromFrames(widget))
        return;
    new FramePainter(widget);
}

bool paintsFromFrames(const QWidget* widget)
{
    return widget && widget->findChild<QObject*>(painterName(), Qt::FindDirectChildrenOnly);
}

void setFramesUsed(bool used)
{
    gFramesUsed = used;
}

} // namespace ui
