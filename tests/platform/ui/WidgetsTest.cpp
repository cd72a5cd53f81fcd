// The splash window, picture buttons, status bar panels, the busy pointer,
// the splitter's clamp, date pickers and the list view with its icons.
#include "platform/ui/DatePicker.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Twips.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Drives the platform's own widgets through real Qt events: the splash window, a two-picture
// button, a status bar whose panels follow keyboard state, the busy cursor, a splitter that
// resizes only on release and clamps its first pane, date pickers, and a list view fed by an image
// list. The date picker tests share PickerWindow, a dialog in which one command can be reached by
// default button, access key, focusless tool button, shortcut and menu, so that a bad date can be
// shown refused before any of them runs. ScriptedMessageBoxes stands in for message boxes and
// records what each case expects to be said.
QIcon filled(Qt::GlobalColor colour)
{
    // A solid 16x16 pixmap gives each icon its own cache key, which the tests compare to tell the
    // pictures apart.
    QPixmap p(16, 16);
    p.fill(colour);
    return QIcon(p);
}

TEST(Widgets, SplashIsBorderlessCentredAndKeepsItsBarInRange)
{
    ui::SplashWindow splash;
    splash.showNow();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    // The label and the bar are found by object name, so renaming them in the splash breaks these
    // lookups.
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblLoading"))->text(), QStringLiteral("Loading..."));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Two pixels of rounding are allowed between the window's centre and the centre of the
    // screen's available area.
    EXPECT_LE((splash.geometry().center() - screenCentre).manhattanLength(), 2);

    auto* bar = splash.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    // The bar runs from 0 to 21; setProgress clamps, so 40 reads back as 21 rather than going past
    // the maximum.
    EXPECT_EQ(bar->maximum(), 21);
    splash.setProgress(7);
    EXPECT_EQ(splash.progress(), 7);
    splash.setProgress(40); // a step too many does not overflow the bar
    EXPECT_EQ(splash.progress(), 21);
}

TEST(Widgets, PictureButtonSwapsPicturesOnHoverOnlyAndClicks)
{
    QWidget dialog;
    const QIcon normal = filled(Qt::gray);
    const QIcon lit = filled(Qt::yellow);
    // The button takes both pictures up front and starts on the normal one.
    auto* button = new ui::PictureButton(normal, lit, &dialog);
    auto* box = new QLineEdit(&dialog);
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(button);
    dialog.show();
    // Activating the window lets setFocus really give the button focus.
    QApplication::setActiveWindow(&dialog);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    // Keyboard focus alone must not light the button; only the enter and leave events sent below
    // change its picture.
    button->setFocus(); // the keyboard's choice is not the mouse highlight
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->icon().cacheKey(), normal.cacheKey());

    // The enter event is sent straight to the button instead of moving a pointer over it.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->icon().cacheKey(), lit.cacheKey());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->icon().cacheKey(), normal.cacheKey());

    QTest::mouseClick(button, Qt::LeftButton);
    // A mouse click and a Space press each emit clicked once, giving two.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

