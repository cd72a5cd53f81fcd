/*
 * Runs one handler and turns an error that escapes it into a message box instead of letting it go
 * further.
 */
#include "requests/HandlerErrors.h"

#include "platform/ui/Refusals.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"

#include <exception>

namespace requests {

void runHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const vb::AppError& error) {
        // A refusal that tellRefusal recognises is shown in its own way and gets no second
        // message.
        if (ui::tellRefusal(error))
            return;
        vb::MsgBox(error.description(), vb::vbCritical, error.source());
    } catch (const std::exception& error) {
        // Other exceptions show their what() text, read as local 8-bit, with no source as the
        // title.
        vb::MsgBox(QString::fromLocal8Bit(error.what()), vb::vbCritical);
    }
}

} // namespace requests
