#include "core/SaveCommand.h"

#include "core/SharedConnection.h"
#include "platform/db/DocumentBusy.h"
#include "platform/ui/Refusals.h"

namespace core {

SaveCommand::SaveCommand(const db::DocumentKey& document)
    : connection_(sharedConnection())
{
    if (connection_)
        save_.emplace(*connection_, document);
}

SaveCommand::~SaveCommand() = default;

bool runSaveCommand(const std::function<void()>& command, const db::DocumentKey& document)
{
    try {
        const SaveCommand saving(document);
        command();
    } catch (const db::DocumentBusy& refused) {
        ui::tellRefusal(refused);
        return false;
    }
    return true;
}

} // namespace core
