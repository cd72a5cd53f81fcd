#include "platform/ui/IdleTime.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <dlfcn.h>

namespace ui {

// The X screen-saver extension, loaded when present so that the program
// needs neither at build time nor on a machine without X.
struct IdleTime::Desktop {
    struct Info {
        unsigned long window;
        int state;
        int kind;
        unsigned long tilOrSince;
        unsigned long idle;
        unsigned long eventMask;
    };
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using DefaultRoot = unsigned long (*)(void*);
    using AllocInfo = Info* (*)();
    using QueryInfo = int (*)(void*, unsigned long, Info*);
    using Free = int (*)(void*);

    void* x11 = nullptr;
    void* xss = nullptr;
    void* display = nullptr;
    CloseDisplay closeDisplay = nullptr;
    DefaultRoot defaultRoot = nullptr;
    AllocInfo allocInfo = nullptr;
    QueryInfo queryInfo = nullptr;
    Free xfree = nullptr;

    static Desktop* open()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return nullptr;
        auto* d = new Desktop;
        d->x11 = dlopen("libX11.so.6", RTLD_LAZY);
        d->xss = dlopen("libXss.so.1", RTLD_LAZY);
        if (d->x11 && d->xss) {
            auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(d->x11, "XOpenDisplay"));
            d->closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(d->x11, "XCloseDisplay"));
            d->defaultRoot = reinterpret_cast<DefaultRoot>(dlsym(d->x11, "XDefaultRootWindow"));
            d->xfree = reinterpret_cast<Free>(dlsym(d->x11, "XFree"));
            d->allocInfo = reinterpret_cast<AllocInfo>(dlsym(d->xss, "XScreenSaverAllocInfo"));
            d->queryInfo = reinterpret_cast<QueryInfo>(dlsym(d->xss, "XScreenSaverQueryInfo"));
            if (openDisplay && d->closeDisplay && d->defaultRoot && d->xfree && d->allocInfo && d->queryInfo)
                d->display = openDisplay(nullptr);
        }
        if (!d->display) {
            delete d;
            return nullptr;
        }
        return d;
    }

    bool idle(qint64& ms) const
    {
        Info* info = allocInfo();
        if (!info)
            return false;
        const bool ok = queryInfo(display, defaultRoot(display), info) != 0;
        if (ok)
            ms = qint64(info->idle);
        xfree(info);
        return ok;
    }

    ~Desktop()
    {
        if (display)
            closeDisplay(display);
        if (xss)
            dlclose(xss);
        if (x11)
            dlclose(x11);
    }
};

IdleTime::IdleTime(QObject* parent)
    : QObject(parent)
    , desktop_(Desktop::open())
{
    sinceInput_.start();
    if (qApp)
        qApp->installEventFilter(this);
}

IdleTime::~IdleTime()
{
    delete desktop_;
}

qint64 IdleTime::idleMilliseconds() const
{
    qint64 ms = 0;
    if (desktop_ && desktop_->idle(ms))
        return ms;
    return sinceInput_.elapsed();
}

bool IdleTime::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        sinceInput_.restart();
        break;
    default:
        break;
    }
    return false;
}

} // namespace ui
