/*
 * Shows a dialog modally by passing it to ui::execModal and returns that call's result unchanged.
 */
#include "hospital/components/ModalShow.h"

#include "platform/ui/ModalSeam.h"

namespace hospital {

int showModal(QDialog& dialog)
{
    return ui::execModal(dialog);
}

} // namespace hospital
