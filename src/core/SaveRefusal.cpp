#include "core/SaveRefusal.h"

#include "platform/db/DocumentBusy.h"
#include "platform/vb/MsgBox.h"

namespace core {

bool toldAsRefusal(const std::exception& error, const QString& title)
{
    const auto* busy = dynamic_cast<const db::DocumentBusy*>(&error);
    if (!busy)
        return false;
    vb::MsgBox(busy->description(), vb::vbExclamation, title);
    return true;
}

} // namespace core
