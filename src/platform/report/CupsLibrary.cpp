#include "platform/report/CupsLibrary.h"

#include <dlfcn.h>

namespace report {

namespace {

void* cupsHandle()
{
    static void* const handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

} // namespace

void* cupsSymbol(const char* name)
{
    void* handle = cupsHandle();
    return handle ? dlsym(handle, name) : nullptr;
}

} // namespace report
