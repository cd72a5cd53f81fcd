// The entry-grid editor as the ward-request form sets it up: columns 1 and 3
// with the picker, 5 with the spinner, the rest exempt or locked.
#include "platform/ui/DisabledButtons.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TypedFigures.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Column 5's figures: up to 99,999, to four places.
const vb::FigureKind kQuantity{QStringLiteral("quantity"), 0, 99999, 4, true, QString()};

struct EditorFixture : ::testing::Test {
    QWidget form;
    ui::FlexGrid* grid = new ui::FlexGrid(&form);
    ui::EntryGridEditor* editor = nullptr;
    QStringList commits;

    EditorFixture()
    {
        grid->setObjectName(QStringLiteral("flexMSEntry"));
        grid->setRows(4);
        grid->setCols(12);
        grid->resize(800, 300);
        ui::EntryGridPolicy policy;
        policy.exemptColumns = {0, 2, 4, 6, 7, 8, 9, 10};
        policy.noEditorColumns = {11};
        policy.kinds = {{1, ui::EditorKind::Picker}, {3, ui::EditorKind::Picker}, {5, ui::EditorKind::Spinner}};
        policy.maxLengths = {{3, 8}};
        policy.figureColumns = {{5, kQuantity}};
        policy.refuseLoneZero = true;
        policy.rowLocked = [this](int row) { return grid->textMatrix(row, 3) == QLatin1String("CANCELLED"); };
        editor = new ui::EntryGridEditor(grid, policy, &form);
        QObject::connect(editor, &ui::EntryGridEditor::commit, [this] {
            commits << QStringLiteral("%1,%2=%3").arg(editor->editRow()).arg(editor->editCol()).arg(editor->textBox()->text());
        });
        form.resize(900, 400);
        form.show();
        QApplication::setActiveWindow(&form);
    }
    QLineEdit* box() const { return editor->textBox(); }
};

TEST_F(EditorFixture, OpensOnEditableCellsWithTheirCompanionAndNowhereElse)
{
    grid->setTextMatrix(1, 1, QStringLiteral("A001"));
    grid->setCurrentCellRC(1, 1);
    editor->place(); // a click on the cell already current
    ASSERT_TRUE(editor->isOpen());
    EXPECT_EQ(box()->text(), QStringLiteral("A001"));
    EXPECT_TRUE(editor->pickerButton()->isVisible());
    EXPECT_FALSE(editor->spinner()->isVisible());
    EXPECT_EQ(box()->selectedText(), QStringLiteral("A001"));

    grid->setCol(3);
    EXPECT_EQ(box()->maxLength(), 8);
    grid->setCol(5);
    EXPECT_TRUE(editor->spinner()->isVisible());
    EXPECT_FALSE(editor->pickerButton()->isVisible());

    for (int col : {2, 11}) { // exempt; the toggle column
        grid->setCol(col);
        EXPECT_FALSE(editor->isOpen()) << col;
    }
    grid->setTextMatrix(2, 3, QStringLiteral("CANCELLED"));
    grid->setCurrentCellRC(2, 1);
    EXPECT_FALSE(editor->isOpen());
}

