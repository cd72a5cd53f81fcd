#pragma once
// A blinking control painted from pictures of its looks. An indicator steps
// through a handful of looks all day (two colours, a pulse of six); drawing
// its text and bevel through the style at every step is most of what a step
// costs. A control given to paintFromFrames() draws each look once, as it
// draws itself, and shows that picture whenever it has that look again: the
// same pixels for a fraction of the work.
//
// A look is everything the control's painting depends on: its size, palette,
// font, text or picture, and its state (enabled, active window, focus, under
// the mouse, pressed, checked). Any other state paints as usual.
class QWidget;

namespace ui {

// Paints `widget` from its looks' pictures from now on (once is enough;
// calling it again does nothing).
void paintFromFrames(QWidget* widget);

// Whether `widget` is painted from pictures (tests).
bool paintsFromFrames(const QWidget* widget);

// Turns the pictures off and on for every such control (tests compare the
// two); on by default.
void setFramesUsed(bool used);

} // namespace ui
