#include "entry/CloseAfterPrintSave.h"

#include "platform/ui/Form.h"
#include "platform/ui/HeldCommands.h"

namespace entry {

void closeAfterPrintSave(ui::Form& form, bool postingBegan)
{
    if (postingBegan && form.isLoaded() && ui::onlyWayOutLeft(form.window()).isEmpty())
        form.unload();
}

} // namespace entry