TEST_F(EditorFixture, TheLengthLimitsWhatIsTypedNeverTheTextTheCellHolds)
{
    grid->setTextMatrix(1, 3, QStringLiteral("AMOX500CAP")); // longer than the column's 8
    grid->setCurrentCellRC(1, 1);
    editor->place();
    QTest::keyClicks(box(), QStringLiteral("ABCDEFGHIJ")); // replaces the selected text
    EXPECT_EQ(box()->text(), QStringLiteral("ABCDEFGHIJ")) << "no limit on column 1";
    grid->setCol(3);
    EXPECT_EQ(box()->text(), QStringLiteral("AMOX500CAP"));
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(commits.last(), QStringLiteral("1,3=AMOX500CAP"));

    grid->setCurrentCellRC(2, 3); // an empty cell: the limit holds
    QTest::keyClicks(box(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(box()->text(), QStringLiteral("ABCDEFGH"));
}

TEST_F(EditorFixture, EnterCommitsButRefusesALoneZeroAndKeysAreFiltered)
{
    ScriptedMessageBoxes boxes;
    grid->setCurrentCellRC(1, 5);
    QTest::keyClicks(box(), QStringLiteral("1a.5!"));
    EXPECT_EQ(box()->text(), QStringLiteral("1.5")); // numeric column: each other key refused with a word
    const QString refused = vb::notAFigureMessage();
    boxes.expectPrompts({refused, refused});
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(commits, QStringList{"1,5=1.5"});
    EXPECT_EQ(grid->textMatrix(1, 5), QString()); // the form writes, not the editor

    box()->setText(QStringLiteral("0"));
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(boxes.prompts(), (QStringList{refused, refused, "Zero Value is not allowed!"}));
    EXPECT_EQ(boxes.last().title, QStringLiteral("MESSAGE"));
    EXPECT_EQ(commits.size(), 1);
    EXPECT_TRUE(editor->isOpen());

    grid->setCol(1);
    QTest::keyClicks(box(), QStringLiteral("amox"));
    EXPECT_EQ(box()->text(), QStringLiteral("AMOX"));
}

// A numeric column takes a plain number however it comes: typed, pasted, or
// as the form's commit checks it. A key or a paste that would make it no
// number is refused, and said so: "1e15" never passes for 115 unsaid.
TEST_F(EditorFixture, ANumericColumnHoldsAPlainNumberOnly)
{
    ScriptedMessageBoxes boxes;
    grid->setCurrentCellRC(1, 5);
    box()->clear();
    QTest::keyClicks(box(), QStringLiteral("1.2.5,0e1"));
    EXPECT_EQ(box()->text(), QStringLiteral("1.2501"));
    box()->clear();
    QApplication::clipboard()->setText(QStringLiteral("1e2"));
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    box()->paste();
    EXPECT_EQ(box()->text(), QString());
    const QString refused = vb::notAFigureMessage();
    boxes.expectPrompts({refused, refused, refused, refused});
    QApplication::clipboard()->setText(QStringLiteral("42"));
    box()->paste();
    EXPECT_EQ(box()->text(), QStringLiteral("42"));
    // Another column takes any text again.
    grid->setCol(1);
    QApplication::clipboard()->setText(QStringLiteral("A-1,2"));
    box()->clear();
    box()->paste();
    EXPECT_EQ(box()->text(), QStringLiteral("A-1,2"));

}

// A figure of the right shape past its kind's range, or to more places than
// it keeps, is refused at the commit with a word: nothing is committed, and
// the box shows again what its cell holds.
TEST_F(EditorFixture, AFigureOutOfItsRangeIsRefusedAtTheCommit)
{
    ScriptedMessageBoxes boxes;
    grid->setTextMatrix(1, 5, QStringLiteral("3"));
    grid->setCurrentCellRC(1, 5);
    for (const char* typed : {"100000", "1.23456"}) {
        box()->selectAll();
        QTest::keyClicks(box(), QString::fromLatin1(typed));
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_EQ(box()->text(), QStringLiteral("3")) << typed;
        EXPECT_TRUE(editor->isOpen()) << typed;
    }
    EXPECT_TRUE(commits.isEmpty());
    boxes.expectPrompts({vb::outOfRangeMessage(kQuantity), vb::outOfRangeMessage(kQuantity)});
    EXPECT_EQ(boxes.last().prompt, "Please enter a quantity from 0 to 99,999 (4 decimals at most).");
    // The largest figure, and an empty cell, are committed.
    for (const char* typed : {"99999.0000", ""}) {
        box()->selectAll();
        QTest::keyClicks(box(), QString::fromLatin1(typed));
        if (!*typed)
            QTest::keyClick(box(), Qt::Key_Backspace);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    EXPECT_EQ(commits, (QStringList{"1,5=99999.0000", "1,5="}));
}

TEST_F(EditorFixture, NavigationKeysCloseTheEditorAndTheGridMoves)
{
    grid->setCurrentCellRC(1, 1);
    QTest::keyClick(box(), Qt::Key_End); // next editable column
    EXPECT_EQ(grid->col(), 3);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->editCol(), 3);
    QTest::keyClick(box(), Qt::Key_End);
    EXPECT_EQ(grid->col(), 5);
    QTest::keyClick(box(), Qt::Key_End); // from the last column to the next line
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 1);
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(grid->row(), 3);
    QTest::keyClick(box(), Qt::Key_Down); // the last line: stays
    EXPECT_EQ(grid->row(), 3);
    grid->setCol(5);
    QTest::keyClick(box(), Qt::Key_Home);
    EXPECT_EQ(grid->col(), 3);
    QTest::keyClick(box(), Qt::Key_Up);
    EXPECT_EQ(grid->row(), 2);
}

TEST_F(EditorFixture, ACellThatTakesNoTypingPassesWhatIsTypedOnAndTheNextLineMayStartElsewhere)
{
    editor->policy().pickOnlyColumns = {1};
    editor->policy().firstColumn = 0;
    editor->policy().nextLineColumn = 3;
    editor->policy().exemptColumns.remove(0);
    grid->setTextMatrix(1, 1, QStringLiteral("A001"));
    grid->setCurrentCellRC(1, 1);
    editor->place();
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(box()->text(), QStringLiteral("A001"));
    QTest::keyClick(box(), Qt::Key_Return); // a pick-only cell still commits (to its picker)
    EXPECT_EQ(commits, QStringList{"1,1=A001"});
    // What is typed there is for the next cell of the route that takes it.
    QTest::keyClicks(box(), QStringLiteral("xy"));
    EXPECT_EQ(editor->editRow(), 1);
    EXPECT_EQ(editor->editCol(), 3);
    EXPECT_EQ(box()->text(), QStringLiteral("XY"));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("A001"));
    editor->hideEditor(); // the letters are not the line's

    // A cell computed as the window stands, last on its line's route: a
    // code typed there starts the next line where the next line starts,
    // also when the key comes to the grid itself.
    editor->policy().takesNoTyping = [](int col) { return col == 5; };
    grid->setCol(5);
    ASSERT_TRUE(editor->isOpen());
    EXPECT_TRUE(box()->isReadOnly());
    QTest::keyClicks(box(), QStringLiteral("b7"));
    EXPECT_EQ(editor->editRow(), 2);
    EXPECT_EQ(editor->editCol(), 3);
    EXPECT_EQ(box()->text(), QStringLiteral("B7"));
    EXPECT_FALSE(box()->isReadOnly());
    editor->hideEditor();
    grid->setCurrentCellRC(1, 5);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_9);
    EXPECT_EQ(editor->editRow(), 2);
    EXPECT_EQ(box()->text(), QStringLiteral("9"));
    EXPECT_EQ(commits, QStringList{"1,1=A001"}) << "moving on commits nothing";
    // On the last line the route turns back to the line's own code: the key
    // replaces nothing there, and the editor stays where it was typed.
    editor->hideEditor();
    grid->setTextMatrix(3, 3, QStringLiteral("B002"));
    grid->setTextMatrix(3, 5, QStringLiteral("7.50"));
    grid->setCurrentCellRC(3, 5);
    editor->place();
    QTest::keyClicks(box(), QStringLiteral("c"));
    EXPECT_EQ(editor->editRow(), 3);
    EXPECT_EQ(editor->editCol(), 5);
    EXPECT_EQ(box()->text(), QStringLiteral("7.50"));

    grid->setCurrentCellRC(1, 1);
    QTest::keyClick(box(), Qt::Key_Home); // back down to the first column
    EXPECT_EQ(grid->col(), 0);
    grid->setCol(3);
    QTest::keyClick(box(), Qt::Key_End);
    EXPECT_EQ(grid->col(), 5);
}

