#pragma once
// The X server's display, reached through libX11 loaded at run time, so the
// program needs X neither to build nor to run (offscreen, Wayland).
#include <memory>

namespace ui {

class XDisplay {
public:
    // The display of the running desktop; nullptr when the program does not
    // run on X or libX11 is missing.
    static std::unique_ptr<XDisplay> open();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    void* display() const { return display_; }
    // A function of libX11 (nullptr when absent).
    void* symbol(const char* name) const;

private:
    XDisplay() = default;
    void* library_ = nullptr;
    void* display_ = nullptr;
};

} // namespace ui