TEST(Widgets, StatusBarPanelsFollowCapsLockInsertAndTheDate)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    // Five panels, indexed from 0; panel 1 is left unset.
    ui::PanelStatusBar bar(5, &window);
    bar.setPanelText(0, QStringLiteral(" Juana Cruz"));
    bar.setPanelKind(2, ui::PanelKind::CapsLock);
    bar.setPanelKind(3, ui::PanelKind::Insert);
    bar.setPanelKind(4, ui::PanelKind::Date);
    window.show();
    QApplication::setActiveWindow(&window);
    // With focus in the box, the key presses below reach the box before the window.
    box->setFocus();

    EXPECT_EQ(bar.panelText(0), QStringLiteral(" Juana Cruz"));
    EXPECT_EQ(bar.panelText(2), QStringLiteral("CAPS"));
    EXPECT_EQ(bar.panelText(3), QStringLiteral("INS"));
    EXPECT_EQ(bar.panelText(4), vb::formatDate(QDateTime::currentDateTime(), u"MM/dd/yyyy"));

    // The starting Caps Lock and Insert states depend on the machine, so each check is relative to
    // them: a panel is enabled exactly when its mode is on.
    const bool capsBefore = ui::KeyboardState::instance().capsLock();
    const bool insertBefore = ui::KeyboardState::instance().insertMode();
    EXPECT_EQ(bar.panel(2)->isEnabled(), capsBefore);
    EXPECT_EQ(bar.panel(3)->isEnabled(), insertBefore);
    // The key event passes the box and then the window; the state must toggle once, not once per
    // receiver, or the panel would end where it began.
    QTest::keyClick(box, Qt::Key_Insert); // passes the box and the window: one toggle
    EXPECT_EQ(bar.panel(3)->isEnabled(), !insertBefore);
    QTest::keyClick(box, Qt::Key_CapsLock);
    EXPECT_EQ(bar.panel(2)->isEnabled(), !capsBefore);
    QTest::keyClick(box, Qt::Key_Insert);
    QTest::keyClick(box, Qt::Key_CapsLock);
    // Two more presses bring both modes, and both panels, back to where they started.
    EXPECT_EQ(bar.panel(3)->isEnabled(), insertBefore);
    EXPECT_EQ(bar.panel(2)->isEnabled(), capsBefore);
}

TEST(Widgets, BusyPointerIsRestoredOnEveryWayOut)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // The outer guard sets the wait cursor. The inner one is destroyed while the exception
        // unwinds and must leave the outer's cursor in force, so the override behaves as a stack
        // popped once per guard.
        ui::BusyCursor outer;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        try {
            ui::BusyCursor inner;
            throw std::runtime_error("look-up failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Drags the handle from its middle to x (in the handle's coordinates).
void drag(QSplitterHandle* handle, int x)
{
    // Starts at the handle's horizontal middle, 10 pixels down, so the bar moves by about x minus
    // half the handle's width.
    const QPoint start(handle->width() / 2, 10);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, QPoint(x, 10));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(x, 10));
}

TEST(Widgets, SplitterAppliesTheDragOnReleaseClampedToAQuarterAndAHalf)
{
    QWidget window;
    // A window 16000 twips wide puts the quarter and half clamps below at 4000 and 8000 twips.
    window.resize(vb::twipsToPixels(16000), 400);
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new ui::Splitter(&window);
    auto* fraCategory = new QFrame;
    auto* fraList = new QFrame;
    splitter->addWidget(fraCategory);
    splitter->addWidget(fraList);
    layout->addWidget(splitter);
    window.show();
    splitter->setSizes({vb::twipsToPixels(5000), 600});
    QApplication::processEvents();
    // Both clamps are fractions of the window's outer width, read once after layout.
    const int outer = window.frameGeometry().width();
    QSignalSpy released(splitter, &ui::Splitter::splitterReleased);
    QSplitterHandle* handle = splitter->handle(1);
    EXPECT_EQ(handle->cursor().shape(), Qt::SizeHorCursor);

    // While the button is held only the bar moves.
    const int before = fraCategory->width();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 10));
    QTest::mouseMove(handle, QPoint(60, 10));
    // The drag bar exists only once a drag has begun; the ASSERT stops the test before it would be
    // dereferenced when it does not.
    ASSERT_TRUE(splitter->dragBar());
    EXPECT_TRUE(splitter->dragBar()->isVisible());
    EXPECT_EQ(fraCategory->width(), before);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_FALSE(splitter->dragBar()->isVisible());
    // Pressed at 2 and released at 60, so the first pane grows by 58 pixels.
    EXPECT_EQ(fraCategory->width(), before + 58);
    EXPECT_EQ(released.count(), 1);

    drag(handle, -5000); // far left: a quarter of the outer width (4000 twips)
    // A drag to -5000 lands on the lower clamp: a quarter of the outer width, rounded.
    EXPECT_EQ(fraCategory->width(), qRound(outer / 4.0));
    // Converted back to twips the quarter comes to about 4000; 30 twips covers the rounding of the
    // pixel width.
    EXPECT_NEAR(vb::pixelsToTwips(fraCategory->width()), 4000, 30); // within two pixels
    drag(splitter->handle(1), 5000); // far right: a half (8000 twips)
    EXPECT_EQ(fraCategory->width(), qRound(outer / 2.0));
    // Three releases so far, one per drag; the signal carries the first pane's new width.
    EXPECT_EQ(released.count(), 3);
    EXPECT_EQ(released.last().at(0).toInt(), fraCategory->width());
    // The two panes and the handle fill the splitter exactly, with nothing lost to the clamp.
    EXPECT_EQ(fraList->width() + fraCategory->width() + splitter->handleWidth(), splitter->width());
}

