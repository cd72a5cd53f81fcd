/*
 * Reports how long the user has been idle. It asks the X screen-saver extension when the X display
 * and the libXss library can both be loaded. Otherwise it uses a timer that the application's own
 * key, button, move and wheel events restart. Desktop::open gathers the four needed functions or
 * yields null. idleMilliseconds falls back to the timer whenever Desktop is absent or its query
 * fails.
 */
#include "platform/ui/IdleTime.h"

#include "platform/ui/XDisplay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <dlfcn.h>

namespace ui {

// The X screen-saver extension, loaded when present so that the program
// needs neither at build time nor on a machine without X.
struct IdleTime::Desktop {
    // Laid out as the extension's info record, which queryInfo fills in; the fields must keep this
    // order and these types, and only idle is read.
    struct Info {
        unsigned long window;
        int state;
        int kind;
        unsigned long tilOrSince;
        unsigned long idle;
        unsigned long eventMask;
    };
    using DefaultRoot = unsigned long (*)(void*);
    using AllocInfo = Info* (*)();
    using QueryInfo = int (*)(void*, unsigned long, Info*);
    using Free = int (*)(void*);

    std::unique_ptr<XDisplay> x;
    void* xss = nullptr;
    DefaultRoot defaultRoot = nullptr;
    AllocInfo allocInfo = nullptr;
    QueryInfo queryInfo = nullptr;
    Free xfree = nullptr;

    static Desktop* open()
    {
        std::unique_ptr<XDisplay> x = XDisplay::open();
        if (!x)
            return nullptr;
        auto* d = new Desktop;
        d->x = std::move(x);
        d->xss = dlopen("libXss.so.1", RTLD_LAZY);
        d->defaultRoot = reinterpret_cast<DefaultRoot>(d->x->symbol("XDefaultRootWindow"));
        d->xfree = reinterpret_cast<Free>(d->x->symbol("XFree"));
        if (d->xss) {
            d->allocInfo = reinterpret_cast<AllocInfo>(dlsym(d->xss, "XScreenSaverAllocInfo"));
            d->queryInfo = reinterpret_cast<QueryInfo>(dlsym(d->xss, "XScreenSaverQueryInfo"));
        }
        // All four functions are needed; if any is missing, deleting d closes the display and any
        // loaded libXss, and the caller falls back to the timer.
        if (!d->defaultRoot || !d->xfree || !d->allocInfo || !d->queryInfo) {
            delete d;
            return nullptr;
        }
        return d;
    }

    // Returns false and leaves ms untouched if allocation or the query fails; once allocated, info
    // is released with XFree on both paths.
    bool idle(qint64& ms) const
    {
        Info* info = allocInfo();
        if (!info)
            return false;
        void* display = x->display();
        const bool ok = queryInfo(display, defaultRoot(display), info) != 0;
        if (ok)
            ms = qint64(info->idle);
        xfree(info);
        return ok;
    }

    ~Desktop()
    {
        x.reset();
        if (xss)
            dlclose(xss);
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

// Always returns false, so every event still reaches its target; only these four input types
// restart the timer.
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
