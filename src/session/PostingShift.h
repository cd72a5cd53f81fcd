#pragma once
// The shift written into every posted ward line. The main window's shift
// dialog owns the value (frmShift.Shift); it hands a reader in here, so that
// the request forms need not know the dialog.
#include <functional>

namespace session {

// 0 until a reader is set (no shift chosen yet).
int currentShift();
void setShiftSource(std::function<int()> source);

} // namespace session