TEST(Widgets, DatePickerShowsMonthDayYearKeepsTheTimeAndStopsAtTheLatestDate)
{
    ui::DatePicker picker;
    EXPECT_TRUE(picker.calendarPopup());
    // The time of day set here must survive the day changes made with the arrow keys.
    const QDateTime opened(QDate(2024, 7, 3), QTime(14, 5, 9));
    picker.setMaxDate(opened.date());
    picker.setValue(opened);
    // Shown as month/day/year, with two-digit month and day.
    EXPECT_EQ(picker.text(), QStringLiteral("07/03/2024"));

    picker.show();
    picker.setFocus();
    picker.setCurrentSection(QDateTimeEdit::DaySection);
    // Down on the day section moves one day earlier and keeps the time part.
    QTest::keyClick(&picker, Qt::Key_Down); // the user picks the day before
    EXPECT_EQ(picker.value(), QDateTime(QDate(2024, 7, 2), QTime(14, 5, 9)));
    QTest::keyClick(&picker, Qt::Key_Up);
    // Two Up presses from the day before would pass the maximum; the picker stops at the latest
    // date.
    QTest::keyClick(&picker, Qt::Key_Up); // no later than the latest date
    EXPECT_EQ(picker.value().date(), QDate(2024, 7, 3));

    picker.setValue(QDate(2024, 8, 1)); // from code, too
    // A date set from code beyond the maximum is pulled back to it, and a date-only value carries
    // midnight as its time.
    EXPECT_EQ(picker.value(), QDateTime(QDate(2024, 7, 3), QTime(0, 0)));
    picker.setMaxDate(QDate(2024, 6, 30)); // a value beyond a new latest date comes back
    // Lowering the maximum below the current value moves the value down to the new maximum.
    EXPECT_EQ(picker.value().date(), QDate(2024, 6, 30));
}

// Where a click on the picker's box lands on the character at index i of
// what it shows.
QPoint onCharacter(const ui::DatePicker& picker, int i)
{
    // Uses the first QLineEdit found inside the picker as its text box.
    const QLineEdit* box = picker.findChild<QLineEdit*>();
    const QFontMetrics metrics(box->font());
    const QString shown = box->text();
    // QLineEdit draws its text 2 px inside its margins.
    const int left = box->contentsRect().left() + box->textMargins().left() + 2;
    // Aims at the horizontal centre of character i: the advance of the text before it plus half
    // the character's own width.
    return {left + metrics.horizontalAdvance(shown.left(i)) + metrics.horizontalAdvance(shown.at(i)) / 2,
            box->height() / 2};
}

