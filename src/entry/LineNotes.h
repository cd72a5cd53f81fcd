#pragma once
// What the pharmacist is told about single lines of a save: the line's
// number and what became of it ("PAR500 was discontinued by PH002."), one
// line of text each.
#include <QList>
#include <QString>

namespace entry {

struct LineNote {
    int line = 0;  // 1-based, as the grid numbers it
    QString what;
};

// "Line 2: PAR500 was discontinued by PH002." for each note, one a line.
QString describeLineNotes(const QList<LineNote>& notes);

} // namespace entry
