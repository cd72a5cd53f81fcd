#include "platform/ui/ConcealedWindows.h"

#include <QApplication>
#include <QChildEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace ui {

namespace {

const QString kCoverName = QStringLiteral("lockCover");

// One plain colour over the whole of a window, above every other child of
// it, whatever the window adds or raises meanwhile.
class WindowCover final : public QWidget {
public:
    explicit WindowCover(QWidget* window)
        : QWidget(window)
    {
        setObjectName(kCoverName);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        window->installEventFilter(this);
        for (QWidget* sibling : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (sibling != this)
                sibling->installEventFilter(this);
        setGeometry(window->rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x20, 0x30, 0x60)); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent()) {
            if (event->type() == QEvent::Resize) {
                setGeometry(parentWidget()->rect());
            } else if (event->type() == QEvent::ChildAdded) {
                // A control made meanwhile lies above what was there before.
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child != this && child->isWidgetType()) {
                    child->installEventFilter(this);
                    raise();
                }
            }
        } else if (event->type() == QEvent::ZOrderChange) {
            raise(); // a control raised meanwhile
        }
        return false;
    }
};

} // namespace

ConcealedWindows::ConcealedWindows(QWidget& shown)
    : QObject(&shown)
    , shown_(&shown)
{
    shown.installEventFilter(this);
    if (shown.isVisible())
        begin();
}

ConcealedWindows::~ConcealedWindows()
{
    end();
}

void ConcealedWindows::begin()
{
    if (std::exchange(concealing_, true))
        return;
    // Each window shown from now on is seen as it shows.
    qApp->installEventFilter(this);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            conceal(window);
}

void ConcealedWindows::end()
{
    if (!std::exchange(concealing_, false))
        return;
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget>& cover : std::as_const(covers_))
        delete cover.data();
    covers_.clear();
}

bool ConcealedWindows::belongsToShown(const QWidget* window) const
{
    if (!shown_)
        return false;
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == shown_)
            return true;
    // A box is kept above the window it was asked over as its transient child.
    const QWindow* lock = shown_->windowHandle();
    for (const QWindow* h = window->windowHandle(); h && lock; h = h->transientParent())
        if (h == lock)
            return true;
    return false;
}

void ConcealedWindows::conceal(QWidget* window)
{
    if (belongsToShown(window) || window->findChild<QWidget*>(kCoverName, Qt::FindDirectChildrenOnly))
        return;
    covers_ << new WindowCover(window);
}

bool ConcealedWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == shown_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // Minimised by a window manager, it is still up.
        if (event->type() == QEvent::Show)
            begin();
        else if (!event->spontaneous())
            end();
        return false;
    }
    if (concealing_ && event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            conceal(widget);
    }
    return false;
}

} // namespace ui
