#pragma once
// The cell editor of every entry grid. The grid is never edited in place: a
// text box (txtEntry) is laid over the current cell, with a picker button
// (cmdEntry, "...") or an up-down spinner (UpDown) at its right edge, and the
// grid's and the text box's events move it from cell to cell.
//
// What differs between forms is the policy: exempt columns, the companion
// and maximum length of each column, locked lines, the columns that take a
// figure and its kind, the lone "0" refusal, the move-next route and the
// page size.
// What a commit does is the form's: it connects to commit() (Enter, or a
// double-click in the text box) and writes the cell itself, so the editor
// never writes a value nobody checked; a scroll closes the editor and
// changes no cell.
//
// Navigation keys in the text box (Home, End, Up, Down, PgUp, PgDn) close the
// editor, give the focus back to the grid, and the grid carries the move out
// (the old pending-move flags); Left at the box's start and Right at its end
// go to the shown cell beside; Shift+Tab leaves the grid for the control
// before it, as Tab leaves it (past the picker) for the control after it.
// Every cell a click opens, keys open: the editor's on F2, Enter or typing; a
// double-click's action on F2, Enter or Space.
//
// A key typed into a cell that takes no typing (a computed amount, a cell
// only a picker fills) is for the cell the editor goes to next: the editor
// moves on along its route, as a finished commit does, to the first cell
// that takes typing, and the key is typed there. A code typed after a
// line's last figure starts the next line, whatever cell the route stops on
// between them. The key goes forward only: on the grid's last line, where
// the route turns back to the line's own code, it beeps and the editor
// stays.
//
// What is typed is never dropped: however the editor is left (those keys,
// Tab, a click elsewhere, an access key, a menu, a command of its window:
// CommandGate.h), what was typed into it is committed first as Enter commits
// it, and taken or refused with a word; a refusal keeps the editor open with
// the focus, and the way out goes no further. Only a scroll of the grid
// closes it as it is.
//
// A command is never run on what its own click brought to the grid: when
// what was typed is taken as a command's way out and it brought more than
// the cell's own text (a code its line's item, description and price, a
// dosage its quantity), the line shows and the command waits to be pressed
// again. A figure typed into a figure column goes on: its line's price was
// in sight.
#include "platform/vb/TypedFigures.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <functional>

#include <QLineEdit>
#include <QPushButton>

class QKeyEvent;
class QValidator;

namespace ui {

class FlexGrid;
class FocusValidator;
class UpDown;

enum class EditorKind { TextOnly = 0, Picker = 1, Spinner = 2 };

struct EntryGridPolicy {
    QSet<int> exemptColumns;           // never get the editor
    QSet<int> noEditorColumns;         // not exempt, but the click opens nothing (a toggle column)
    QHash<int, EditorKind> kinds;      // absent = text box only
    QHash<int, int> maxLengths;        // absent or 0 = no limit
    // The columns that take a figure, each of its kind: only digits and one
    // point are typed or pasted, and a figure out of its kind's range is
    // refused with a word at the commit (an empty cell is committed).
    QHash<int, vb::FigureKind> figureColumns;
    QSet<int> pickOnlyColumns;         // nothing is typed: only a picker fills the cell
    // The columns beside those that take no typing as the window stands (a
    // computed amount, a figure only one option lets the pharmacist type);
    // none when unset.
    std::function<bool(int col)> takesNoTyping;
    bool upperCase = true;             // typed letters become capitals
    bool refuseLoneZero = false;       // Enter on "0": "Zero Value is not allowed!"
    int firstColumn = 1;               // leftmost editable column (Home floor, next line)
    int lastMoveColumn = 5;            // from here on, moving next goes to the next line
    int nextLineColumn = -1;           // where moving next lands on the next line; -1: firstColumn
    int pageRows = 0;                  // PgUp/PgDn: 0 = a visible page, else that many rows
    // A line the editor never opens on (a cancelled line); none when unset.
    std::function<bool(int row)> rowLocked;
};

class EntryGridEditor : public QObject {
    Q_OBJECT
public:
    // Makes txtEntry, cmdEntry and UpDown beside grid (children of the grid's
    // parent) and takes over the grid's events the editor needs.
    EntryGridEditor(FlexGrid* grid, EntryGridPolicy policy, QObject* parent = nullptr);
    ~EntryGridEditor() override;

    EntryGridPolicy& policy() { return policy_; }
    FlexGrid* grid() const { return grid_; }
    QLineEdit* textBox() const { return text_; }
    QPushButton* pickerButton() const { return picker_; }
    UpDown* spinner() const { return spinner_; }
    // A style sheet for the text box, set when the box first shows: styling
    // a control costs it a polish, and a form opened only to be read never
    // shows its editor.
    void setTextBoxStyleSheet(const QString& sheet) { textSheet_ = sheet; }

    bool isExempt(int col) const { return policy_.exemptColumns.contains(col); }
    // Whether what is typed into the column's open editor goes into its
    // cell (else it goes on to the next cell that takes it).
    bool takesTyping(int col) const;
    // A click on the column opens the editor (F2, Enter and typing do too);
    // on the other columns F2, Enter and Space do what a double-click does.
    bool opensEditor(int col) const;
    bool isOpen() const;
    // The cell the editor is on (-1 when closed).
    int editRow() const { return editRow_; }
    int editCol() const { return editCol_; }

    // PutTextBox: opens the editor on (row, col) with the column's companion
    // and length limit and the text of the grid's current cell; nothing on a
    // locked line or an exempt column.
    void putTextBox(int row, int col);
    // The placement of a grid click: closes the editor and opens it on the
    // current cell when the column takes one.
    void place();
    void hideEditor();

