#pragma once
// A command that saves (Save, Print, Print/Save, Process, ...), from the key
// that began it to its end, its transaction included: every statement it
// sends on the shared connection, its checks before the transaction too,
// waits for another workstation no longer than the transaction's would
// (db::SaveUnderWay), and a wait that runs out is the save's refusal, whose
// next step is `document`'s ("Save again." unless it says otherwise).
#include "platform/db/SaveTransaction.h"

#include <functional>
#include <memory>
#include <optional>

namespace core {

// Held by a routine that saves (nothing when no connection is open).
class SaveCommand {
public:
    explicit SaveCommand(const db::DocumentKey& document = {});
    ~SaveCommand();
    SaveCommand(const SaveCommand&) = delete;
    SaveCommand& operator=(const SaveCommand&) = delete;

private:
    std::shared_ptr<db::Connection> connection_; // kept open while held: declared first, so let go last
    std::optional<db::SaveUnderWay> save_;
};

// Runs a window's save command so: a refusal that leaves it (another
// workstation saving, its commit stuck) is told as the refusal it is, under
// the window's caption, and the window's commands are given back
// (ui::tellRefusal). False when it was refused so.
bool runSaveCommand(const std::function<void()>& command, const db::DocumentKey& document = {});

} // namespace core
