#pragma once
// A form's default instance, readied first where a test needs it (a site's
// setting, a patient to load), then shown for input as a pharmacist finds it.
#include "platform/ui/Form.h"
#include "support/UserInput.h"

#include <functional>

namespace testsupport {

template <class F>
F& shownForInput(const std::function<void(F&)>& before = {})
{
    auto& f = ui::defaultForm<F>();
    if (before)
        before(f);
    showForInput(f);
    return f;
}

} // namespace testsupport
