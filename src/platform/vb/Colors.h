#pragma once
// Colours as the forms write them: 0x00BBGGRR (blue in the high byte, so
// 0xFF0000 is blue), or a system colour 0x800000nn that follows the desktop's
// palette.
#include <QColor>
#include <QtGlobal>

namespace vb {

// The system colours the forms use (0x80000000 | index).
namespace syscolor {
constexpr quint32 ApplicationWorkspace = 0x8000000C;
constexpr quint32 Highlight = 0x8000000D;
constexpr quint32 HighlightText = 0x8000000E;
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 ButtonText = 0x80000012;
constexpr quint32 WindowBackground = 0x80000005;
constexpr quint32 WindowText = 0x80000008;
constexpr quint32 InfoText = 0x80000017;
constexpr quint32 InfoBackground = 0x80000018;
} // namespace syscolor

// A colour value to a QColor. System colours read the application palette;
// an unknown one gives the form background (QPalette::Window).
QColor colorFromBgr(quint32 value);

// A QColor as 0x00BBGGRR.
quint32 bgrFromColor(const QColor& color);

// RGB(r, g, b): the runtime's colour value of three components.
constexpr quint32 rgb(int red, int green, int blue)
{
    return quint32(red & 0xFF) | quint32(green & 0xFF) << 8 | quint32(blue & 0xFF) << 16;
}

} // namespace vb
