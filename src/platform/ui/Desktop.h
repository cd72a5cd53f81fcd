#pragma once
// What the forms need of the desktop, set up once after the application
// object exists and before the first window opens: their fonts (Fonts.h) and
// maximised windows that fill the screen without a window manager
// (MaximisedWindows.h), every window wholly on the screen (OnScreen.h),
// long work timed from the key that started it, and every statement that
// waits saying so with Cancel (LongWork.h).
namespace ui {

void prepareDesktop();

} // namespace ui