TEST(Widgets, ADateIsTypedWhereverTheMouseClickedInThePicker)
{
    // "07/03/2024": the month at 0-1, the day at 3-4, the year at 6-9.
    struct Case {
        const char* what;
        int clickedAt;
        const char* typed;
        QDate expected;
        Qt::Key then = Qt::Key_unknown; // pressed after the click, before typing
    };
    // clickedAt indexes the shown text as laid out in the comment above; then defaults to
    // Key_unknown, meaning no extra key is pressed.
    const Case cases[] = {
        {"a whole date after a click on the month", 1, "12012023", QDate(2023, 12, 1)},
        {"a whole date with its slashes", 0, "11/30/2023", QDate(2023, 11, 30)},
        {"one-digit month and day with slashes", 1, "1/5/2023", QDate(2023, 1, 5)},
        {"the day alone", 4, "15", QDate(2024, 7, 15)},
        {"the year alone", 8, "2022", QDate(2022, 7, 3)},
        {"a whole date after Home", 4, "12012023", QDate(2023, 12, 1), Qt::Key_Home},
        {"the year after End", 1, "2022", QDate(2022, 7, 3), Qt::Key_End},
        {"the day after Right from the month", 1, "15", QDate(2024, 7, 15), Qt::Key_Right},
        {"the month after Left from the day", 3, "11", QDate(2024, 11, 3), Qt::Key_Left},
    };
    // Each case builds a fresh window, so no section or focus carries over from the previous one.
    for (const Case& c : cases) {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        // Focus starts in another box, so the click itself must move focus into the picker and
        // choose the section where it landed.
        auto* before = new QLineEdit(&window); // the focus comes from elsewhere, by the click
        auto* picker = new ui::DatePicker(&window);
        layout->addWidget(before);
        layout->addWidget(picker);
        picker->setMaxDate(QDate(2024, 12, 31));
        picker->setValue(QDate(2024, 7, 3));
        window.show();
        testsupport::activate(&window);
        before->setFocus();

        QLineEdit* box = picker->findChild<QLineEdit*>();
        testsupport::clickAt(box, onCharacter(*picker, c.clickedAt));
        // Had the click not moved focus into the picker, the typing below would go to the other
        // box, so the case stops here.
        ASSERT_TRUE(picker->hasFocus()) << c.what;
        if (c.then != Qt::Key_unknown)
            testsupport::pressKey(c.then);
        testsupport::typeKeys(QString::fromLatin1(c.typed));
        // The box's text is printed on failure to show how the typed characters were spread over
        // the sections.
        EXPECT_EQ(picker->date(), c.expected) << c.what << ": " << box->text().toStdString();
    }
}

// A window with a date picker whose latest date is 12/14/2026, boxes before
// and after it, and a command
// reached every way a window offers one: the default button "&Generate",
// a tool button that takes no focus, an action's shortcut (Ctrl+R), a menu's
// command ("&Reports" > "&Census"), and "&Close", which skips the checks of
// the boxes it is reached from.
struct PickerWindow {
    QDialog window;
    QLineEdit* before = new QLineEdit(&window); // Shift+Tab from the picker goes here
    ui::DatePicker* picker = new ui::DatePicker(&window);
    QLineEdit* after = new QLineEdit(&window);
    QPushButton* generate = new QPushButton(QStringLiteral("&Generate"), &window);
    QToolButton* print = new QToolButton(&window);
    // Close is set below to skip the boxes' checks, yet a bad date must still stop it.
    QPushButton* close = new QPushButton(QStringLiteral("&Close"), &window);
    // Each entry is a command's name followed by the picker's date in ISO form as read when the
    // command ran; an empty list means nothing ran.
    QStringList ran; // the commands that ran, with the date each read

