#pragma once
// An error that leaves an event handler of a request form is shown to the
// pharmacist (its description, under the place that raised it; a save's
// refusal as a refusal, ui/Refusals.h) instead of ending the program;
// whatever the handler wrote before stays as its own transaction left it.
#include <functional>

namespace requests {

void runHandler(const std::function<void()>& handler);

} // namespace requests
