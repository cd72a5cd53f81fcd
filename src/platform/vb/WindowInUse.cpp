#include "platform/vb/WindowInUse.h"

#include <QApplication>
#include <QWidget>

namespace vb {

QWidget* messageBoxOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

} // namespace vb