TEST_F(EditorFixture, ScrollClosesWithoutWritingAndSpaceIsTheGridDoubleClick)
{
    int doubleClicks = 0;
    QObject::connect(editor, &ui::EntryGridEditor::gridDoubleClick, [&] { ++doubleClicks; });
    grid->setCurrentCellRC(1, 1);
    QTest::keyClicks(box(), QStringLiteral("X9"));
    emit grid->Scroll();
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(grid->textMatrix(1, 1), QString());
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_TRUE(commits.isEmpty());
}

// A form as the entry forms use the editor: the commit writes the figure
// into its cell and moves on, or refuses a quantity past the stock (12) with
// a word of its own; beside the grid a box before and one after it, a
// "&Save" button and a menu's "&Print", each command noting the figure its
// cell held when it ran. As a dialog, Esc closes it.
template <class Window>
struct EntryFormIn {
    Window window;
    QMenuBar* menus = new QMenuBar(&window);
    QLineEdit* before = new QLineEdit(&window);
    ui::FlexGrid* grid = new ui::FlexGrid(&window);
    QLineEdit* after = new QLineEdit(&window);
    QPushButton* save = new QPushButton(QStringLiteral("&Save"), &window);
    ui::EntryGridEditor* editor = nullptr;
    QStringList ran;

