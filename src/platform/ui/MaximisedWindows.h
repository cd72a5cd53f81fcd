#pragma once
// Windows shown maximised fill the available screen also where no window
// manager runs (a bare X server, Qt's VNC and framebuffer platforms): there
// nobody acts on the maximised state, so the window takes the screen itself.
class QWidget;

namespace ui {

// Watches every top-level window from now on (later calls do nothing).
void installMaximisedWindowFitting();

// Whether a window manager places this desktop's windows (and so maximises
// them).
bool hasWindowManager();

// Gives widget the available area of its screen when it is a maximised
// top-level window and no window manager will.
void fitMaximisedWindow(QWidget* widget);

// Gives widget the available area of its screen when it is a maximised
// top-level window.
void fillAvailableScreen(QWidget* widget);

} // namespace ui