    PickerWindow()
    {
        auto* layout = new QHBoxLayout(&window);
        auto* menus = new QMenuBar(&window);
        layout->setMenuBar(menus);
        // All six widgets share one horizontal row; the menu bar sits above it through setMenuBar.
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(picker), static_cast<QWidget*>(after), static_cast<QWidget*>(generate),
                           static_cast<QWidget*>(print), static_cast<QWidget*>(close)})
            layout->addWidget(w);
        auto command = [this](const char* name) {
            // Each command captures its name pointer by value; the names passed are string
            // literals, which outlive the window.
            return [this, name] { ran << QString::fromLatin1(name) + u' ' + picker->value().date().toString(Qt::ISODate); };
        };
        // As the default button, Generate is pressed by Enter from the picker.
        generate->setDefault(true);
        QObject::connect(generate, &QPushButton::clicked, &window, command("generate"));
        print->setText(QStringLiteral("Print"));
        // A tool button that takes no focus is clicked without the picker ever being left, so the
        // date must be refused before the command itself runs.
        print->setFocusPolicy(Qt::NoFocus);
        QObject::connect(print, &QToolButton::clicked, &window, command("print"));
        auto* refresh = new QAction(QStringLiteral("Refresh"), &window);
        refresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
        // Adding the action to the window makes Ctrl+R work while any of its children has focus.
        window.addAction(refresh);
        QObject::connect(refresh, &QAction::triggered, &window, command("refresh"));
        QMenu* reports = menus->addMenu(QStringLiteral("&Reports"));
        QObject::connect(reports->addAction(QStringLiteral("C&ensus")), &QAction::triggered, &window, command("census"));
        // Close is set not to cause validation of the box it is reached from.
        ui::setCausesValidation(close, false);
        QObject::connect(close, &QPushButton::clicked, &window, command("close"));
        picker->setMaxDate(QDate(2026, 12, 14));
        picker->setValue(QDate(2024, 7, 3));
        window.show();
        // Activation gives the dialog keyboard focus so the test's key presses reach it.
        testsupport::activate(&window);
    }

    void typeInPicker(const QString& date)
    {
        picker->setFocus();
        // Home moves to the first section, so the date is typed from the month onward wherever the
        // cursor was.
        testsupport::pressKey(Qt::Key_Home);
        testsupport::typeKeys(date);
    }
};

