#pragma once
// Window styles the shared dialogs have in common.
#include "platform/ui/Form.h"

namespace dialogs {

// A fixed window without title bar or close box, drawn on a background
// picture; Qt centres it on the screen when it is shown.
void makePictureDialog(ui::FormWindow& window);

// A fixed dialog without minimise, maximise or close box: its caption is
// its own (ui/WindowFrames.h).
void makeFixedDialogWithoutCloseBox(ui::FormWindow& window);

} // namespace dialogs