    EntryFormIn()
    {
        grid->setRows(4);
        grid->setCols(7);
        ui::EntryGridPolicy policy;
        policy.exemptColumns = {0, 2, 4, 6};
        policy.kinds = {{1, ui::EditorKind::Picker}, {5, ui::EditorKind::Spinner}};
        policy.figureColumns = {{3, kQuantity}, {5, kQuantity}};
        policy.lastMoveColumn = 5;
        editor = new ui::EntryGridEditor(grid, policy, &window);
        QObject::connect(editor, &ui::EntryGridEditor::commit, [this] {
            const QString typed = editor->textBox()->text();
            if (typed.toDouble() > 12) {
                editor->refuse(QStringLiteral("Only 12 in stock."));
                return;
            }
            grid->setTextMatrix(grid->row(), grid->col(), typed);
            // A code brings its item's name to the line.
            if (grid->col() == 1)
                grid->setTextMatrix(grid->row(), 2, QStringLiteral("item ") + typed);
            editor->moveNext();
        });
        auto* layout = new QVBoxLayout(&window);
        layout->setMenuBar(menus);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(after),
                           static_cast<QWidget*>(save)})
            layout->addWidget(w);
        const auto command = [this](const char* name) {
            return [this, name] { ran << QString::fromLatin1(name) + u' ' + grid->textMatrix(1, 3); };
        };
        QObject::connect(save, &QPushButton::clicked, &window, command("save"));
        QObject::connect(menus->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Print")), &QAction::triggered,
                         &window, command("print"));
        window.resize(700, 400);
        window.show();
        testsupport::activate(&window);
    }
};
using EntryForm = EntryFormIn<QWidget>;

// The menu's Print chosen by the mouse (the menu opens only once a typed
// figure is taken).
void choosePrintFromTheMenu(EntryForm& f)
{
    testsupport::clickAt(f.menus, f.menus->actionGeometry(f.menus->actions().first()).center());
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().first()).center());
        testsupport::settle();
    }
    testsupport::closeMenusByKeys();
}

