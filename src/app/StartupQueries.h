#pragma once
// The statements of the start-up itself (the site settings are core's).
#include <QString>
#include <optional>

namespace app::queries {

// The workstation id the server reports (Host_ID()); nothing when none.
std::optional<QString> workstationId();

} // namespace app::queries
