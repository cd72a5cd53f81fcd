#pragma once
// A save refused because another workstation is saving (db::DocumentBusy:
// nothing written, the window keeps its lines), or any other wait for another
// workstation that ran out (db::WaitRanOut), is told as the refusal it is:
// alone, as a warning, under the caption of the window whose command it
// refused; never under a handler's name, never as an error, and never after
// the window's own "not saved" words.
#include <QList>
#include <QString>
#include <exception>

class QAbstractButton;

namespace ui {

// Shows the refusal and returns true when `error` is one; false for any
// other error, which the window tells in its own words. The window's commands
// the refused key or click found enabled are enabled again.
bool tellRefusal(const std::exception& error);

// A save the database refused with an error of its own (a text longer than
// its column, a broken link to the server, ...): its transaction was rolled
// back, so nothing of it was written. Told as the refusal it is when it is
// one (tellRefusal); otherwise in words that say so, with the server's, under
// the window's caption, and the window's commands are given back as they were.
void tellSaveFailed(const std::exception& error);

// A refusal whose next step is to close the window (and open its document
// again from its list): what the window holds changed under it and can no
// longer be saved. Every control but the way out is held for good
// (HeldCommands.h) before the words show; the way out then closes the
// window without asking about work that cannot be saved.
void tellClosingRefusal(const QString& message, QAbstractButton* wayOut, int icon, const QString& title);

// A refusal whose next step is another command of the window (Cancel
// Request, Remove Item, a look-up), then the refused one again: the refused
// commands, and those that would be refused with them, are held until the
// window changes (HeldCommands.h) before the words show.
void tellRefusalUntilChanged(const QString& message, const QList<QAbstractButton*>& refused, int icon,
                             const QString& title);

// The caption of the window whose command runs now (HandlerFrames.h), else
// of the window the user works in; empty when there is none.
QString commandWindowCaption();

} // namespace ui