// A figure typed into a cell (3 held) is taken as it is left, however it is
// left: the keys that move the editor, Tab, Shift+Tab, a click on another
// box or another cell, a button's access key, a click on it, a menu. A figure
// the form refuses, or the figure rule, is refused with a word: the cell
// keeps 3, the editor stays open with the focus, and the way out goes no
// further (no command runs).
TEST(EntryGridWaysOut, EveryWayOutTakesTheTypedFigureOrRefusesItWithAWord)
{
    struct Way {
        const char* what;
        std::function<void(EntryForm&)> leave;
        bool command = false;
    };
    const Way ways[] = {
        {"Right at the end", [](EntryForm&) { testsupport::pressKey(Qt::Key_Right); }},
        {"Left at the start", [](EntryForm& f) {
             for (int at = f.editor->textBox()->cursorPosition(); at >= 0; --at)
                 testsupport::pressKey(Qt::Key_Left);
         }},
        {"Up", [](EntryForm&) { testsupport::pressKey(Qt::Key_Up); }},
        {"Down", [](EntryForm&) { testsupport::pressKey(Qt::Key_Down); }},
        {"Home", [](EntryForm&) { testsupport::pressKey(Qt::Key_Home); }},
        {"End", [](EntryForm&) { testsupport::pressKey(Qt::Key_End); }},
        {"PgDn", [](EntryForm&) { testsupport::pressKey(Qt::Key_PageDown); }},
        {"Tab", [](EntryForm&) { testsupport::pressTab(); }},
        {"Shift+Tab", [](EntryForm&) { testsupport::pressBacktab(); }},
        {"a click on another box", [](EntryForm& f) { testsupport::clickOn(f.after); }},
        {"a click on another cell", [](EntryForm& f) { testsupport::clickCell(f.grid, 2, 1); }},
        {"Alt+S", [](EntryForm&) { testsupport::pressAccelerator(u'S'); }, true},
        {"a click on Save", [](EntryForm& f) { testsupport::clickOn(f.save); }, true},
        {"the menu's Print", choosePrintFromTheMenu, true},
    };
    const struct {
        const char* typed;
        const char* said; // empty: taken
    } figures[] = {
        {"7", ""},
        {"13", "Only 12 in stock."},
        {"100000", "Please enter a quantity from 0 to 99,999 (4 decimals at most)."},
    };
    for (const Way& way : ways) {
        for (const auto& figure : figures) {
            SCOPED_TRACE(std::string(figure.typed) + " then " + way.what);
            EntryForm f;
            ScriptedMessageBoxes boxes;
            f.grid->setTextMatrix(1, 3, QStringLiteral("3"));
            testsupport::clickCell(f.grid, 1, 3);
            ASSERT_EQ(testsupport::focusedWidget(), f.editor->textBox());
            testsupport::typeKeys(QString::fromLatin1(figure.typed));
            way.leave(f);
            const bool taken = !*figure.said;
            if (!taken)
                boxes.expect(QString::fromLatin1(figure.said));
            EXPECT_EQ(f.grid->textMatrix(1, 3), taken ? QString::fromLatin1(figure.typed) : QStringLiteral("3"));
            if (way.command) {
                EXPECT_EQ(f.ran, taken ? QStringList{f.ran.value(0).section(u' ', 0, 0) + QStringLiteral(" 7")}
                                       : QStringList{});
            }
            if (!taken) {
                EXPECT_TRUE(f.editor->isOpen());
                EXPECT_EQ(f.editor->editCol(), 3);
                EXPECT_EQ(testsupport::focusedWidget(), f.editor->textBox());
            }
            boxes.verify();
        }
    }
}

