#pragma once
// The room a window's title needs on its frame. The window manager draws the
// title in bold between the window's icon and its minimise, maximise and
// close buttons, and shortens a title that does not fit ("Charg... opies").
class QWidget;

namespace vb {

// The least width (pixels) at which the window's whole title shows beside
// the frame's icon and buttons.
int widthForWholeTitle(const QWidget& window);

} // namespace vb
