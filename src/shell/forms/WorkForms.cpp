/*
 * Passes each work form's name to the base form; building its window sets the stored caption and a
 * fixed starting size.
 */
#include "shell/forms/WorkForms.h"

namespace shell {

WorkForm::WorkForm(const QString& name, const QString& caption)
    : ui::Form(name)
    , caption_(caption)
{
}

void WorkForm::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(caption_);
    // Every work form opens at this same size.
    window.resize(640, 420);
}

} // namespace shell
