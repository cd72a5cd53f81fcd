#pragma once
// Finds the texts a window cuts: a visible label, button, check or option
// box, group box title, grid heading or grid, list or tree cell whose text is
// wider than the room its box gives it (a word-wrapped label or cell:
// taller), or whose text a control laid over it hides. Each finding names the control and the two sizes, in
// pixels, or the control over it.
#include <QList>
#include <QString>

class QWidget;

struct CutText {
    QString control; // object name (class name when unnamed), a heading's column, a cell's row and column
    QString text;
    int needed = 0;  // pixels the text takes
    int room = 0;    // pixels its box gives it
    bool height = false; // a wrapped label that runs out of lines
    QString coveredBy;   // the control laid over the text
    QString fault;       // what else is wrong with it, when it is not its size

    QString describe() const;
};

QList<CutText> cutTexts(const QWidget* window);

// Visible line edits (cell editors among them) whose text is wider than the
// room the box gives it, so that only a scrolled part of it shows.
QList<CutText> cutLineEdits(const QWidget* window);

// Visible controls that reach past the inside of their frame (a group box's
// line, a window's edge): the frame cuts them. `room` is the inside's size
// across or, with `height`, down.
QList<CutText> clippedControls(const QWidget* window);

// Visible controls that reach past the window's edge, partly shown (a frame
// inside the window cuts what it holds: clippedControls).
QList<CutText> outsideTheWindow(const QWidget* window);

// The grids of a window as a user first sees them: a heading the grid's
// edge cuts (the part of its column in view narrower than its text), and a
// column of figures drawn left-aligned.
QList<CutText> crowdedGrids(const QWidget* window);
// The "Code" columns of a window's grids narrower than the widest of these
// item codes: an entry grid is empty as its window opens, so no cell shows
// the cut that a code typed or scanned later meets.
QList<CutText> narrowCodeColumns(const QWidget* window, const QStringList& codes);

// A shown window (not maximised) that reaches past its screen's available
// area; one larger than the area across or down that does not start at its
// edge.
QList<CutText> offTheScreen(const QWidget* window);

// Tree and list items whose text reaches past the list's right edge, every
// branch opened: only scrolling sideways shows the rest.
QList<CutText> cutTreeItems(const QWidget* window);

// Visible controls placed wholly outside the window: shown, yet nobody can
// see them (a control out of use is hidden).
QList<CutText> beyondTheWindow(const QWidget* window);

// "frmCommEntry: lblExecPackage "Executive Package" needs 131 px, has 129 px; ..."
QString describeCuts(const QString& form, const QList<CutText>& cuts);
