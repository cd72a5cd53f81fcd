#pragma once
// A fixed dialog without close box, minimise or maximise button, on any
// window manager: some draw their own buttons on every title bar whatever
// the window asks, so such a window takes no frame of theirs. It draws its
// own caption band (its title, kept up to date) and border, is moved by
// dragging the band, and refuses the window manager's close (a form's
// window; any other dialog closes as its Cancel does).
class QLabel;
class QWidget;

namespace ui {

void frameWithoutTitleButtons(QWidget& window);

// The caption band of such a window (nullptr for any other window).
QLabel* ownCaptionOf(const QWidget& window);

} // namespace ui
