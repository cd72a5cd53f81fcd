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
    // The pulse is copied four times a second and changes once: a copy of
    // the colour the label has is no change.
    const QColor colour = vb::colorFromBgr(bgr);
    const QPalette& now = widget->palette();
    if (widget->autoFillBackground() && backColor(widget) == bgr && now.color(QPalette::Window) == colour
        && now.color(QPalette::Button) == colour)
        return;
    widget->setProperty(kBackColor, bgr);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    // The indicators change colour all day: drawn with kept palettes, they do
    // not leave a cache entry behind at every step.
    ui::setKeptPalette(widget, palette);
}

quint32 backColor(const QWidget* widget)
{
    return widget ? widget->property(kBackColor).toUInt() : 0;
}

} // namespace shell
