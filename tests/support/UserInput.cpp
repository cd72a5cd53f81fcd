#include "support/UserInput.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QMenuBar>
#include <QMenu>
#include <QComboBox>
#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStyle>
#include <QStyleHints>
#include <QTableWidget>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QTimerEvent>
#include <QPointer>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

namespace testsupport {

namespace {

// The hands' clock, the one QTest gives its clicks: a key or a click a
// moment after the last, a pause longer than the desktop's time for two
// presses of one gesture (a double-click); a scanner's burst keys a
// millisecond apart.
// A click inside the handling of the press before it (a window a press
// opened, driven at once) is a moment later all the same.
constexpr int kPauseMs = 500;

// The moment of the last click's press.
int lastClickAt = 0;

quint64 nextMoment(int after = kPauseMs)
{
    QTest::lastMouseTimestamp += after;
    return quint64(QTest::lastMouseTimestamp);
}

// The window a user's input goes to now: an open popup, else the topmost
// modal window, else the active window. It is made active first when it is
// not, as the desktop does for a window that has just been shown.
QWidget* inputWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window) {
        // A window shown a moment ago whose activation is still queued.
        settle();
        window = QApplication::activeModalWidget();
        if (!window)
            window = QApplication::activeWindow();
    }
    if (window && !window->isActiveWindow())
        activate(window);
    return window;
}

// The moment a button pressed by its accelerator is shown down is a timer of
// the button's own (a tenth of a second) whose tick clicks it. The tick is
// handed to the button now, through the application as the event loop hands
// it: the click is the button's own, only the moment is not waited for. False
// when the button holds no such timer (a mouse or Space holds it down).
bool endPressShown(QAbstractButton* button)
{
    constexpr int kPressShownMs = 100;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(button->thread());
    if (!dispatcher)
        return false;
    for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(button))
        if (timer.interval == kPressShownMs) {
            QTimerEvent tick(timer.timerId);
            QCoreApplication::sendEvent(button, &tick);
            return true;
        }
    return false;
}

// A button shown down in a widget shown, or among its children shown. The
// hidden are passed over whole: nothing under them is shown.
QAbstractButton* shownButtonDown(QWidget* shown)
{
    if (auto* b = qobject_cast<QAbstractButton*>(shown); b && b->isDown())
        return b;
    for (QObject* child : shown->children())
        if (child->isWidgetType())
            if (auto* w = static_cast<QWidget*>(child); w->isVisible() && !w->isWindow())
                if (QAbstractButton* b = shownButtonDown(w))
                    return b;
    return nullptr;
}

// While it lives, a double-click is a short moment (the desktop's setting,
// restored after).
class QuickHand {
public:
    QuickHand() : interval_(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(kQuickMs);
    }
    ~QuickHand() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval_); }
    QuickHand(const QuickHand&) = delete;
    QuickHand& operator=(const QuickHand&) = delete;

private:
    static constexpr int kQuickMs = 20;
    int interval_;
};

QWindow* inputHandle()
{
    QWidget* window = inputWindow();
    if (!window) {
        ADD_FAILURE() << "no window takes input: show the form first";
        return nullptr;
    }
    return window->windowHandle();
}

// One key press and release at the moment given, without any event
// processing around it, to the widget of the window that takes keys (a
// keyboard grabber, an open popup's focus, the window's focus) as the window
// passes them on: its shortcut first, then the key.
void sendKey(QWindow* handle, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers, quint64 at)
{
    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == handle)
            top = w;
    if (!top)
        return;
    QWidget* to = QWidget::keyboardGrabber();
    if (!to)
        if (QWidget* popup = QApplication::activePopupWidget())
            to = popup->focusWidget() ? popup->focusWidget() : popup;
    if (!to)
        to = top->focusWidget() ? top->focusWidget() : top;
    // A press whose handler closed the window has nowhere to release.
    const QPointer<QWidget> receiver(to);
    if (!qt_sendShortcutOverrideEvent(to, at, key, modifiers, text) && receiver) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        press.setTimestamp(at);
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::instance()->notify(receiver, &press);
    }
    if (receiver) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        release.setTimestamp(at);
        QSpontaneKeyEvent::setSpontaneous(&release);
        QApplication::instance()->notify(receiver, &release);
    }
}