// A code typed into its cell and left by a command (its access key, a click
// on it, a menu): the code is taken and its line shows what it brought, and
// the command does not run on a line nobody saw; pressed again, it runs.
TEST(EntryGridWaysOut, ACommandWaitsForTheLineACodeBroughtToShow)
{
    const struct {
        const char* what;
        std::function<void(EntryForm&)> press;
    } ways[] = {
        {"Alt+S", [](EntryForm&) { testsupport::pressAccelerator(u'S'); }},
        {"a click on Save", [](EntryForm& f) { testsupport::clickOn(f.save); }},
        {"the menu's Print", choosePrintFromTheMenu},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        EntryForm f;
        ScriptedMessageBoxes boxes;
        f.grid->setTextMatrix(1, 3, QStringLiteral("3"));
        testsupport::clickCell(f.grid, 1, 1);
        testsupport::typeKeys(QStringLiteral("PAR500"));
        way.press(f);
        EXPECT_EQ(f.grid->textMatrix(1, 1), QStringLiteral("PAR500"));
        EXPECT_EQ(f.grid->textMatrix(1, 2), QStringLiteral("item PAR500"));
        EXPECT_FALSE(f.editor->isOpen());
        EXPECT_EQ(f.ran, QStringList());
        way.press(f);
        ASSERT_EQ(f.ran.size(), 1);
        EXPECT_EQ(f.ran[0].section(u' ', 1), QStringLiteral("3"));
        boxes.verify();
    }
}

// Save waits for the line: the form enables it once column 3 holds a
// quantity above 0. A quantity typed and not yet taken, then Save's access
// key does what a click on the greyed Save does: the figure is taken and
// Save, enabled by it, runs; a figure refused says why and nothing runs; a
// figure taken that leaves Save off gets the reason the form gives for it,
// where it gives one.
TEST(EntryGridWaysOut, ACommandNotEnabledYetTakesTheTypedFigureFirstByItsKeyAsByAClick)
{
    const struct {
        const char* typed;
        bool reasonGiven;
        const char* said; // empty: nothing said
        bool runs;
    } cases[] = {
        {"7", false, "", true},
        {"13", false, "Only 12 in stock.", false},
        {"0", true, "Save waits for a quantity above 0.", false},
        {"0", false, "", false},
    };
    for (const auto& c : cases) {
        for (const bool byKey : {true, false}) {
            SCOPED_TRACE(std::string(c.typed) + (c.reasonGiven ? ", a reason given," : "")
                         + (byKey ? " then Alt+S" : " then a click on Save"));
            EntryForm f;
            ScriptedMessageBoxes boxes;
            f.save->setEnabled(false);
            QObject::connect(f.editor, &ui::EntryGridEditor::commit, &f.window,
                             [&f] { f.save->setEnabled(f.grid->textMatrix(1, 3).toDouble() > 0); });
            if (c.reasonGiven)
                ui::sayWhyWhenDisabled(f.save, [] {
                    vb::MsgBox(QStringLiteral("Save waits for a quantity above 0."), vb::vbInformation);
                });
            testsupport::clickCell(f.grid, 1, 3);
            testsupport::typeKeys(QString::fromLatin1(c.typed));
            if (byKey)
                testsupport::pressAccelerator(u'S');
            else
                testsupport::clickOn(f.save);
            testsupport::settle();
            if (*c.said)
                boxes.expect(QString::fromLatin1(c.said));
            const bool refused = QLatin1String(c.said) == QLatin1String("Only 12 in stock.");
            EXPECT_EQ(f.grid->textMatrix(1, 3), refused ? QString() : QString::fromLatin1(c.typed));
            EXPECT_EQ(f.ran, c.runs ? QStringList{QStringLiteral("save ") + QLatin1String(c.typed)} : QStringList{});
            boxes.verify();
        }
    }
}

