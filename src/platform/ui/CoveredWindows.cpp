#include "platform/ui/CoveredWindows.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>

namespace ui {

namespace {

// From the X protocol: the event mask bit that asks for visibility events,
// the window attribute it is set with, the event's code and its states.
constexpr std::uint32_t kVisibilityChangeMask = 1u << 16;
constexpr std::uint32_t kEventMaskAttribute = 1u << 11;
constexpr std::uint8_t kVisibilityNotify = 15;
constexpr std::uint8_t kFullyObscured = 2;

// A visibility event as the server sends it.
struct VisibilityEvent {
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint8_t state;
};

struct Cookie {
    unsigned int sequence;
};

} // namespace

// libxcb, loaded at run time (the program needs no X to build or to run),
// and a connection of our own to the display Qt uses.
struct CoveredWindows::X {
    void* library = nullptr;
    void* connection = nullptr;
    Cookie (*changeAttributes)(void*, std::uint32_t, std::uint32_t, const void*) = nullptr;
    int (*flush)(void*) = nullptr;
    void* (*pollForEvent)(void*) = nullptr;
    int (*hasError)(void*) = nullptr;
    QSocketNotifier* notifier = nullptr;

    static X* open()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return nullptr;
        void* library = dlopen("libxcb.so.1", RTLD_LAZY);
        if (!library)
            return nullptr;
        auto connect = reinterpret_cast<void* (*)(const char*, int*)>(dlsym(library, "xcb_connect"));
        auto disconnect = reinterpret_cast<void (*)(void*)>(dlsym(library, "xcb_disconnect"));
        auto descriptor = reinterpret_cast<int (*)(void*)>(dlsym(library, "xcb_get_file_descriptor"));
        X x;
        x.library = library;
        x.changeAttributes = reinterpret_cast<decltype(x.changeAttributes)>(
            dlsym(library, "xcb_change_window_attributes"));
        x.flush = reinterpret_cast<decltype(x.flush)>(dlsym(library, "xcb_flush"));
        x.pollForEvent = reinterpret_cast<decltype(x.pollForEvent)>(dlsym(library, "xcb_poll_for_event"));
        x.hasError = reinterpret_cast<decltype(x.hasError)>(dlsym(library, "xcb_connection_has_error"));
        if (!connect || !disconnect || !descriptor || !x.changeAttributes || !x.flush || !x.pollForEvent
            || !x.hasError)
            return nullptr;
        x.connection = connect(nullptr, nullptr);
        if (x.hasError(x.connection)) {
            disconnect(x.connection); // xcb's stand-in for a connection that failed
            return nullptr;
        }
        x.notifier = new QSocketNotifier(qintptr(descriptor(x.connection)), QSocketNotifier::Read);
        return new X(x);
    }
};

CoveredWindows& CoveredWindows::instance()
{
    static CoveredWindows* covered = new CoveredWindows; // lives as long as the event loop
    return *covered;
}

CoveredWindows::CoveredWindows()
    : x_(X::open())
{
    if (x_) {
        x_->notifier->setParent(this);
        connect(x_->notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
    }
}

void CoveredWindows::follow(QWindow* window)
{
    // A window the window system has not made yet is followed once it has.
    if (!window || !window->handle())
        return;
    const quintptr native = window->winId();
    auto known = followed_.find(window);
    if (known != followed_.end() && known->native == native)
        return;
    if (known == followed_.end())
        connect(window, &QObject::destroyed, this, [this, window] { followed_.remove(window); });
    followed_.insert(window, Followed{native, false});
    if (!x_)
        return;
    // Our own connection's interest in the window: Qt's own stays as it is.
    // An error (the window gone meanwhile) comes back as an event, read and
    // dropped.
    const std::uint32_t mask = kVisibilityChangeMask;
    x_->changeAttributes(x_->connection, std::uint32_t(native), kEventMaskAttribute, &mask);
    x_->flush(x_->connection);
}

bool CoveredWindows::isCovered(const QWindow* window) const
{
    const auto known = followed_.constFind(window);
    return known != followed_.cend() && known->covered;
}

void CoveredWindows::report(QWindow* window, bool covered)
{
    follow(window);
    auto known = followed_.find(window);
    if (known == followed_.end() || known->covered == covered)
        return;
    known->covered = covered;
    emit changed(window);
}

void CoveredWindows::readEvents()
{
    if (x_->hasError(x_->connection)) {
        // The display went away: nothing is known covered any more.
        x_->notifier->setEnabled(false);
        for (auto f = followed_.begin(); f != followed_.end(); ++f)
            if (f->covered) {
                f->covered = false;
                emit changed(const_cast<QWindow*>(f.key()));
            }
        return;
    }
    while (void* event = x_->pollForEvent(x_->connection)) {
        const auto* e = static_cast<const VisibilityEvent*>(event);
        if ((e->responseType & 0x7f) == kVisibilityNotify) {
            for (auto f = followed_.cbegin(); f != followed_.cend(); ++f)
                if (f->native == e->window) {
                    report(const_cast<QWindow*>(f.key()), e->state == kFullyObscured);
                    break;
                }
        }
        std::free(event);
    }
}

} // namespace ui
