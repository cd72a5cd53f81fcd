#pragma once
// A box that only shows what its window puts in it (read-only) takes no
// typing; a key typed into it is never dropped without a word. The word
// shows beside the box as a tip, which takes neither the focus nor a key,
// and goes with the next key or click: what the window wants instead (the
// rate chosen and applied elsewhere), or, for a box whose window says
// nothing of it, that the box only shows what the window puts in it. A cell
// editor's box is not one of these: its keys go on to the next cell that
// takes them (EntryGridEditor.h).
#include <QString>

class QWidget;

namespace ui {

// Installs the word on the application (each form makes sure of it).
void installUntypedBoxWords();

// What the box says of a key typed into it, in its window's words.
void setWhyNotTyped(QWidget* box, const QString& why);

// The word the box says: its window's, else the one every such box says.
QString whyNotTyped(const QWidget* box);

} // namespace ui
