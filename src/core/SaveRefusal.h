#pragma once
// A save refused because another workstation is saving its document
// (db::DocumentBusy: nothing written, the window keeps its lines) is told as
// the refusal it is: alone, with its next step, never after a window's own
// "not saved" words or in place of them.
#include <QString>
#include <exception>

namespace core {

// Shows the refusal and returns true when `error` is one; false for any other
// error, which the window tells in its own words.
bool toldAsRefusal(const std::exception& error, const QString& title = {});

} // namespace core
