#include "platform/vb/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace vb {

namespace {

QPalette::ColorRole roleOf(quint32 index)
{
    switch (index) {
    case 0x0C: return QPalette::Dark;            // application workspace
    case 0x0D: return QPalette::Highlight;
    case 0x0E: return QPalette::HighlightedText;
    case 0x0F: return QPalette::Button;          // button face
    case 0x12: return QPalette::ButtonText;
    case 0x05: return QPalette::Base;            // window background
    case 0x08: return QPalette::Text;            // window text
    case 0x17: return QPalette::ToolTipText;
    case 0x18: return QPalette::ToolTipBase;     // info background
    default: return QPalette::Window;
    }
}

} // namespace

QColor colorFromBgr(quint32 value)
{
    if (value & 0x80000000u) {
        const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                     ? QGuiApplication::palette()
                                     : QPalette();
        return palette.color(QPalette::Active, roleOf(value & 0xFFu));
    }
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

quint32 bgrFromColor(const QColor& color)
{
    return rgb(color.red(), color.green(), color.blue());
}

} // namespace vb
