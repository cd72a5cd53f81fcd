#include "dialogs/DialogWindow.h"

#include "platform/ui/WindowFrames.h"

#include <QLayout>

namespace dialogs {

void makeFixedDialogWithoutCloseBox(ui::FormWindow& window)
{
    ui::frameWithoutTitleButtons(window);
}

void makePictureDialog(ui::FormWindow& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window.setCloseBox(false);
    window.setSizeGripEnabled(false);
}

} // namespace dialogs
