#pragma once
// The one place every way of running a command passes before the command
// acts: an access key or shortcut (a button's, a menu's, an action's), a
// click on a button or a menu bar, a context menu, and Enter (a default
// button, or a form that acts on Enter). There the window the command
// belongs to settles what its boxes show: its grids' cell editors take what
// was typed into them (EntryGridEditor.h), its date boxes their dates
// (DatePicker.h); a box that refuses keeps the focus, and the key or click
// goes no further, so the command does not run. No command skips it: a
// control marked as not causing validation (FocusValidator.h: a Close or
// Cancel) is spared only the checks of the box it is reached from. Esc runs
// without it.

namespace ui {

// Installs the gate on the application, once (each date box makes sure of it).
void installCommandGate();

} // namespace ui
