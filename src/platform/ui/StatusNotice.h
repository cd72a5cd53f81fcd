#pragma once
// A word that needs no answer for whoever works at a window (the support log
// cannot be written, the program's last run ended abnormally): shown at the
// left of the window's status bar and kept in view until it is clicked away.
// It takes neither the focus nor a key, so nothing typed or scanned meanwhile
// goes astray, as it would into a box asking for an OK.
class QStatusBar;
class QString;

namespace ui {

// Adds the word to those the bar shows (each once).
void showStatusNotice(QStatusBar& bar, const QString& word);

} // namespace ui
