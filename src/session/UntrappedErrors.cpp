#include "session/UntrappedErrors.h"

#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"

#include <QScopedValueRollback>

namespace session {

void RunTrapped(const std::function<void()>& handler)
{
    static bool showing = false;
    try {
        handler();
    } catch (const vb::AppError& error) {
        if (showing)
            return;
        QScopedValueRollback<bool> guard(showing, true);
        vb::MsgBox(error.description());
    }
}

} // namespace session
