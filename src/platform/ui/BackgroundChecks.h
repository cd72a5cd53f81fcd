#pragma once
// A background check: what a timer of the main window reads on its own, that
// nobody asked for (the pending requests and their badges, the stock alerts,
// the returns to confirm, the notices). It is nobody's wait. A statement of a
// check that finds the database busy (another workstation's save holding the
// embedded database's writer or its commit under way, other workstations'
// reads before a save's commit) stops at once, and the check skips its turn
// without a word: no window, no change of focus, no menu closed; its timer
// tries again at its next tick. Its own reading goes on without a window and
// takes no events (a poll reads little). While a pharmacist's long work or
// wait runs, a check waits for its next tick without reading at all.
//
// Every tick of the main window that may read runs through
// runBackgroundCheck(); a statement a check sends waits as db/StatementWait.h
// says, through the hook the check puts in place for as long as it runs.
#include <functional>

namespace ui {

// Runs `check` as a background check. False when it skipped its turn (the
// database busy, long work or a wait running) or failed; an error other
// than a busy database (a lost connection) is shown as the event boundary
// shows one (ui/EventGuard.h).
bool runBackgroundCheck(const std::function<void()>& check);

// True while a background check runs.
bool backgroundCheckRunning();

} // namespace ui