// The key a character is typed with, as a keyboard sends it.
Qt::Key keyOf(QChar c)
{
    const ushort u = c.toUpper().unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z'))
        return Qt::Key(u);
    if (u < 0x80 && u >= 0x20)
        return Qt::Key(u); // punctuation keys share their ASCII codes
    return Qt::Key_unknown;
}

void typeOne(QChar c)
{
    QWindow* handle = inputHandle();
    if (!handle)
        return;
    sendKey(handle, keyOf(c), QString(c), Qt::NoModifier, nextMoment());
}

QPoint inWindow(QWidget* control, const QPoint& point)
{
    return control->mapTo(control->window(), point);
}

} // namespace

void chooseByKeys(const QString& text, int downs)
{
    if (!text.isNull()) {
        pressKey(Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            pressKey(Qt::Key_Backspace);
        else
            typeKeys(text);
    }
    for (int i = 0; i < downs; ++i)
        pressKey(Qt::Key_Down);
    pressEnter();
}

QString listedText(const QTableWidget* list, const QString& key, const QString& header)
{
    int col = -1;
    for (int c = 0; c < list->columnCount(); ++c)
        if (list->horizontalHeaderItem(c) && list->horizontalHeaderItem(c)->text() == header)
            col = c;
    for (int r = 0; r < list->rowCount() && col >= 0; ++r)
        if (list->item(r, 0) && list->item(r, 0)->text() == key)
            return list->item(r, col) ? list->item(r, col)->text() : QString();
    return {};
}

void closeByWindowManager(QWidget* window)
{
    if (!window)
        window = inputWindow();
    if (!window || !window->window()->windowHandle()) {
        ADD_FAILURE() << "no window to close";
        return;
    }
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window->window()->windowHandle(), &close);
    settle();
}

namespace {

constexpr int kSecondPressMs = 80;

void endShownPresses()
{
    const auto buttonDown = []() -> QAbstractButton* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (QAbstractButton* b = shownButtonDown(w))
                    return b;
        return nullptr;
    };
    QDeadlineTimer deadline(2000);
    while (QAbstractButton* b = buttonDown()) {
        if (deadline.hasExpired())
            break;
        if (endPressShown(b))
            settle();
        else
            QTest::qWait(10);
    }
}

} // namespace

// The window the first of two presses left the keys and the mouse to: the
// input window, else (the window that had them closed) the one the window
// manager activates, the visible window left.
QWidget* windowLeft()
{
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() || QApplication::activeWindow())
        return inputWindow();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
            activate(w);
            return w;
        }
    return nullptr;
}

void clickTwiceFast(QWidget* control, const std::function<void()>& between)
{
    ASSERT_NE(control, nullptr);
    const QPoint global = control->mapToGlobal(control->rect().center());
    clickOn(control);
    const int second = lastClickAt + kSecondPressMs;
    if (between)
        between();
    QWidget* window = windowLeft();
    if (!window || !window->windowHandle())
        return;
    const QPointF local = window->mapFromGlobal(QPointF(global));
    if (!window->rect().contains(local.toPoint()))
        return; // nothing there to take it
    qt_handleMouseEvent(window->windowHandle(), local, QPointF(global), Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, second);
    if (QWidget* now = windowLeft(); now && now->windowHandle())
        qt_handleMouseEvent(now->windowHandle(), now->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
                            Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier, second);
    settle();
    nextMoment(); // the hand pauses after its hurry
}

