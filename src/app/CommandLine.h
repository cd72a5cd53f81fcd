#pragma once
// What the program answers on its command line without starting: its
// version and its usage. Anything else starts the program (Qt reads its own
// options, such as -platform).
#include <optional>

namespace app {

// The exit status when the command line was answered here; nothing when
// the program is to start.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace app
