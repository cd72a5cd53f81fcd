#pragma once
// The print service's library (libcups), loaded when a print first needs
// it: a program that prints only to files, or not at all, starts without it
// and the score of libraries it brings, whose loading and set-up took about
// 60 ms of processor time at every start.
namespace report {

// One of the library's functions by its name, the library loaded at the
// first call; null when the library or the function is missing.
void* cupsSymbol(const char* name);

// The same, as the function's own type: cupsFunction<decltype(&::cupsServer)>("cupsServer").
template <typename Function>
Function cupsFunction(const char* name)
{
    return reinterpret_cast<Function>(cupsSymbol(name));
}

} // namespace report