// A date the picker does not take, typed into a picker whose latest date is
// 12/14/2026, is refused as the picker is left and before any command of its
// window runs, however the picker is left or the command reached: a message
// says why, the date the picker had stays, the focus with it, and the command
// does not run, a Close that skips the boxes' checks neither; a date in range
// is taken, and the command runs on it.
TEST(Widgets, ADateThePickerDoesNotTakeIsRefusedBeforeAnyCommandRuns)
{
    struct Way {
        const char* what;
        std::function<void(PickerWindow&)> act;
    };
    // Each way leaves the picker or reaches a command differently, and the same refusal must hold
    // for every one.
    const Way ways[] = {
        {"Tab", [](PickerWindow&) { testsupport::pressTab(); }},
        {"Shift+Tab", [](PickerWindow&) { testsupport::pressKey(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on another box", [](PickerWindow& w) { testsupport::clickOn(w.after); }},
        {"Enter: the default button", [](PickerWindow&) { testsupport::pressEnter(); }},
        {"Alt+G: the button's access key", [](PickerWindow&) { testsupport::pressAccelerator(u'G'); }},
        {"Alt+C: a Close that skips the boxes' checks", [](PickerWindow&) { testsupport::pressAccelerator(u'C'); }},
        {"a click on that Close", [](PickerWindow& w) { testsupport::clickOn(w.close); }},
        {"a click on a button that takes no focus", [](PickerWindow& w) { testsupport::clickOn(w.print); }},
        {"Ctrl+R: an action's shortcut", [](PickerWindow&) { testsupport::pressKey(Qt::Key_R, Qt::ControlModifier); }},
        {"Alt+R, E: a menu's command", [](PickerWindow&) {
             testsupport::pressAccelerator(u'R');
             // Alt+R opens the Reports menu and E picks its Census item by its access letter.
             testsupport::pressKey(Qt::Key_E);
             // Any menu still open is closed so the next case starts from the dialog itself.
             testsupport::closeMenusByKeys();
         }},
        {"a click on the menu bar's title, then on the command", [](PickerWindow& w) {
             auto* bar = w.window.findChild<QMenuBar*>();
             testsupport::clickAt(bar, bar->actionGeometry(bar->actions().first()).center());
             // The menu item is clicked only when a popup menu actually opened.
             if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                 QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().first()).center());
                 testsupport::settle();
             }
             testsupport::closeMenusByKeys();
         }},
    };
    const struct {
        const char* typed;
        const char* said;
    } dates[] = {
        {"12/31/9999", "12/31/9999 is past the latest date this box takes (12/14/2026)."},
        {"02/30/2027", "02/30/2027 is not a date: February 2027 has 28 days."},
    };
    // One window serves every date and way, so each case must leave the picker back at its old
    // date with focus on it, or the next case would start wrong.
    PickerWindow w;
    for (const auto& date : dates) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(date.typed) + " then " + way.what);
            ScriptedMessageBoxes boxes;
            // The expected message is the reason followed by the sentence naming the date that is
            // kept.
            boxes.expect(QString::fromLatin1(date.said) + QStringLiteral(" The date stays 07/03/2024."));
            w.typeInPicker(QString::fromLatin1(date.typed));
            // The typed text must show as typed while the value is still the old date: nothing is
            // taken until the picker is left.
            EXPECT_EQ(w.picker->text(), QString::fromLatin1(date.typed)) << "not shown as typed";
            EXPECT_EQ(w.picker->value().date(), QDate(2024, 7, 3)) << "the value changed before it was taken";
            way.act(w);
            // Both date() and text() are checked: the picker must keep its value and show it again
            // in place of the refused text.
            EXPECT_EQ(w.picker->date(), QDate(2024, 7, 3)) << w.picker->text().toStdString();
            EXPECT_EQ(w.picker->text(), QStringLiteral("07/03/2024"));
            // Focus comes back to the picker, whatever widget the way had moved it to.
            EXPECT_EQ(testsupport::focusedWidget(), w.picker);
            EXPECT_TRUE(w.ran.isEmpty()) << w.ran.join(u'|').toStdString();
            // Checks the messages the scripted boxes saw against the one expected.
            boxes.verify();
            // Clears the record so the next case sees only its own commands.
            w.ran.clear();
        }
    }

    // In-range dates are taken: Alt+G runs generate, and Alt+C runs close although Close skips the
    // checks, each reading the date just typed.
    w.typeInPicker(QStringLiteral("12/01/2026"));
    testsupport::pressAccelerator(u'G');
    w.typeInPicker(QStringLiteral("11/30/2026"));
    testsupport::pressAccelerator(u'C');
    EXPECT_EQ(w.ran, (QStringList{QStringLiteral("generate 2026-12-01"), QStringLiteral("close 2026-11-30")}));
}

