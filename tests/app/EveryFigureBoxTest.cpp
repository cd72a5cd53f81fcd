// Every box and grid cell that takes a figure, in every window the program
// opens at every demo site (as the window sweep opens them), found from the
// windows themselves: a box that takes a figure says so (ui::figureKindOf), a
// grid's cell editor names its figure columns, and a window whose figures
// wait for a patient or a line is brought there by keys first. Hostile
// figures are typed into each by real keys, as a pharmacist types them
// ("1e15", "1,5", "--2", "0x10", Arabic-Indic digits, a figure past the
// kind's range, one a character longer than its box holds, an empty box):
// each is refused with a word, at the key that makes it no figure (whose
// following keys a real message box would take) or at Enter, the word of one
// cut by its box saying what the box holds; a box never holds what makes no
// figure, a cell keeps what it had or a figure its kind takes. Nothing absurd is stored meanwhile, no box takes
// numbers some other way (a spin box, a digits-only validator of its own), the
// figures a window shows are shown whole, and a label showing money has room
// for the most a slip totals. Into every cell an entry grid's editor opens
// on, a figure is typed and the cell left every way a pharmacist leaves it
// (the arrows, Home, End, PgDn, Tab, Shift+Tab, a click on another box or
// cell, a caption's access key, Exit's): the figure is taken, or a word
// refuses it, never dropped unsaid. A second sweep reads the program's
// sources: a box whose text is read as a number is one the rule holds.
#include "ProgramSources.h"
#include "WindowSweep.h"

#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FigureBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/TypedFigures.h"
#include "support/FormFit.h"
#include "support/UserInput.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace windowsweep;
using namespace testsupport;

