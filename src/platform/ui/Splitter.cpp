#include "platform/ui/Splitter.h"

#include "platform/vb/Colors.h"
#include "platform/vb/Twips.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitterHandle>
#include <cmath>

namespace ui {

namespace {
constexpr int kHandleTwips = 75;
} // namespace

// The handle does not move the regions while dragged: it moves the bar and
// applies the bar's position once, on release.
class ClampedSplitterHandle : public QSplitterHandle {
public:
    ClampedSplitterHandle(Qt::Orientation orientation, Splitter* parent)
        : QSplitterHandle(orientation, parent)
        , owner_(parent)
    {
        setCursor(orientation == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    }

    bool dragging() const { return dragging_; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        dragging_ = true;
        grabOffset_ = event->position().toPoint().x();
        QFrame* bar = owner_->ensureDragBar();
        if (!bar)
            return;
        const QPoint topLeft = mapTo(bar->parentWidget(), QPoint(0, 0));
        bar->setGeometry(QRect(topLeft, size()));
        bar->show();
        bar->raise();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!dragging_ || !owner_->bar_)
            return;
        const int x = mapTo(owner_->bar_->parentWidget(), event->position().toPoint()).x() - grabOffset_;
        owner_->bar_->move(x, owner_->bar_->y());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!dragging_ || event->button() != Qt::LeftButton)
            return;
        dragging_ = false;
        const int x = mapTo(owner_, event->position().toPoint()).x() - grabOffset_;
        if (owner_->bar_)
            owner_->bar_->hide();
        owner_->moveHandleTo(x);
    }

private:
    QPointer<Splitter> owner_;
    bool dragging_ = false;
    int grabOffset_ = 0;
};

Splitter::Splitter(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
{
    setOpaqueResize(false);
    setChildrenCollapsible(false);
    setHandleWidth(std::max(1, vb::twipsToPixels(kHandleTwips)));
}

void Splitter::setClamp(double minFraction, double maxFraction)
{
    minFraction_ = minFraction;
    maxFraction_ = std::max(minFraction, maxFraction);
}

int Splitter::clampedPosition(int x) const
{
    const int outer = window()->frameGeometry().width();
    const int low = int(std::lround(outer * minFraction_));
    const int high = int(std::lround(outer * maxFraction_));
    if (x < low)
        return low;
    if (x > high)
        return high;
    return x;
}

void Splitter::moveHandleTo(int x)
{
    if (count() < 2)
        return;
    const int position = clampedPosition(x);
    // The second region gives or takes what the first one changes.
    QList<int> widths = sizes();
    widths[1] = std::max(0, widths[1] + widths[0] - position);
    widths[0] = position;
    setSizes(widths);
    emit splitterReleased(handlePosition());
}

int Splitter::handlePosition() const
{
    return count() > 0 ? sizes().value(0) : 0;
}

bool Splitter::isDragging() const
{
    for (int i = 1; i < count(); ++i) {
        if (auto* h = dynamic_cast<ClampedSplitterHandle*>(handle(i)); h && h->dragging())
            return true;
    }
    return false;
}

QSplitterHandle* Splitter::createHandle()
{
    return new ClampedSplitterHandle(orientation(), this);
}

QFrame* Splitter::ensureDragBar()
{
    if (!bar_) {
        // Not a child of the splitter, which would take it for a region; a
        // splitter without a parent drags without the bar.
        if (!parentWidget())
            return nullptr;
        bar_ = new QFrame(parentWidget());
        bar_->setObjectName(QStringLiteral("fraSplitter"));
        bar_->setFrameShape(QFrame::NoFrame);
        bar_->setAutoFillBackground(true);
        QPalette p = bar_->palette();
        p.setColor(QPalette::Window, vb::colorFromBgr(vb::syscolor::ApplicationWorkspace));
        bar_->setPalette(p);
        bar_->hide();
    }
    return bar_;
}

} // namespace ui
