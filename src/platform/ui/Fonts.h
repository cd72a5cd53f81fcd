#pragma once
// The forms' fonts on a Linux desktop. The forms name the proportional
// families of the desktop they were drawn for ("MS Sans Serif" 8.25 when they
// name none, "Arial", "Tahoma", ...) and place their captions in boxes sized
// for those. Each of these families is drawn here with a metric-compatible
// family (Liberation Sans, or Arimo, takes the width Arial takes for every
// character), so a caption keeps the width its box was made for. Where none
// is installed, the twip grows with the wider font drawn instead
// (vb::fontScale), so that the forms grow rather than cut their texts.
#include <QFont>
#include <QString>

namespace ui {

// Call once, after the application object exists and before the first
// window: the family substitutions, the default font of every form, and the
// twip scale.
void installFormFonts();

// The font of a form that names none: "MS Sans Serif" 8.25.
QFont defaultFormFont();

// How much wider font draws a typical caption than Arial would at the same
// size (1 for a metric-compatible family).
double widthAgainstArial(const QFont& font);

} // namespace ui