QString widgetName(const QWidget* w)
{
    // An editable combo box's line edit goes by the combo's name.
    if (auto* combo = qobject_cast<const QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w)
        w = combo;
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Whether the keys go to the box (an editable combo box takes them for its
// line edit).
bool hasTheKeys(const QLineEdit* box)
{
    QWidget* focused = focusedWidget();
    return focused && (focused == box || (qobject_cast<QComboBox*>(focused) && focused == box->parentWidget()));
}

// A figure just past the kind's range, in digits its box can hold.
QString pastTheRange(const vb::FigureKind& kind)
{
    return QString::number(std::floor(kind.most) * 10 + 9, 'f', 0);
}

// A figure the kind takes, one character longer than a box of `length`
// holds ("11.111" for a mark-up in five): none where the box holds the
// kind's widest figure.
QString pastTheBox(const vb::FigureKind& kind, int length)
{
    if (length <= 0 || length >= vb::widestFigure(kind))
        return {};
    for (int decimals = kind.decimals; decimals >= 0; --decimals) {
        const int whole = length + 1 - (decimals > 0 ? decimals + 1 : 0);
        const QString figure =
            QString(std::max(whole, 1), u'1') + (decimals > 0 ? u'.' + QString(decimals, u'1') : QString());
        if (whole >= 1 && vb::readFigure(figure, kind).taken())
            return figure;
    }
    return {};
}

// What is typed, in the order typed: the empty box last, since Enter on it
// may run the window's own command.
QStringList hostileFigures(const vb::FigureKind& kind, int length = 0)
{
    QStringList figures{QStringLiteral("1e15"),
                        QStringLiteral("1,5"),
                        QStringLiteral("--2"),
                        QStringLiteral("0x10"),
                        QStringLiteral("\u0661\u0662"),
                        pastTheRange(kind)};
    if (const QString past = pastTheBox(kind, length); !past.isEmpty())
        figures << past;
    return figures << QString();
}

// A figure cut by its box's length is refused with the range's word, and the
// word says what the box can take: its characters, and decimals that fit.
void expectTheBoxSaid(const QString& figure, const QStringList& words, const vb::FigureKind& kind, int length)
{
    if (figure.isEmpty() || figure != pastTheBox(kind, length) || words.isEmpty())
        return;
    const QString& word = words.first();
    EXPECT_TRUE(word.contains(QStringLiteral("%1 characters").arg(length))) << word.toStdString();
    static const QRegularExpression places(QStringLiteral("(\\d+) decimals? at most"));
    const QRegularExpressionMatch said = places.match(word);
    if (said.hasMatch())
        EXPECT_LE(2 + said.captured(1).toInt(), length) << word.toStdString() << ": no such figure fits the box";
}

// A text a box or a cell may keep: empty, or a figure its kind takes.
bool keepable(const QString& text, const vb::FigureKind& kind)
{
    return text.isEmpty() || vb::readFigure(text, kind).value.has_value();
}

// How a window whose figures wait for something first gets there, by keys
// and clicks from where it opens: a patient found, a line's item taken (a
// picker that opens meanwhile takes its first row), a new surcharge begun.
QWidget* child(QWidget& w, const char* name)
{
    return w.findChild<QWidget*>(QLatin1String(name));
}

void typeInto(QWidget& w, const char* box, const char* text)
{
    if (QWidget* b = child(w, box); b && b->isVisible() && b->isEnabled()) {
        activate(&w);
        clickOn(b);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QLatin1String(text));
        pressEnter();
    }
}

void clickIn(QWidget& w, const char* button)
{
    if (QWidget* b = child(w, button); b && b->isVisible() && b->isEnabled()) {
        activate(&w);
        clickOn(b);
    }
}

bool clickFirstLine(QWidget& w, int column)
{
    auto* grid = w.findChild<ui::FlexGrid*>(QStringLiteral("flexMSEntry"));
    if (!grid || !grid->isVisible() || !grid->isEnabled() || grid->rows() <= grid->fixedRows())
        return false;
    activate(&w);
    clickCell(grid, grid->fixedRows(), column);
    return true;
}

void codeInFirstLine(QWidget& w, int codeColumn, const char* code)
{
    if (!clickFirstLine(w, codeColumn))
        return;
    typeKeys(QLatin1String(code));
    pressEnter();
}

struct Reach {
    const char* window;
    std::function<void(QWidget&)> steps;
};
const Reach kReaches[] = {
    {"frmEntry", [](QWidget& w) { typeInto(w, "txtFind", "24000101"); }},
    {"frmEntryMarkup", [](QWidget& w) { typeInto(w, "txtFind", "24000101"); }},
    {"frmEntryOP", [](QWidget& w) { typeInto(w, "txtHospNum", "1001A"); }},
    {"frmEntryOPMarkUp", [](QWidget& w) { typeInto(w, "txtHospNum", "1001A"); }},
    {"frmEmployee", [](QWidget& w) { typeInto(w, "txtHospNum", "1003B"); }},
    {"frmCashEntry", [](QWidget& w) {
         codeInFirstLine(w, 1, "100203");
         clickIn(w, "optManu"); // the card's discount percent is typed for a manufacturer's discount
         clickIn(w, "chkTypeA"); // the class panel's percent
     }},
    {"frmReturn", [](QWidget& w) {
         typeInto(w, "txtFind", "24000101");
         clickFirstLine(w, 1);
         clickIn(w, "cmdEntry");
     }},
    {"frmReturnOP", [](QWidget& w) {
         typeInto(w, "txtFind", "1002A");
         clickFirstLine(w, 1);
         clickIn(w, "cmdEntry");
     }},
    {"frmSurcharge", [](QWidget& w) { clickIn(w, "cmdNew"); }},
};

class EveryFigureBox : public WindowSweep {
protected:
    void check(QWidget& w) override
    {
        const QString name = nameOf(w);
        checked << name;
        if (reaching_) {
            // A picker the way to a line opened: its first row taken.
            activate(&w);
            pressEnter();
            return;
        }
        if (typing_)
            return; // a window a figure's Enter opened: declined as it shows
        QPointer<QWidget> alive(&w);
        checkNoOtherNumberEntry(w, name);
        reachFigures(w, name);
        // Every figure box the window shows is met, a disabled one too (the
        // steps above enable it where the window waits for something first).
        for (QLineEdit* box : w.findChildren<QLineEdit*>())
            if (box->window() == &w && box->isVisible() && ui::figureKindOf(box))
                found_ << name + u':' + widgetName(box);
        for (const QPointer<QLineEdit>& box : boxesOf(w)) {
            if (!alive)
                return;
            if (box && ui::figureKindOf(box))
                tryBox(w, name, *box);
        }
        for (const QPointer<ui::EntryGridEditor>& editor : editorsOf(w)) {
            if (!alive)
                return;
            if (editor)
                tryCells(w, name, *editor);
        }
        for (const QPointer<ui::EntryGridEditor>& editor : editorsOf(w)) {
            if (!alive)
                return;
            if (editor)
                leaveCells(w, name, *editor);
        }
        if (alive)
            checkFiguresWhole(w, name);
    }

    // The grids' cell editors of this window (not of windows it holds).
    static QList<QPointer<ui::EntryGridEditor>> editorsOf(QWidget& w)
    {
        QList<QPointer<ui::EntryGridEditor>> editors;
        for (ui::EntryGridEditor* editor : w.findChildren<ui::EntryGridEditor*>())
            if (editor->grid() && editor->grid()->window() == &w)
                editors << editor;
        return editors;
    }

    // Whether a box or a cell of the window waits to be typed into.
    bool untried(QWidget& w, const QString& name)
    {
        for (const QPointer<QLineEdit>& box : boxesOf(w))
            if (ui::figureKindOf(box) && !tried_.contains(name + u':' + widgetName(box)))
                return true;
        for (QLineEdit* box : w.findChildren<QLineEdit*>())
            if (box->window() == &w && ui::figureKindOf(box) && !box->isEnabled()
                && !tried_.contains(name + u':' + widgetName(box)))
                return true;
        for (const QPointer<ui::EntryGridEditor>& editor : editorsOf(w))
            for (int col : editor->policy().figureColumns.keys())
                if (!tried_.contains(name + u':' + widgetName(editor->grid()) + QStringLiteral(" column %1").arg(col)))
                    return true;
        return false;
    }

    // The steps to a window's figures, where it has some still untried.
    void reachFigures(QWidget& w, const QString& name)
    {
        for (const Reach& r : kReaches) {
            if (name != QLatin1String(r.window) || !untried(w, name))
                continue;
            reaching_ = true;
            r.steps(w);
            reaching_ = false;
        }
    }

    static QList<QPointer<QLineEdit>> boxesOf(QWidget& w)
    {
        QList<QPointer<QLineEdit>> boxes;
        for (QLineEdit* box : w.findChildren<QLineEdit*>())
            if (box->window() == &w && box->isVisible() && box->isEnabled() && !box->isReadOnly()
                && box->objectName() != QLatin1String("txtEntry"))
                boxes << box;
        return boxes;
    }

    // A box takes a number through the figure rule or not at all: no spin
    // box a pharmacist types into, no validator of a box's own that lets
    // only digits in without a word.
    void checkNoOtherNumberEntry(QWidget& w, const QString& name)
    {
        for (QAbstractSpinBox* spin : w.findChildren<QAbstractSpinBox*>())
            if (spin->window() == &w && spin->isVisible() && spin->focusPolicy() != Qt::NoFocus
                && !qobject_cast<QDateTimeEdit*>(spin))
                ADD_FAILURE() << name.toStdString() << ": " << widgetName(spin).toStdString()
                              << " takes typed figures outside the figure rule";
        static const QRegularExpression digitsOnly(QStringLiteral("^[\\[\\]0-9\\\\.*?+^$-]+$"));
        for (const QPointer<QLineEdit>& box : boxesOf(w)) {
            const auto* validator = qobject_cast<const QRegularExpressionValidator*>(box->validator());
            if (!ui::figureKindOf(box) && validator && digitsOnly.match(validator->regularExpression().pattern()).hasMatch())
                ADD_FAILURE() << name.toStdString() << ": " << widgetName(box).toStdString()
                              << " takes only digits without the figure rule";
        }
    }

    // The focused box or cell editor emptied, then the keys of one figure:
    // the words said from the first key on, and whether one was said at a
    // key (the rest of the figure then goes to the message box, as on the
    // desktop, and no Enter follows).
    QStringList typeFigure(const QString& figure)
    {
        pressKey(Qt::Key_A, Qt::ControlModifier);
        pressKey(Qt::Key_Backspace);
        const qsizetype said = declining.prompts.size();
        typing_ = true;
        bool refusedAtKey = false;
        for (const QChar c : figure) {
            typeKeys(QString(c));
            if ((refusedAtKey = declining.prompts.size() > said))
                break;
        }
        if (!refusedAtKey)
            pressEnter();
        typing_ = false;
        return declining.prompts.mid(said);
    }

    // A hostile figure is refused with a word: the figure rule's, or the
    // window's own where it says one first (a surcharge on nothing).
    static void expectRefused(const QString& figure, const QStringList& words)
    {
        if (figure.isEmpty())
            return; // an empty box: taken as none, or refused; either is sound
        EXPECT_FALSE(words.isEmpty()) << "taken without a word";
    }

    void tryBox(QWidget& w, const QString& name, QLineEdit& box)
    {
        const QString where = name + u':' + widgetName(&box);
        found_ << where;
        if (tried_.contains(where))
            return;
        const vb::FigureKind kind = *ui::figureKindOf(&box);
        QPointer<QLineEdit> alive(&box);
        QPointer<QWidget> window(&w);
        for (const QString& figure : hostileFigures(kind, box.maxLength())) {
            if (!alive || !window || !alive->isVisible() || !alive->isEnabled())
                return;
            SCOPED_TRACE((where + QStringLiteral(" typed \"") + figure + u'"').toStdString());
            activate(window);
            clickOn(alive);
            if (!hasTheKeys(alive))
                return; // another box keeps the focus: tried where the sweep meets it free
            tried_ << where;
            const QStringList words = typeFigure(figure);
            expectRefused(figure, words);
            expectTheBoxSaid(figure, words, kind, alive ? alive->maxLength() : 0);
            // The box never holds what makes no figure; a figure refused at
            // Enter stays, selected, for the pharmacist to correct.
            if (alive) {
                EXPECT_TRUE(vb::beginsFigure(alive->text(), kind)) << "the box holds " << alive->text().toStdString();
            }
        }
    }

    void tryCells(QWidget& w, const QString& name, ui::EntryGridEditor& editor)
    {
        ui::FlexGrid* grid = editor.grid();
        const QString gridName = name + u':' + widgetName(grid);
        // A spinner steps a number: its column takes figures.
        for (auto it = editor.policy().kinds.cbegin(); it != editor.policy().kinds.cend(); ++it)
            if (it.value() == ui::EditorKind::Spinner && !editor.policy().figureColumns.contains(it.key()))
                ADD_FAILURE() << gridName.toStdString() << " column " << it.key()
                              << " steps figures without the figure rule";
        const QHash<int, vb::FigureKind> columns = editor.policy().figureColumns;
        QPointer<QWidget> window(&w);
        QPointer<ui::EntryGridEditor> alive(&editor);
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            const int col = it.key();
            if (grid->colWidth(col) <= 0 || grid->isColumnHidden(col - grid->fixedCols()))
                continue; // a column the grid does not show takes nothing typed
            const QString where = gridName + QStringLiteral(" column %1").arg(col);
            found_ << where;
            if (tried_.contains(where) || !grid->isVisible() || !grid->isEnabled() || grid->rows() <= grid->fixedRows())
                continue;
            const int length = editor.policy().maxLengths.value(col, 0);
            for (const QString& figure : hostileFigures(it.value(), length)) {
                if (!alive || !window)
                    return;
                SCOPED_TRACE((where + QStringLiteral(" typed \"") + figure + u'"').toStdString());
                editor.hideEditor(); // the cell opened afresh, as a click elsewhere leaves it
                activate(window);
                clickCell(grid, grid->fixedRows(), col);
                if (!editor.isOpen() || focusedWidget() != editor.textBox() || editor.textBox()->isReadOnly())
                    break; // a line that takes no figure here yet: tried where the sweep meets one
                tried_ << where;
                const QString before = grid->textMatrix(grid->fixedRows(), col);
                const QStringList words = typeFigure(figure);
                expectRefused(figure, words);
                expectTheBoxSaid(figure, words, it.value(), length);
                if (alive && window) {
                    const QString kept = grid->textMatrix(grid->fixedRows(), col);
                    EXPECT_TRUE(kept == before || keepable(kept, it.value())) << "the cell keeps " << kept.toStdString();
                }
            }
            if (alive && alive->isOpen())
                alive->hideEditor();
        }
    }

    // A way out of a cell's editor.
    struct WayOut {
        QString what;
        std::function<void()> leave;
    };

    // The ways out of the editor open in the window: the keys that move it,
    // Tab, Shift+Tab, a click on another box and on another line's cell, the
    // access key of a caption (it moves the focus) and Exit's (a command).
    static QList<WayOut> waysOut(QWidget& w, ui::EntryGridEditor& editor)
    {
        QList<WayOut> ways;
        for (const auto& [key, what] : {std::pair{Qt::Key_Right, "Right"}, std::pair{Qt::Key_Up, "Up"},
                                        std::pair{Qt::Key_Down, "Down"}, std::pair{Qt::Key_Home, "Home"},
                                        std::pair{Qt::Key_End, "End"}, std::pair{Qt::Key_PageDown, "PgDn"}})
            ways << WayOut{QString::fromLatin1(what), [key = key] { pressKey(key); }};
        QPointer<QLineEdit> text(editor.textBox());
        ways << WayOut{QStringLiteral("Left"), [text] {
                           for (int at = text ? text->cursorPosition() : 0; at >= 0; --at)
                               pressKey(Qt::Key_Left);
                       }};
        ways << WayOut{QStringLiteral("Tab"), [] { pressTab(); }}
             << WayOut{QStringLiteral("Shift+Tab"), [] { pressBacktab(); }};
        for (QLineEdit* box : w.findChildren<QLineEdit*>())
            if (box->window() == &w && box->isVisible() && box->isEnabled() && !box->isReadOnly()
                && box != editor.textBox() && ui::causesValidation(box)) {
                ways << WayOut{QStringLiteral("a click on ") + widgetName(box), [b = QPointer<QLineEdit>(box)] {
                                   if (b)
                                       clickOn(b);
                               }};
                break;
            }
        ways << WayOut{QStringLiteral("a click on another line's cell"),
                       [grid = QPointer<ui::FlexGrid>(editor.grid()), e = QPointer<ui::EntryGridEditor>(&editor)] {
                           if (grid && e && grid->rows() > grid->fixedRows() + 1)
                               clickCell(grid, grid->fixedRows() + 1, e->editCol());
                       }};
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (c->window() != &w || !c->isVisible() || !c->isEnabled())
                continue;
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(c); label && label->buddy() && label->buddy()->isEnabled())
                caption = label->text();
            else if (auto* frame = qobject_cast<QGroupBox*>(c))
                caption = frame->title();
            if (const QChar key = accessKeyOf(caption); !key.isNull()) {
                ways << WayOut{QStringLiteral("Alt+") + key + QStringLiteral(" (") + caption + u')',
                               [key] { pressAccelerator(key); }};
                break;
            }
        }
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->window() == &w && b->isVisible() && b->isEnabled()
                && (b->objectName() == QLatin1String("cmdClose") || b->objectName() == QLatin1String("cmdExit"))
                && !accessKeyOf(b->text()).isNull()) {
                ways << WayOut{QStringLiteral("Alt+") + accessKeyOf(b->text()) + QStringLiteral(" (Exit)"),
                               [key = accessKeyOf(b->text())] { pressAccelerator(key); }};
                break;
            }
        return ways;
    }

    // Every shown column the editor opens on, on the first line: a figure
    // typed, the cell left each way, and the figure taken (the cell shows
    // it) or refused with a word (a message, or a window such as a picker).
    void leaveCells(QWidget& w, const QString& name, ui::EntryGridEditor& editor)
    {
        const QPointer<ui::FlexGrid> grid(editor.grid());
        QPointer<QWidget> window(&w);
        QPointer<ui::EntryGridEditor> alive(&editor);
        const int row = grid->fixedRows();
        for (int col = grid->fixedCols(); grid && col < grid->cols(); ++col) {
            if (!alive || !window || !window->isVisible() || !grid)
                return;
            if (!editor.opensEditor(col) || !editor.takesTyping(col) || grid->colWidth(col) <= 0
                || grid->isColumnHidden(col - grid->fixedCols()) || !grid->isVisible() || !grid->isEnabled()
                || grid->rows() <= row)
                continue;
            const QString where = name + u':' + widgetName(grid) + QStringLiteral(" column %1").arg(col);
            editable_ << where;
            if (left_.contains(where))
                continue;
            int typed = 1;
            for (const WayOut& way : waysOut(w, editor)) {
                if (!alive || !window || !window->isVisible() || !grid)
                    return;
                SCOPED_TRACE((where + QStringLiteral(" left by ") + way.what).toStdString());
                editor.hideEditor();
                activate(window);
                clickCell(grid, row, col);
                if (editor.isOpen() && editor.textBox()->isReadOnly())
                    readOnly_ << where; // a cell its editor only shows: nothing is typed into it
                if (!editor.isOpen() || focusedWidget() != editor.textBox() || editor.textBox()->isReadOnly())
                    break; // no editor on this line's cell: met where a line has one
                left_ << where;
                // A figure the cell does not hold, typed over what it holds.
                typed = typed % 7 + 1;
                QString figure = QString::number(typed);
                if (grid->textMatrix(row, col).trimmed() == figure)
                    figure = QString::number(typed % 7 + 1);
                pressKey(Qt::Key_A, Qt::ControlModifier);
                typing_ = true;
                const qsizetype said = declining.prompts.size();
                typeKeys(figure);
                if (declining.prompts.size() > said || !alive || editor.textBox()->text() != figure) {
                    typing_ = false;
                    break; // the cell takes no figure at its keys: the hostile figures met it
                }
                const int windowsShown = ui::modalShowsEnded();
                way.leave();
                typing_ = false;
                if (!alive || !window || !grid || !window->isVisible())
                    return; // Exit closed a window that held nothing to save
                const bool aWord = declining.prompts.size() > said || ui::modalShowsEnded() != windowsShown;
                const bool stillTyped = alive && editor.isOpen() && editor.editRow() == row && editor.editCol() == col
                                        && editor.textBox()->text() == figure;
                const QString cell = grid ? grid->textMatrix(row, col).trimmed() : QString();
                const bool taken = cell == figure || (!cell.isEmpty() && cell.toDouble() == figure.toDouble());
                EXPECT_TRUE(aWord || taken || stillTyped)
                    << figure.toStdString() << " dropped unsaid: the cell shows \"" << cell.toStdString() << '"';
            }
            if (alive && alive->isOpen())
                alive->hideEditor();
        }
    }

    // The figures the window shows, shown whole; and a label showing money
    // has room for the most a slip totals, the typed figures' ranges
    // bounding it (30 lines of 99,999,999.99 at the most).
    void checkFiguresWhole(QWidget& w, const QString& name)
    {
        static const QRegularExpression figure(QStringLiteral("^\\s*-?[0-9][0-9,]*(\\.[0-9]+)?\\s*%?\\s*$"));
        for (const CutText& cut : cutTexts(&w))
            if (figure.match(cut.text).hasMatch() && !cut.control.contains(QLatin1String(" row ")))
                ADD_FAILURE() << name.toStdString() << ": " << cut.describe().toStdString();
        static const QRegularExpression money(QStringLiteral("^\\s*[0-9,]*\\.[0-9][0-9]\\s*$"));
        for (QLabel* label : w.findChildren<QLabel*>()) {
            const QString shown = label->text();
            if (label->window() != &w || !label->isVisible() || !money.match(shown).hasMatch())
                continue;
            label->setText(QStringLiteral(" 2999999999.70"));
            for (const CutText& cut : cutTexts(&w))
                if (cut.control == label->objectName())
                    ADD_FAILURE() << name.toStdString() << ": " << cut.describe().toStdString() << " (it shows \""
                                  << shown.toStdString() << "\")";
            label->setText(shown);
        }
    }

    // No number stored that nobody could have meant: none past 9e9 in any
    // table (the demo hospital holds none), no mark-up past what the box takes.
    void checkNothingAbsurdStored()
    {
        for (const char* database : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"}) {
            const QString db = QString::fromLatin1(database);
            const db::Recordset names =
                hospital_->sql(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(db));
            for (long t = 0; t < names.recordCount(); ++t) {
                const QString table = db + u'.' + names.value(t, 0).toString();
                const db::Recordset columns = hospital_->sql(
                    QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"), {names.value(t, 0), db});
                for (long c = 0; c < columns.recordCount(); ++c) {
                    const QString type = columns.value(c, 1).toString().toUpper();
                    if (!type.contains(QLatin1String("FLOAT")) && !type.contains(QLatin1String("MONEY"))
                        && !type.contains(QLatin1String("REAL")) && !type.contains(QLatin1String("NUMERIC"))
                        && !type.contains(QLatin1String("DECIMAL")))
                        continue;
                    const QString column = columns.value(c, 0).toString();
                    const QVariant absurd = hospital_->scalar(
                        QStringLiteral("SELECT quote(\"%1\") FROM %2 WHERE typeof(\"%1\") IN ('real', 'integer') "
                                       "AND abs(\"%1\") > 9e9 LIMIT 1")
                            .arg(column, table));
                    EXPECT_TRUE(absurd.isNull()) << table.toStdString() << "." << column.toStdString() << " holds "
                                                 << absurd.toString().toStdString();
                }
            }
        }
        EXPECT_EQ(hospital_->scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCompanyMeds "
                                                   "WHERE CAST(MarkUp AS REAL) > 500 OR CAST(MarkUp AS REAL) < 0"))
                      .toLongLong(),
                  0);
    }

    bool typing_ = false;
    bool reaching_ = false;
    QSet<QString> editable_; // "window:grid column n" of every cell an editor opens on
    QSet<QString> left_;     // those left every way
    QSet<QString> readOnly_; // those whose editor opened read-only
    QSet<QString> found_; // "window:box" and "window:grid column n" met
    QSet<QString> tried_; // those typed into
};

