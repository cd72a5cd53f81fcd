#include "platform/ui/OnScreen.h"

#include "platform/ui/MaximisedWindows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace ui {

namespace {

int into(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// Where a window reaching past its screen's available area goes instead.
std::optional<QPoint> placeOnScreen(const QWidget* window)
{
    if (!window || !window->isWindow() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return std::nullopt;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // The frame the window manager adds moves with the window.
    const QRect frame = window->frameGeometry();
    const QRect placed = wholeOnScreen(frame, screen->availableGeometry());
    if (placed == frame)
        return std::nullopt;
    return window->pos() + placed.topLeft() - frame.topLeft();
}

class OnScreenWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Resize) || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Resize) {
            // A shown window that grows past an edge comes back in, wherever
            // it was placed.
            if (window->isVisible())
                if (const std::optional<QPoint> at = placeOnScreen(window))
                    window->move(*at);
            return false;
        }
        keepOnScreen(window);
        // Again once the platform has put its frame around the window.
        QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
            if (w && w->isVisible())
                keepOnScreen(w);
        });
        return false;
    }
};

} // namespace

QRect wholeOnScreen(const QRect& frame, const QRect& area)
{
    if (area.isEmpty())
        return frame;
    return QRect(QPoint(into(frame.left(), frame.width(), area.left(), area.width()),
                        into(frame.top(), frame.height(), area.top(), area.height())),
                 frame.size());
}

void keepOnScreen(QWidget* window)
{
    const std::optional<QPoint> at = placeOnScreen(window);
    if (!at)
        return;
    // A window the program gave no place is the window manager's to place.
    if (!window->testAttribute(Qt::WA_Moved) && hasWindowManager())
        return;
    window->move(*at);
}

void installOnScreenPlacement()
{
    static QObject* watch = nullptr;
    if (watch || !qApp)
        return;
    watch = new OnScreenWatch(qApp);
    qApp->installEventFilter(watch);
}

} // namespace ui
