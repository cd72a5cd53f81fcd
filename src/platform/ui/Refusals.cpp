#include "platform/ui/Refusals.h"

#include "platform/db/DocumentBusy.h"
#include "platform/ui/CommandsAsTheyWere.h"
#include "platform/ui/HandlerFrames.h"
#include "platform/ui/HeldCommands.h"
#include "platform/vb/AppError.h"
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
    // A wait that ran out outside a save did nothing either: its words say
    // so ("The hospital database is busy ... Try again.").
    const vb::AppError* busy = dynamic_cast<const db::DocumentBusy*>(&error);
    if (!busy)
        busy = dynamic_cast<const db::WaitRanOut*>(&error);
    if (!busy)
        return false;
    // Nothing was written: the command is there to press again.
    giveCommandsBack();
    vb::MsgBox(busy->description(), vb::vbExclamation, commandWindowCaption());
    return true;
}

void tellSaveFailed(const std::exception& error)
{
    if (tellRefusal(error))
        return;
    giveCommandsBack();
    vb::MsgBox(QStringLiteral("Nothing was saved: the hospital database refused it (") + vb::errorDescription(error)
                   + QStringLiteral(").\r\nThe entries stay as they are: check them and save again, or call the "
                                    "system administrator if it is refused again."),
               vb::vbCritical, commandWindowCaption());
}

void tellClosingRefusal(const QString& message, QAbstractButton* wayOut, int icon, const QString& title)
{
    holdAllButWayOut(wayOut, message);
    vb::MsgBox(message, icon, title);
}

void tellRefusalUntilChanged(const QString& message, const QList<QAbstractButton*>& refused, int icon,
                             const QString& title)
{
    holdUntilChanged(refused, message);
    vb::MsgBox(message, icon, title);
}

} // namespace ui