TEST_F(EveryFigureBox, EveryTypedFigureIsTakenAsTypedOrRefusedWithAWord)
{
    sweepSites();
    sweepOtherWindows();
    checkNothingAbsurdStored();
    const QStringList met(found_.cbegin(), found_.cend());
    for (const QString& where : found_)
        EXPECT_TRUE(tried_.contains(where)) << where.toStdString() << " was never typed into";
    for (const QString& where : editable_)
        EXPECT_TRUE(left_.contains(where) || readOnly_.contains(where)) << where.toStdString() << " was never left";
    if (qEnvironmentVariableIsSet("TOLBRANE_FIGURE_BOXES"))
        qInfo().noquote() << QStringList(tried_.cbegin(), tried_.cend()).join(u'\n');
    // The sweep met the boxes and cells the issue names, found from the windows.
    for (const char* where : {"frmEntryMarkup:txtMarkUp", "frmEntryOPMarkUp:txtMarkUp", "frmPriceInOut:txtNewPrice",
                              "frmSurcharge:txtAmount", "frmOptions:txtSCDiscount", "frmEntryCash:txtCash",
                              "frmEntryMarkup:flexMSEntry column 4", "frmCommEntry:flexMSEntry column 5"})
        EXPECT_TRUE(found_.contains(QLatin1String(where))) << where << " not met: " << met.join(u' ').toStdString();
}

} // namespace

