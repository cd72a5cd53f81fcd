#include "platform/ui/Desktop.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/MaximisedWindows.h"
#include "platform/ui/OnScreen.h"

namespace ui {

void prepareDesktop()
{
    installFormFonts();
    installMaximisedWindowFitting();
    installOnScreenPlacement();
    watchUserInput();
    watchDatabaseWaits();
}

} // namespace ui