void pressThenFast(Qt::Key key, Qt::KeyboardModifiers modifiers, Qt::Key then, const std::function<void()>& between)
{
    const auto textOf = [](Qt::Key k) {
        return k == Qt::Key_Return ? QStringLiteral("\r")
               : k >= Qt::Key_Space && k <= Qt::Key_AsciiTilde ? QString(QChar(k)).toLower()
                                                              : QString();
    };
    const quint64 first = nextMoment();
    if (QWindow* handle = inputHandle())
        sendKey(handle, key, textOf(key), modifiers, first);
    settle();
    endShownPresses(); // a button's access key clicks it a moment later
    if (between)
        between();
    if (QWidget* window = windowLeft(); window && window->windowHandle())
        sendKey(window->windowHandle(), then, textOf(then), modifiers, first + kSecondPressMs);
    settle();
    endShownPresses();
    nextMoment(); // the hand pauses after its hurry
}

void pressTwiceFast(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::function<void()>& between)
{
    pressThenFast(key, modifiers, key, between);
}

void pressAcceleratorTwiceFast(QChar letter, const std::function<void()>& between)
{
    pressTwiceFast(keyOf(letter), Qt::AltModifier, between);
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void activate(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (window->windowHandle())
        window->windowHandle()->requestActivate();
    settle();
}

void showForInput(ui::Form& form)
{
    form.load();
    ASSERT_TRUE(form.isLoaded()) << "the form unloaded itself while loading";
    form.window()->show();
    activate(form.window());
    ASSERT_TRUE(form.window()->isActiveWindow()) << "the form's window could not be made active";
}

QWidget* focusedWidget()
{
    return QApplication::focusWidget();
}

void typeKeys(const QString& text)
{
    for (QChar c : text) {
        typeOne(c);
        settle();
    }
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow* handle = inputHandle();
    if (!handle)
        return;
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape)
        text = QString(QChar(27));
    else if (key == Qt::Key_Backspace)
        text = QString(QChar(8));
    else if (key == Qt::Key_Tab)
        text = QStringLiteral("\t");
    else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier))
        text = QString(QChar(key)).toLower(); // with Alt too, as the X server sends it
    sendKey(handle, key, text, modifiers, nextMoment());
    settle();
}

void pressEnter()
{
    pressKey(Qt::Key_Return);
}

void pressTab()
{
    pressKey(Qt::Key_Tab);
}

void pressBacktab()
{
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
}

void pressEscape()
{
    pressKey(Qt::Key_Escape);
}

void pressAccelerator(QChar letter)
{
    pressKey(keyOf(letter), Qt::AltModifier);
    // A button's accelerator shows it pressed for a moment, then clicks it.
    endShownPresses();
}

void scanCode(const QString& code)
{
    // The window is looked up once: a scanner types into the window that has
    // the focus, and the keys arrive faster than anything queued can run.
    QWindow* handle = inputHandle();
    if (!handle)
        return;
    // A moment after the hand's last key or click, then a millisecond a key.
    quint64 at = nextMoment();
    for (QChar c : code)
        sendKey(handle, keyOf(c), QString(c), Qt::NoModifier, at++);
    sendKey(handle, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, at);
    nextMoment();
    settle();
}

void clickAt(QWidget* control, const QPoint& point)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << qPrintable(control->objectName()) << " is not visible";
    inputWindow();
    QWidget* window = control->window();
    if (!window->isActiveWindow())
        activate(window);
    nextMoment();
    lastClickAt = QTest::lastMouseTimestamp + 1; // QTest's own moment before the press
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(control, point));
    settle();
}

namespace {

// The menu or menu bar that shows an action.
QWidget* shownIn(QAction* action)
{
    for (QObject* o : action->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o))
            return static_cast<QWidget*>(o);
    return nullptr;
}

// The actions from the menu bar's title down to the command, and the bar
// that shows the first (null when the command is in no menu bar).
QList<QAction*> menuPathTo(QAction* command, QMenuBar*& bar)
{
    QList<QAction*> path{command};
    QWidget* holder = shownIn(command);
    while (auto* menu = qobject_cast<QMenu*>(holder)) {
        path.prepend(menu->menuAction());
        holder = shownIn(menu->menuAction());
    }
    bar = qobject_cast<QMenuBar*>(holder);
    return path;
}

} // namespace

