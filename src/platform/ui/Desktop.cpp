#include "platform/ui/Desktop.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/MaximisedWindows.h"

namespace ui {

void prepareDesktop()
{
    installFormFonts();
    installMaximisedWindowFitting();
}

} // namespace ui
