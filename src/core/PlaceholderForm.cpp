#include "core/PlaceholderForm.h"

namespace core {

PlaceholderForm::PlaceholderForm(const QString& name, const QString& caption)
    : ui::Form(name)
    , caption_(caption)
{
}

void PlaceholderForm::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(caption_);
    window.resize(640, 420);
}

} // namespace core
