#pragma once
// A key pressed with Alt that no accelerator took still reaches the focused
// control, carrying its letter: a text box would type it. Such a key is
// dropped before any control sees it, so Alt with a letter that is nobody's
// accelerator does nothing. The access key of a button not enabled yet does
// what a click on it does: what was typed is taken, and the button pressed if
// that enabled it (DisabledButtons.h). Keys without text (Alt+Down opening a
// list) and Ctrl+Alt (AltGr on some keyboards) pass.
class QCoreApplication;

namespace ui {

// Installs the filter on the application (once).
void dropUnmatchedAltChords(QCoreApplication& application);

} // namespace ui