    // Pending moves the grid carries out when it next gets the focus.
    void setFirstFocus(bool on) { firstFocus_ = on; }
    // Gives the grid the focus and opens the editor on its current cell,
    // also in a shown window that is not active (after a save's dialogs none
    // may be, and Qt then sends no focus event).
    void startAtCurrentCell();
    void setNextCellPending() { nextCell_ = true; }
    // Closes the editor and moves to the next editable cell now (what a
    // finished commit does). A commit made as the editor is left moves
    // nowhere: the way out goes on.
    void moveNext();
    // What was typed into the open editor, committed as Enter commits it,
    // before the editor is left: true when nothing was typed or the commit
    // took it (the editor is then closed), false when it was refused (the
    // editor stays open, with the focus).
    bool takeTyped();
    // What the form answered at a commit without taking it (a question
    // answered No, over the quantity of a substitute) and left standing in
    // the editor: a command asks it again, as its commit, and runs only
    // once the text is taken; leaving the cell or the window keeps the
    // cell's figure.
    enum class Answered { Kept, AskedAgain };
    // Whether the open editor holds a text its cell does not: typed, or left
    // standing by a commit the form answered (a command asks it again).
    bool holdsUntaken() const { return holdsTyped() || holdsAnswered(); }
    // Every open cell editor of `window` takes what was typed into it, but
    // the one whose own control `through` is (Enter in a cell editor is its
    // commit, its picker button its item entry); false when one refused, or
    // when what one took brought more to its grid than the cell's text (the
    // command then waits for the next press).
    // Before any command of the window runs (CommandGate.h), and before the
    // window closes.
    static bool settleWindow(const QWidget* window, const QObject* through, Answered answered = Answered::Kept);
    // A commit the form refuses: the message, then the box shows again what
    // its cell holds (selected, to be typed over), so the figure in sight is
    // the figure the line keeps.
    void refuse(const QString& message, const QString& title = QStringLiteral("MESSAGE"));

signals:
    // Enter (after the "0" test) or a double-click in the text box.
    void commit();
    // A click in the text box: on the cell it lies over.
    void textBoxClicked();
    // The "..." button.
    void pickerClicked();
    // Space on the grid, or a double-click on it.
    void gridDoubleClick();
    // After the grid's focus handling (the forms update Save here).
    void gridFocusHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What leaving the editor made of what was typed in it.
    enum class Taking { Refused, Taken, BroughtMore };
    Taking take(Answered answered = Answered::Kept);
    // A text the form's commit answered and left, standing as it was.
    bool holdsAnswered() const;
    // The grid's texts but the cell's (row, col), line by line.
    QStringList textsBeside(int row, int col) const;
    bool hasDataRows() const;
    // The next column the grid shows, step columns on (-1: none).
    int shownColumnBeside(int col, int step) const;
    bool textBoxKey(QKeyEvent* event);
    void gridKeyDown(int& key);
    void gridKeyPress(int& ascii);
    void gridGotFocus();
    void returnToGrid();
    // Whether a pharmacist typed into the open editor something its cell
    // does not hold (the keys, a paste, the spinner).
    bool holdsTyped() const;
    // Enter's commit: the lone "0" refused where the policy says, else tryCommit().
    void commitTyped();
    // Closes the editor after what was typed was taken; the focus it had
    // goes to the grid, without the grid's pending moves.
    void closeTaken();
    bool ownsControl(const QObject* control) const;
    // In a figure column: whether the box's text with typed put in place of
    // its selection still begins a figure; tells the pharmacist when not.
    bool takesIntoNumber(const QString& typed);
    // A commit (Enter, a double-click): a figure column's figure its kind
    // does not take is refused with a word, and nothing is committed.
    void tryCommit();
    void typeIntoEditor(QChar c);
    // A key typed where the cell takes none: the editor moves on to the
    // next cell that takes typing, and the key is typed there.
    void typeIntoNextTypedCell(QChar c);
    // Lays the text box over the cell (wider where its text needs it) and
    // its companion beside it.
    void fitToText();

    FlexGrid* grid_;
    EntryGridPolicy policy_;
    QPointer<QLineEdit> text_;
    QString textSheet_; // set on the text box when it first shows
    QPointer<QPushButton> picker_;
    QPointer<UpDown> spinner_;
    QValidator* numbersOnly_ = nullptr; // owned by the text box
    QRect cellBox_;               // the cell edited, in the grid's parent
    QPointer<QWidget> companion_; // the picker or spinner beside the box
    int companionWidth_ = 0;
    int editRow_ = -1;
    int editCol_ = -1;
    bool firstFocus_ = true;
    bool nextCell_ = false;
    bool previousCell_ = false;
    bool rowUp_ = false;
    bool rowDown_ = false;
    bool pageUp_ = false;
    bool pageDown_ = false;
    bool handlingFocus_ = false;
    bool hiding_ = false;
    // A commit made as the editor is left, and whether it moved on (took
    // what was typed).
    bool leaving_ = false;
    bool movedOn_ = false;
    bool committing_ = false; // the form's commit runs
    // The text a commit answered without taking, and its cell.
    QString answeredText_;
    int answeredRow_ = -1;
    int answeredCol_ = -1;
    // What was typed was just taken as the editor was left, and brought its
    // line more than the cell's text: the command the leaving was for waits.
    bool broughtMore_ = false;
    // Commits what was typed when the focus leaves the text box for a
    // control of its window (a click, a caption's access key).
    FocusValidator* leavingCheck_ = nullptr;
};

} // namespace ui