// What is typed is the date taken, or it is refused with a word; the picker
// never makes it into another date, while it is typed or as it is left.
TEST(Widgets, ADateIsTakenAsTypedOrRefusedWithAWord)
{
    struct Case {
        const char* what;
        const char* keys;  // typed after Home; '<' is Backspace
        const char* shown; // what the picker shows before it is left
        QDate taken;       // or invalid: refused
        const char* said = "";
    };
    // A '<' in keys sends Backspace, so the digit-taken-back case types a year, erases its last
    // digit 5 and types 4 in its place.
    const Case cases[] = {
        {"a whole date", "11302025", "11/30/2025", QDate(2025, 11, 30)},
        {"a leap day", "02/29/2024", "02/29/2024", QDate(2024, 2, 29)},
        {"a digit taken back", "02/28/2025<4", "02/28/2024", QDate(2024, 2, 28)},
        {"the earliest date", "01011753", "01/01/1753", QDate(1753, 1, 1)},
        {"a day the month has not", "02302027", "02/30/2027", {}, "02/30/2027 is not a date: February 2027 has 28 days."},
        {"February 29 of a common year", "02/29/2025", "02/29/2025", {},
         "02/29/2025 is not a date: February 2025 has 28 days."},
        {"a month past 12", "13012026", "13/01/2026", {}, "13/01/2026 is not a date: a month is 01 to 12."},
        {"a two-digit year", "01/05/26", "01/05/26", {},
         "01/05/26 is not a date this box takes: type the year in four digits."},
        {"a day before 1753", "12311752", "12/31/1752", {},
         "12/31/1752 is before the earliest date this box takes (01/01/1753)."},
        {"a year long past", "12/31/1700", "12/31/1700", {},
         "12/31/1700 is before the earliest date this box takes (01/01/1753)."},
        {"the month rubbed out", "<", "/03/2024", {},
         "/03/2024 is not a whole date: type the month, the day and the year (MM/DD/YYYY)."},
    };
    PickerWindow w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBoxes boxes;
        // A refused case expects exactly one message, the reason followed by the sentence naming
        // the kept date; an accepted case expects none.
        if (!c.taken.isValid())
            boxes.expect(QString::fromLatin1(c.said) + QStringLiteral(" The date stays 07/03/2024."));
        // Each case resets the value, since a date taken in the previous case would otherwise
        // change the starting text.
        w.picker->setValue(QDate(2024, 7, 3));
        w.picker->setFocus();
        testsupport::pressKey(Qt::Key_Home);
        // Each character goes as its own key so Backspace can be mixed in.
        for (const char key : std::string(c.keys)) {
            if (key == '<')
                testsupport::pressKey(Qt::Key_Backspace);
            else
                testsupport::typeKeys(QString(QChar::fromLatin1(key)));
        }
        // The text is checked before the picker is left, so it must not rewrite partial or
        // impossible input while it is typed.
        EXPECT_EQ(w.picker->text(), QString::fromLatin1(c.shown));
        // Tab leaves the picker, which is when a typed date is taken or refused.
        testsupport::pressTab();
        EXPECT_EQ(w.picker->value().date(), c.taken.isValid() ? c.taken : QDate(2024, 7, 3));
        // On success Tab moves focus on to the next box; on refusal focus stays in the picker.
        EXPECT_EQ(testsupport::focusedWidget(), c.taken.isValid() ? static_cast<QWidget*>(w.after) : w.picker);
        boxes.verify();
    }
}

