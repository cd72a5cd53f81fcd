#include "cashsales/FormSupport.h"

#include "core/Globals.h"
#include "platform/vb/MsgBox.h"

#include <QKeyEvent>

namespace cashsales {

bool keepOpenForUnsavedEntry(bool justSaved, bool holdsEntry)
{
    if (justSaved || gExitRequested || !holdsEntry)
        return false;
    return vb::askBeforeLosing(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                               vb::vbInformation | vb::vbYesNo)
        == vb::vbNo;
}

bool isEnterPress(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace cashsales