void clickMenuCommand(QAction* command)
{
    ASSERT_NE(command, nullptr);
    QMenuBar* bar = nullptr;
    QList<QAction*> path = menuPathTo(command, bar);
    ASSERT_NE(bar, nullptr) << qPrintable(command->text()) << " is in no menu bar";
    ASSERT_TRUE(command->isEnabled() && command->isVisible()) << qPrintable(command->text());
    clickAt(bar, bar->actionGeometry(path.takeFirst()).center());
    while (!path.isEmpty()) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened on the way to " << qPrintable(command->text());
        QAction* next = path.takeFirst();
        ASSERT_TRUE(menu->actions().contains(next))
            << qPrintable(menu->title()) << " does not show " << qPrintable(next->text());
        nextMoment();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(next).center());
        settle();
        // A submenu opens a moment after the click, as on the desktop.
        if (QMenu* sub = next->menu()) {
            ASSERT_TRUE(QTest::qWaitFor([sub] { return QApplication::activePopupWidget() == sub; }, 2000))
                << qPrintable(sub->title()) << " did not open";
        }
    }
}

QString reachMenuCommandByKeys(QAction* command)
{
    if (!command)
        return QStringLiteral("no command");
    QMenuBar* bar = nullptr;
    QList<QAction*> path = menuPathTo(command, bar);
    if (!bar)
        return command->text() + QStringLiteral(" is in no menu bar");
    QAction* title = path.takeFirst();
    const QString caption = title->text();
    const qsizetype amp = caption.indexOf(u'&');
    if (amp < 0 || amp + 1 >= caption.size())
        return QStringLiteral("the menu ") + caption + QStringLiteral(" has no access key");
    pressKey(keyOf(caption.at(amp + 1).toLower()), Qt::AltModifier);
    while (!path.isEmpty()) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return QStringLiteral("no menu opened on the way to ") + command->text();
        QAction* next = path.takeFirst();
        // Down runs through the menu's commands and comes round again.
        for (int i = 0; i <= menu->actions().size() && menu->activeAction() != next; ++i)
            pressKey(Qt::Key_Down);
        if (menu->activeAction() != next)
            return QStringLiteral("Down never reaches ") + next->text() + QStringLiteral(" in ") + menu->title();
        if (QMenu* sub = next->menu()) {
            pressKey(Qt::Key_Right);
            if (!QTest::qWaitFor([sub] { return QApplication::activePopupWidget() == sub; }, 2000))
                return sub->title() + QStringLiteral(" did not open with Right");
        }
    }
    return {};
}

void closeMenusByKeys()
{
    for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
        pressKey(Qt::Key_Escape);
    // The menu bar keeps the keys a moment after its last menu closed.
    if (QWidget* w = QApplication::activeWindow())
        for (QMenuBar* bar : w->findChildren<QMenuBar*>())
            if (bar->hasFocus())
                pressKey(Qt::Key_Escape);
}

void retype(QWidget* box, const QString& text)
{
    clickOn(box);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        pressKey(Qt::Key_Backspace);
    else
        typeKeys(text);
}

void clickOn(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    // A check box or option button takes a click on its box or its text
    // only, which need not reach the middle of a wide control.
    QStyleOptionButton option;
    option.initFrom(control);
    if (qobject_cast<QRadioButton*>(control)) {
        clickAt(control, control->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, control).center());
        return;
    }
    if (qobject_cast<QCheckBox*>(control)) {
        clickAt(control, control->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, control).center());
        return;
    }
    clickAt(control, control->rect().center());
}

