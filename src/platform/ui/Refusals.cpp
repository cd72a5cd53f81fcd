#include "platform/ui/Refusals.h"

#include "platform/db/DocumentBusy.h"
#include "platform/ui/HandlerFrames.h"
#include "platform/vb/MsgBox.h"

#include <QApplication>
#include <QWidget>

namespace ui {

QString commandWindowCaption()
{
    const QWidget* window = currentHandlerWindow();
    if (!window || window->windowTitle().trimmed().isEmpty())
        window = vb::messageBoxOwner();
    return window ? window->windowTitle().trimmed() : QString();
}

bool tellRefusal(const std::exception& error)
{
    const auto* busy = dynamic_cast<const db::DocumentBusy*>(&error);
    if (!busy)
        return false;
    vb::MsgBox(busy->description(), vb::vbExclamation, commandWindowCaption());
    return true;
}

} // namespace ui
