#include "shell/IndicatorColors.h"

#include "platform/ui/KeptPalettes.h"
#include "platform/vb/Colors.h"

namespace shell {

namespace {
const char* const kBackColor = "BackColor";
}

void setBackColor(QWidget* widget, quint32 bgr)
{
    if (!widget)
        return;
    widget->setProperty(kBackColor, bgr);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, vb::colorFromBgr(bgr));
    palette.setColor(QPalette::Button, vb::colorFromBgr(bgr));
    // The indicators change colour all day: drawn with kept palettes, they do
    // not leave a cache entry behind at every step.
    ui::setKeptPalette(widget, palette);
}

quint32 backColor(const QWidget* widget)
{
    return widget ? widget->property(kBackColor).toUInt() : 0;
}

} // namespace shell