// Esc from a cell with a figure typed: the figure is taken before the
// window's Esc acts (its close question then counts it); a figure refused
// keeps the window open with the editor, and so does a code whose line shows
// what it brought. Pressed again, Esc closes it.
TEST(EntryGridWaysOut, EscTakesTheTypedFigureBeforeTheWindowActs)
{
    const struct {
        int col;
        const char* typed;
        const char* said; // empty: taken
        bool closes;      // at the first Esc
    } cases[] = {
        {3, "7", "", true},
        {3, "13", "Only 12 in stock.", false},
        {3, "100000", "Please enter a quantity from 0 to 99,999 (4 decimals at most).", false},
        {1, "PAR500", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " then Esc");
        EntryFormIn<QDialog> f;
        ScriptedMessageBoxes boxes;
        QString cellAtClose;
        QObject::connect(&f.window, &QDialog::rejected, [&] { cellAtClose = f.grid->textMatrix(1, c.col); });
        testsupport::clickCell(f.grid, 1, c.col);
        testsupport::typeKeys(QString::fromLatin1(c.typed));
        testsupport::pressEscape();
        if (*c.said)
            boxes.expect(QString::fromLatin1(c.said));
        EXPECT_EQ(f.window.isVisible(), !c.closes);
        if (c.closes)
            EXPECT_EQ(cellAtClose, QString::fromLatin1(c.typed));
        else if (*c.said)
            EXPECT_EQ(testsupport::focusedWidget(), f.editor->textBox());
        else
            EXPECT_EQ(f.grid->textMatrix(1, 2), QStringLiteral("item ") + QLatin1String(c.typed));
        testsupport::activate(&f.window);
        testsupport::pressEscape();
        EXPECT_FALSE(f.window.isVisible());
        boxes.verify();
    }
}

