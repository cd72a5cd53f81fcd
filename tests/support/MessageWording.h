#pragma once
// The words of every message box a test sees: each sentence a box shows (a
// line that ends as a sentence does) begins with a capital (or a figure, a
// sign, a quote mark), whatever name or value the program put at its start
// ("Request 6 (line 3) of OME20 is pending too."). A text the program shows
// exactly as it was given (a whole string of its sources, as the hospital's
// forms word it) is shown as written, and so is a line that is no sentence
// (a command to type, a description the database gave).
#include <QString>

namespace testsupport {

// Why the prompt does not read as sentences; empty when it does.
QString wordingFault(const QString& prompt);

// A window's title names each word once ("Tabulated Detailed Income Report
// Detailed" does not): the word it names twice; empty when none is.
QString titleFault(const QString& title);

} // namespace testsupport
