#pragma once
// A command refused for what its window holds can only be refused again
// until that changes; a window whose document changed under it (another
// workstation posted its request, sold its lines) can save nothing at all.
// Its refusal holds such controls off: greyed whatever the window's own
// handlers do meanwhile (a click on a grid row that would enable Save again),
// each saying the refusal again when clicked or reached by its access key.
//  - Until the window changes: the commands come back, as the window's
//    handlers last set them, once what its boxes, grids and choices hold
//    differs from what they held at the refusal: the step the refusal named
//    was taken. A cell editor's text counts once its grid takes it.
//  - For good: every control but the way out (Exit) and the commands that
//    only read (a list of what was posted, a profile printed) is held, and
//    the window closes without asking about work it can no longer save
//    (Form.h).
#include <QList>
#include <QString>

class QAbstractButton;
class QWidget;

namespace ui {

// Holds the commands (of one window) until the window changes.
void holdUntilChanged(const QList<QAbstractButton*>& commands, const QString& why);

// Marks a command that leaves its window's document as it is (it shows what
// was posted, prints a profile): a refusal about the document never holds it.
void markReadsOnly(QAbstractButton* command);
bool readsOnly(const QWidget* control);

// Holds every control of the way out's window but the way out and the
// commands that only read, for good; the way out takes the focus.
void holdAllButWayOut(QAbstractButton* wayOut, const QString& why);

// Why the window keeps only its way out; empty while it works.
QString onlyWayOutLeft(const QWidget* window);

// Whether the control is held off now.
bool isHeld(const QWidget* control);

// A key or click the window handled is over: commands held until it changed
// come back if it did (CommandsAsTheyWere.h calls it).
void releaseIfChanged(QWidget* window);

} // namespace ui