// A figure the form's commit answered without taking (its question answered
// No) stands in the editor: a command's press asks it again, as its commit,
// and waits while it is answered No; answered Yes, the figure is taken and
// the command runs with it. Leaving the cell keeps the cell's figure.
TEST(EntryGridWaysOut, AFigureLeftStandingAfterAQuestionIsAskedAgainByACommand)
{
    const QString asked = QStringLiteral("600 is more than the 12 in stock. Take it all the same?");
    const struct {
        const char* way;
        std::function<void(EntryForm&)> press;
    } commands[] = {
        {"Alt+S", [](EntryForm&) { testsupport::pressAccelerator(u'S'); }},
        {"a click on Save", [](EntryForm& f) { testsupport::clickOn(f.save); }},
        {"the menu's Print", choosePrintFromTheMenu},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.way);
        EntryForm f;
        ScriptedMessageBoxes boxes;
        QObject::disconnect(f.editor, &ui::EntryGridEditor::commit, nullptr, nullptr);
        QObject::connect(f.editor, &ui::EntryGridEditor::commit, [&] {
            const QString typed = f.editor->textBox()->text();
            if (typed.toDouble() > 12 && vb::MsgBox(asked, vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
                return;
            f.grid->setTextMatrix(f.grid->row(), f.grid->col(), typed);
            f.editor->moveNext();
        });
        f.grid->setTextMatrix(1, 3, QStringLiteral("3"));
        testsupport::clickCell(f.grid, 1, 3);
        testsupport::typeKeys(QStringLiteral("600"));
        boxes.answer(vb::vbNo);
        testsupport::pressEnter();
        ASSERT_EQ(f.editor->textBox()->text(), QStringLiteral("600"));

        boxes.answer(vb::vbNo);
        command.press(f);
        EXPECT_EQ(f.grid->textMatrix(1, 3), QStringLiteral("3"));
        EXPECT_TRUE(f.ran.isEmpty()) << f.ran.join('|').toStdString();
        EXPECT_EQ(f.editor->textBox()->text(), QStringLiteral("600"));

        boxes.answer(vb::vbYes);
        command.press(f);
        EXPECT_EQ(f.grid->textMatrix(1, 3), QStringLiteral("600"));
        EXPECT_EQ(f.ran.size(), 1);
        boxes.expectPrompts(QStringList(3, asked));
    }
    // Left by a way out instead, the cell keeps its figure and nothing is
    // asked again.
    EntryForm f;
    ScriptedMessageBoxes boxes;
    QObject::disconnect(f.editor, &ui::EntryGridEditor::commit, nullptr, nullptr);
    QObject::connect(f.editor, &ui::EntryGridEditor::commit, [&] { vb::MsgBox(asked, vb::vbYesNo | vb::vbQuestion); });
    f.grid->setTextMatrix(1, 3, QStringLiteral("3"));
    testsupport::clickCell(f.grid, 1, 3);
    testsupport::typeKeys(QStringLiteral("600"));
    boxes.answer(vb::vbNo);
    testsupport::pressEnter();
    testsupport::pressKey(Qt::Key_Down);
    EXPECT_EQ(f.grid->textMatrix(1, 3), QStringLiteral("3"));
    boxes.expectPrompts({asked});
}

// From the spinner's column, Tab goes to the spinner beside the box first:
// the figure is taken when the focus goes on past it.
TEST(EntryGridWaysOut, TabPastTheSpinnerTakesTheFigure)
{
    EntryForm f;
    testsupport::clickCell(f.grid, 1, 5);
    testsupport::typeKeys(QStringLiteral("4"));
    for (int i = 0; i < 4 && f.window.isAncestorOf(testsupport::focusedWidget())
                    && testsupport::focusedWidget() != f.save;
         ++i)
        testsupport::pressTab();
    EXPECT_EQ(testsupport::focusedWidget(), f.save);
    EXPECT_EQ(f.grid->textMatrix(1, 5), QStringLiteral("4"));
    EXPECT_FALSE(f.editor->isOpen());
}

TEST(UpDown, StepsTheTextAsTheOldSpinner)
{
    struct Case { const char* text; const char* down; const char* up; };
    const Case cases[] = {
        {"2.5", "1.5", "3"},   // halves to even: 2 is above 0; up from 2
        {"0.6", "-0.4", "2"},  // 0.6 rounds to 1
        {"0.5", "0.5", "1"},   // rounds to 0: down leaves it
        {"abc", "abc", "1"},
        {"32767", "32766", "32767"}, // the top of the range stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::UpDown::stepDown(QString::fromLatin1(c.text)), QString::fromLatin1(c.down)) << c.text;
        EXPECT_EQ(ui::UpDown::stepUp(QString::fromLatin1(c.text)), QString::fromLatin1(c.up)) << c.text;
    }
}

// The grid comes before its editor in the tab order, whatever was made
// between them: Tab goes from the editor to its picker button and on to the
// control after the grid; Shift+Tab from the editor leaves the grid for the
// control before it in one press, as Tab leaves it forwards; back from the
// control after the grid, Shift+Tab goes through the editor as Tab came.
TEST(EntryGridTabOrder, TheGridThenItsEditorThenWhatFollowsTheGrid)
{
    QWidget form;
    auto* before = new QLineEdit(&form);
    before->setGeometry(0, 0, 100, 20);
    auto* grid = new ui::FlexGrid(&form);
    grid->setGeometry(0, 30, 600, 200);
    grid->setRows(3);
    grid->setCols(4);
    auto* after = new QPushButton(QStringLiteral("Save"), &form);
    after->setGeometry(0, 240, 100, 30);
    ui::EntryGridPolicy policy;
    policy.exemptColumns = {0, 2};
    policy.kinds = {{1, ui::EditorKind::Picker}};
    auto* editor = new ui::EntryGridEditor(grid, policy, &form);
    form.resize(700, 300);
    form.show();
    testsupport::activate(&form);

    grid->setCurrentCellRC(1, 1);
    grid->setFocus(); // the first focus opens the editor
    ASSERT_EQ(QApplication::focusWidget(), editor->textBox());
    testsupport::pressTab();
    EXPECT_EQ(QApplication::focusWidget(), editor->pickerButton());
    testsupport::pressTab();
    EXPECT_EQ(QApplication::focusWidget(), after);

    testsupport::pressBacktab();
    EXPECT_EQ(QApplication::focusWidget(), editor->pickerButton());
    testsupport::pressBacktab();
    ASSERT_EQ(QApplication::focusWidget(), editor->textBox());
    testsupport::pressBacktab();
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(grid->col(), 1);
    testsupport::pressTab();
    EXPECT_EQ(QApplication::focusWidget(), grid);
    testsupport::pressTab();
    EXPECT_EQ(QApplication::focusWidget(), after);
}

} // namespace
