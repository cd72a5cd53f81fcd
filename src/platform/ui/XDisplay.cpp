#include "platform/ui/XDisplay.h"

#include <QGuiApplication>
#include <dlfcn.h>

namespace ui {

std::unique_ptr<XDisplay> XDisplay::open()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    std::unique_ptr<XDisplay> x(new XDisplay);
    x->library_ = dlopen("libX11.so.6", RTLD_LAZY);
    if (!x->library_)
        return nullptr;
    using OpenDisplay = void* (*)(const char*);
    auto openDisplay = reinterpret_cast<OpenDisplay>(x->symbol("XOpenDisplay"));
    if (!openDisplay || !x->symbol("XCloseDisplay"))
        return nullptr;
    x->display_ = openDisplay(nullptr);
    if (!x->display_)
        return nullptr;
    return x;
}

XDisplay::~XDisplay()
{
    using CloseDisplay = int (*)(void*);
    if (display_)
        reinterpret_cast<CloseDisplay>(symbol("XCloseDisplay"))(display_);
    if (library_)
        dlclose(library_);
}

void* XDisplay::symbol(const char* name) const
{
    return library_ ? dlsym(library_, name) : nullptr;
}

} // namespace ui
