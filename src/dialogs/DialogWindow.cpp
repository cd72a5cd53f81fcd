#include "dialogs/DialogWindow.h"

#include <QLayout>

namespace dialogs {

void makeFixedDialogWithoutCloseBox(ui::FormWindow& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setCloseBox(false);
    window.setFixedBorder(true);
    window.setSizeGripEnabled(false);
}

void makePictureDialog(ui::FormWindow& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window.setCloseBox(false);
    window.setSizeGripEnabled(false);
}

} // namespace dialogs