void doubleClickOn(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << qPrintable(control->objectName()) << " is not visible";
    QWidget* window = control->window();
    if (!window->isActiveWindow())
        activate(window);
    const QPoint at = inWindow(control, control->rect().center());
    // A press, release and a second press that the window system reports as
    // a double-click, then the last release.
    nextMoment();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    nextMoment();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

void pickItem(QComboBox* combo, const QString& itemText)
{
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(itemText);
    ASSERT_GE(index, 0) << "no item \"" << itemText.toStdString() << "\" in " << combo->objectName().toStdString();
    // A list that opened over its combo ignores a click that comes sooner
    // than a double-click after the click that opened it (a hand is slower);
    // a double-click is a short moment while the item is picked, so that
    // wait is short too.
    const QuickHand quick;
    // The arrow opens the list whether the combo is editable or not.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    clickAt(combo, arrow.isValid() ? arrow.center() : combo->rect().center());
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view && view->isVisible()) << "the list of " << combo->objectName().toStdString() << " did not open";
    const QModelIndex item = combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
    view->scrollTo(item);
    settle();
    QWidget* port = view->viewport();
    // The part of the item the list shows (an item may be wider than a
    // narrow combo's list).
    const QRect r = view->visualRect(item).intersected(port->rect());
    QWidget* popup = port->window();
    nextMoment();
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, port->mapTo(popup, r.center()));
    settle();
    if (popup->isVisible()) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        nextMoment();
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, port->mapTo(popup, r.center()));
        settle();
    }
    ASSERT_FALSE(popup->isVisible()) << "the list of " << combo->objectName().toStdString() << " stayed open";
}

namespace {

// The middle of a body cell, made visible first, in the grid's
// coordinates; nothing (and a failure) for a cell that is no body cell.
std::optional<QPoint> cellMiddle(ui::FlexGrid* grid, int row, int col)
{
    if (!grid) {
        ADD_FAILURE() << "no grid";
        return std::nullopt;
    }
    grid->scrollToCell(row, col);
    settle();
    const QRect r = grid->cellRect(row, col);
    if (!r.isValid()) {
        ADD_FAILURE() << "cell " << row << "," << col << " of " << grid->objectName().toStdString()
                      << " is not a body cell";
        return std::nullopt;
    }
    return r.center();
}

// A click of the button on a cell, through its window, made active first.
void clickCellWith(ui::FlexGrid* grid, int row, int col, Qt::MouseButton button, bool twice)
{
    const std::optional<QPoint> middle = cellMiddle(grid, row, col);
    if (!middle)
        return;
    QWidget* window = grid->window();
    if (!window->isActiveWindow())
        activate(window);
    const QPoint at = grid->mapTo(window, *middle);
    nextMoment();
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, at);
    // The second press the window system reports as a double-click.
    if (twice) {
        nextMoment();
        QTest::mouseDClick(window->windowHandle(), button, Qt::NoModifier, at);
    }
    settle();
}

} // namespace

void clickCell(ui::FlexGrid* grid, int row, int col)
{
    if (const std::optional<QPoint> middle = cellMiddle(grid, row, col))
        clickAt(grid, *middle);
}

void doubleClickCell(ui::FlexGrid* grid, int row, int col)
{
    clickCellWith(grid, row, col, Qt::LeftButton, true);
}

void typeIntoCell(ui::FlexGrid* grid, QWidget* editor, int row, int col, const QString& text)
{
    clickCell(grid, row, col);
    ASSERT_EQ(focusedWidget(), editor) << "no editor opened on cell " << row << "," << col;
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(text);
    pressEnter();
}

bool rightClickCell(ui::FlexGrid* grid, int row, int col)
{
    clickCellWith(grid, row, col, Qt::RightButton, false);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

void clickPopupCommand(ui::FlexGrid* grid, int row, int col, QAction* command)
{
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(rightClickCell(grid, row, col)) << "no popup menu opened on cell " << row << "," << col;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu->actions().contains(command) && command->isVisible() && command->isEnabled())
        << "the popup menu does not offer " << qPrintable(command->text());
    nextMoment();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(command).center());
    settle();
}

} // namespace testsupport