namespace {

// Boxes whose text the program reads as a number without the figure rule,
// each with why nobody types a figure into it.
struct NotTyped {
    const char* file;
    const char* box;
    const char* why;
};
const NotTyped kNotTyped[] = {
    {"posted/PostedList_Lookup.cpp", "txtFind", "a search box: a number is looked up as a number, a name as a name"},
    {"assessment/frmSurcharge.cpp", "cbPercent", "a list of rates to choose from; nothing is typed"},
    {"company/frmEntryOPMarkUp.cpp", "txtDiscount", "never shown: the form fills it from the discount panel"},
    {"requests/frmCommEntry_Line.cpp", "txtDiscount", "never shown: the form fills it with the senior discount"},
    {"company/frmEmployee_Lines.cpp", "txtDiscount", "read-only: the form shows the rate it applies"},
};

// Every place the program reads a number out of a box's text (a label's
// is the program's own) reads a box given to the figure rule, the grid's
// cell editor (whose figure columns the sweep above types into), or a box
// nobody types a figure into.
TEST(EveryFigureBoxSources, EveryBoxReadAsANumberTakesFiguresByTheRule)
{
    static const QRegularExpression read(QStringLiteral(
        "\\b(?:val|valMoney|cdbl|cint|clng|csng|ccur|isNumeric|leadingNumber|shownMoney|numberFromText|percentOfGross|"
        "percentIn|fromText)\\s*\\(\\s*(?:vb::trim\\(\\s*)?(\\w+)->(?:text|currentText|lineEdit\\(\\)->text)\\(\\)"
        "|\\b(\\w+)->(?:text|currentText)\\(\\)(?:\\.trimmed\\(\\))?\\.(?:toDouble|toInt|toFloat|toLongLong)\\("));
    static const QRegularExpression taken(QStringLiteral("\\btakeFigures\\(\\s*(\\w+)"));
    QSet<QString> figureBoxes;
    QList<std::pair<QString, QString>> reads; // file, box
    for (const sweeps::SourceFile& source : sweeps::programSources()) {
        const QString code = sweeps::codeOnly(source.text);
        for (auto m = taken.globalMatch(code); m.hasNext();)
            figureBoxes << m.next().captured(1);
        for (auto m = read.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            reads.append({source.path, hit.captured(1).isEmpty() ? hit.captured(2) : hit.captured(1)});
        }
    }
    EXPECT_TRUE(figureBoxes.contains(QStringLiteral("txtCash"))) << "the sweep finds no box given to the rule";
    ASSERT_FALSE(reads.isEmpty()) << "the sweep finds no box read as a number";
    for (const auto& [file, box] : reads) {
        if (box.startsWith(QLatin1String("lbl")) || box == QLatin1String("txtEntry") || figureBoxes.contains(box))
            continue;
        const bool known = std::any_of(std::begin(kNotTyped), std::end(kNotTyped), [&file = file, &box = box](const NotTyped& n) {
            return file == QLatin1String(n.file) && box == QLatin1String(n.box);
        });
        EXPECT_TRUE(known) << file.toStdString() << " reads " << box.toStdString()
                           << " as a number: give it to ui::takeFigures and read it with ui::figureIn";
    }
}

} // namespace
