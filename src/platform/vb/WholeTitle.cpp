#include "platform/vb/WholeTitle.h"

#include <QFontMetrics>
#include <QWidget>

namespace vb {

int widthForWholeTitle(const QWidget& window)
{
    if (window.windowTitle().isEmpty())
        return 0;
    // The window icon on one side, minimise, maximise and close on the other,
    // and the window manager's title font a little wider than ours.
    constexpr int kFrameButtons = 130;
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) * 115 / 100 + kFrameButtons;
}

} // namespace vb
