#include "platform/ui/MaximisedWindows.h"

#include "platform/ui/XDisplay.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

// On X a window manager announces itself with this property on the root
// window (the extended window manager hints).
bool xWindowManagerRunning()
{
    const std::unique_ptr<XDisplay> x = XDisplay::open();
    if (!x)
        return true; // no way to ask: leave the windows to the desktop
    using InternAtom = unsigned long (*)(void*, const char*, int);
    using DefaultRootWindow = unsigned long (*)(void*);
    using GetWindowProperty = int (*)(void*, unsigned long, unsigned long, long, long, int, unsigned long,
                                      unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    auto internAtom = reinterpret_cast<InternAtom>(x->symbol("XInternAtom"));
    auto rootWindow = reinterpret_cast<DefaultRootWindow>(x->symbol("XDefaultRootWindow"));
    auto getProperty = reinterpret_cast<GetWindowProperty>(x->symbol("XGetWindowProperty"));
    auto xFree = reinterpret_cast<Free>(x->symbol("XFree"));
    if (!internAtom || !rootWindow || !getProperty || !xFree)
        return true;
    const unsigned long check = internAtom(x->display(), "_NET_SUPPORTING_WM_CHECK", 1 /* only if it exists */);
    if (check == 0)
        return false;
    unsigned long type = 0, items = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    const int status = getProperty(x->display(), rootWindow(x->display()), check, 0, 1, 0, 0 /* any type */, &type,
                                   &format, &items, &after, &data);
    if (data)
        xFree(data);
    return status == 0 && items > 0;
}

class MaximisedWindowWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && (event->type() == QEvent::Show || widget->isVisible()))
                fitMaximisedWindow(widget);
        }
        return false;
    }
};

} // namespace

bool hasWindowManager()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return xWindowManagerRunning();
    // Platforms that draw every window themselves, with nobody to place
    // them (the offscreen one maximises by itself).
    static const QStringList bare = {QStringLiteral("vnc"),     QStringLiteral("linuxfb"),
                                     QStringLiteral("eglfs"),   QStringLiteral("minimal"),
                                     QStringLiteral("minimalegl"), QStringLiteral("vkkhrdisplay")};
    return !bare.contains(platform);
}

void fitMaximisedWindow(QWidget* widget)
{
    if (widget && widget->isWindow() && (widget->windowState() & Qt::WindowMaximized) && !hasWindowManager())
        fillAvailableScreen(widget);
}

void fillAvailableScreen(QWidget* widget)
{
    if (!widget || !widget->isWindow())
        return;
    const Qt::WindowStates state = widget->windowState();
    if (!(state & Qt::WindowMaximized) || (state & (Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (widget->geometry() != area)
        widget->setGeometry(area);
}

void installMaximisedWindowFitting()
{
    static MaximisedWindowWatch* watch = nullptr;
    if (watch || !qApp)
        return;
    watch = new MaximisedWindowWatch(qApp);
    qApp->installEventFilter(watch);
}

} // namespace ui