// A date pasted into the picker (latest date 12/14/2026, showing 07/03/2024)
// is one whole date, as the picker shows dates or in the ISO form, taken as
// the picker is left; anything else is refused with one message naming what
// was pasted, and the picker keeps what it showed. "2026-02-03" is never
// typed in digit by digit as 02/02/6020.
TEST(Widgets, ADatePastedIsTakenWholeOrRefusedWithAWord)
{
    // Pasted text is taken as MM/DD/YYYY or YYYY-MM-DD, with surrounding spaces and one-digit
    // months and days allowed; a date with a time, a two-digit year or other characters is
    // refused.
    const struct {
        const char* pasted;
        QDate taken; // or invalid: refused
        const char* said = "";
    } cases[] = {
        {"2026-02-03", QDate(2026, 2, 3)},
        {" 02/03/2026 ", QDate(2026, 2, 3)},
        {"2/3/2026", QDate(2026, 2, 3)},
        {"2026-2-3", QDate(2026, 2, 3)},
        {"2026-02-30", {}, "2026-02-30 is not a date: February 2026 has 28 days."},
        {"2027-01-05", {}, "2027-01-05 is past the latest date this box takes (12/14/2026)."},
        {"02/03/26", {}, "\"02/03/26\" is not a date this box takes: paste a date as MM/DD/YYYY or YYYY-MM-DD."},
        {"2026-02-03 10:15", {}, "\"2026-02-03 10:15\" is not a date this box takes"},
        {"\u0662\u0660\u0662\u0666-02-03", {}, "is not a date this box takes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        // Each case gets a fresh window, so a paste that was taken does not change the starting
        // value of the next.
        PickerWindow w;
        ScriptedMessageBoxes boxes;
        w.picker->setFocus();
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        testsupport::pressKey(Qt::Key_V, Qt::ControlModifier);
        if (c.taken.isValid()) {
            // An accepted paste is shown at once in the picker's own MM/dd/yyyy form, but the
            // value changes only on Tab.
            EXPECT_EQ(w.picker->text(), c.taken.toString(QStringLiteral("MM/dd/yyyy")));
            testsupport::pressTab();
            EXPECT_EQ(w.picker->value().date(), c.taken);
        } else {
            // A refusal is said as the paste happens, and the shown text stays as it was.
            boxes.expect(QString::fromUtf8(c.said));
            EXPECT_EQ(w.picker->text(), QStringLiteral("07/03/2024"));
            testsupport::pressTab();
            EXPECT_EQ(w.picker->value().date(), QDate(2024, 7, 3));
        }
        EXPECT_TRUE(w.ran.isEmpty());
    }
}

TEST(Widgets, ListViewShowsColumnsInTwipsAndSmallIconsByKey)
{
    ui::ImageList imlStatus;
    // Indices start at 1; adding a picture under a key already present returns 0 and leaves the
    // first picture in place.
    EXPECT_EQ(imlStatus.add(filled(Qt::green), QStringLiteral("clear")), 1);
    EXPECT_EQ(imlStatus.add(filled(Qt::red), QStringLiteral("open")), 2);
    EXPECT_EQ(imlStatus.add(filled(Qt::blue), QStringLiteral("open")), 0); // one picture per key
    EXPECT_EQ(imlStatus.picture(2).cacheKey(), imlStatus.picture(QStringLiteral("open")).cacheKey());
    // An index past the last picture gives a null icon.
    EXPECT_TRUE(imlStatus.picture(3).isNull());

    ui::ListView lvwRequest;
    lvwRequest.setSmallIcons(imlStatus);
    lvwRequest.addColumn(QStringLiteral("Patient"), 3000);
    // A column added without a width gets 1440 twips, checked below within 15 twips of pixel
    // rounding.
    lvwRequest.addColumn(QStringLiteral("Room"));
    lvwRequest.addColumn(QStringLiteral("Notice Time"), 2100);
    EXPECT_EQ(lvwRequest.columnCount(), 3);
    EXPECT_NEAR(lvwRequest.columnWidthTwips(0), 3000, 15);
    EXPECT_NEAR(lvwRequest.columnWidthTwips(1), 1440, 15);
    EXPECT_FALSE(lvwRequest.rootIsDecorated());

    lvwRequest.addItem({QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("301"), QString()}, QStringLiteral("open"));
    lvwRequest.addItem({QStringLiteral("SANTOS, ANA"), QStringLiteral("205"), QStringLiteral("07/03/2024 09:15:00")},
                       QStringLiteral("clear"));
    EXPECT_EQ(lvwRequest.itemCount(), 2);
    EXPECT_EQ(lvwRequest.itemText(1, 2), QStringLiteral("07/03/2024 09:15:00"));
    EXPECT_EQ(lvwRequest.smallIconKey(0), QStringLiteral("open"));
    EXPECT_EQ(lvwRequest.topLevelItem(0)->icon(0).cacheKey(), imlStatus.picture(QStringLiteral("open")).cacheKey());
    // No row is selected until one is clicked; -1 stands for none.
    EXPECT_EQ(lvwRequest.selectedRow(), -1);

    lvwRequest.show();
    QSignalSpy dbl(&lvwRequest, &ui::ListView::DblClick);
    const QRect second = lvwRequest.visualItemRect(lvwRequest.topLevelItem(1));
    // The click lands at the centre of the second row's rectangle, so row 1 becomes selected.
    QTest::mouseClick(lvwRequest.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(lvwRequest.selectedRow(), 1);
    QTest::mouseDClick(lvwRequest.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(dbl.count(), 1);

    lvwRequest.clearItems();
    // Clearing the columns as well as the items leaves the view with neither.
    lvwRequest.clearColumns();
    EXPECT_EQ(lvwRequest.itemCount(), 0);
    EXPECT_EQ(lvwRequest.columnCount(), 0);
}

} // namespace
