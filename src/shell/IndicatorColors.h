#pragma once
// Back colours of the main window's indicators, kept as the old 0x00BBGGRR
// values so that the pulse and blink steps can compare them exactly.
#include <QWidget>

namespace shell {

// Sets the widget's back colour (a 0x00BBGGRR value or a system colour).
void setBackColor(QWidget* widget, quint32 bgr);
// The back colour last set (0 when none was).
quint32 backColor(const QWidget* widget);

// Colours the indicators use.
namespace colour {
constexpr quint32 Navy = 0x800000;
constexpr quint32 DarkRed = 0x000040;
constexpr quint32 Red = 0x0000FF;
constexpr quint32 BlinkRed = 0x0000C0;
constexpr quint32 LabelText = 0x80FFFF;
} // namespace colour

} // namespace shell
