#pragma once
// A pharmacist's hands for form tests: keys go to whatever widget has the
// focus when they arrive and clicks land where the mouse is, both through the
// window system as real input does, so focus moves, default and cancel
// buttons, accelerators and validation on leaving behave as on the desktop.
// Events are processed after each key or click, as the event loop would;
// a scanned code instead arrives as one burst, as a barcode scanner types it.
// Each key and click carries its moment, as the window system stamps it: a
// hand's presses are further apart than the desktop's time for a double
// press, but where a test presses twice fast (a scanner's burst is faster).
//
//   showForInput(form);                 // shown, active, focus where the form puts it
//   typeKeys("24000101"); pressEnter();
//   scanCode("4800016000015");          // every key, then Enter, with no event processed between
//   pickItem(form.cboLocation, "Main Pharmacy");
//   clickOn(form.cmdSave);
#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>

class QAction;
class QComboBox;
class QTableWidget;
class QWidget;

namespace ui {
class FlexGrid;
class Form;
} // namespace ui

namespace testsupport {

// Loads the form if needed, shows its window and makes it the active window
// with the focus where the form's own loading put it.
void showForInput(ui::Form& form);
// Makes a shown window active (a modal window a driver acts on already is).
void activate(QWidget* window);

// The widget that has the keyboard focus now (nullptr if none).
QWidget* focusedWidget();

// Types text into whatever has the focus, a key at a time, the focus being
// looked up again for every key.
void typeKeys(const QString& text);
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void pressEnter();
void pressTab();
void pressBacktab();
void pressEscape();
// Alt with a letter: a button's or label's accelerator ("&Save" is 'S').
void pressAccelerator(QChar letter);

// A click in a text box, all it holds selected with Ctrl+A and the text
// typed over it (an empty text deletes it).
void retype(QWidget* box, const QString& text);

// A barcode scanner: the code's keys and a final Enter reach the focused
// widget back to back, with nothing else the event loop has queued (timers,
// posted events) run between them; then the events are processed.
void scanCode(const QString& code);

// A left click in the middle of a control (or at a point of it), through the
// window system: the control takes the focus as a clicked control does.
void clickOn(QWidget* control);
void clickAt(QWidget* control, const QPoint& point);
void doubleClickOn(QWidget* control);

// Clicks a command of the window's menus as a user does: the menu bar's
// title, each submenu on the way, then the command itself (whatever the
// command opens runs inside that last click).
void clickMenuCommand(QAction* command);

// Reaches a command of the window's menus with the keys alone: Alt and the
// menu bar title's access key, then Down to each submenu on the way (Right
// opens it) and to the command, which is left highlighted (Enter would run
// it). Returns why it could not be reached, or an empty text.
QString reachMenuCommandByKeys(QAction* command);
// Esc until no menu is open and the menu bar has let the keys go.
void closeMenusByKeys();

// Opens the combo's list with the mouse and clicks the item with this text;
// fails the test when there is no such item.
void pickItem(QComboBox* combo, const QString& itemText);

// A click or double-click on a grid cell (a body cell, made visible first).
void clickCell(ui::FlexGrid* grid, int row, int col);
void doubleClickCell(ui::FlexGrid* grid, int row, int col);
// A click on a grid cell, which must open the editor given on it; what the
// editor holds is replaced by the text typed (Ctrl+A, the keys), then Enter.
void typeIntoCell(ui::FlexGrid* grid, QWidget* editor, int row, int col, const QString& text);
// A right click on a grid cell; true when a popup menu opened.
bool rightClickCell(ui::FlexGrid* grid, int row, int col);
// A right click on a grid cell, then a click on the command in the popup
// menu it opens; fails the test when no menu opens or it does not offer the
// command.
void clickPopupCommand(ui::FlexGrid* grid, int row, int col, QAction* command);

// In a list that opened with its search box focused (a picker): what the
// box holds is replaced by the text typed (Ctrl+A, the keys; nothing typed
// when text is null), Down pressed downs times, then Enter chooses the row
// reached.
void chooseByKeys(const QString& text, int downs = 0);
// What a list shows in the column headed header on the row whose first
// column shows key; "" when no row does.
QString listedText(const QTableWidget* list, const QString& key, const QString& header);

// The window manager's close of the window (its title bar's close button,
// or Alt+F4, which the window manager takes): a spontaneous close event, as
// it arrives on the desktop. The input window when none is given.
void closeByWindowManager(QWidget* window = nullptr);

// A command pressed twice by an impatient hand: the second press 80 ms after
// the first, while the first's handling went on, landing wherever the first
// left the focus (keys) or on the window now under the mouse (a click).
// between runs once the first press is handled.
void clickTwiceFast(QWidget* control, const std::function<void()>& between = {});
void pressAcceleratorTwiceFast(QChar letter, const std::function<void()>& between = {});
void pressTwiceFast(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const std::function<void()>& between = {});
// A key, then another 80 ms after it, as a quick hand goes on typing into
// the window the first key opened: the second lands wherever the first left
// the focus.
void pressThenFast(Qt::Key key, Qt::KeyboardModifiers modifiers, Qt::Key then,
                   const std::function<void()>& between = {});

// Processes what the event loop has queued (posted events and zero timers).
void settle();

} // namespace testsupport
