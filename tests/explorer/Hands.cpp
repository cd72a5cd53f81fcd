#include "Hands.h"

#include "app/FormState.h"
#include "app/WindowSweep.h"
#include "WorldHands.h"

#include "core/Globals.h"

#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "support/HospitalDb.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>

namespace explorer {

using namespace testsupport;

namespace {

// The keys of the counter, as a keyboard sends them.
const QKeyCombination kKeys[] = {
    Qt::Key_Return,   Qt::Key_Tab,       Qt::ShiftModifier | Qt::Key_Backtab, Qt::Key_Escape,
    Qt::Key_Left,     Qt::Key_Right,     Qt::Key_Up,                           Qt::Key_Down,
    Qt::Key_F2,       Qt::ControlModifier | Qt::Key_A, Qt::Key_Backspace,     Qt::Key_Delete,
    Qt::Key_Home,     Qt::Key_End,       Qt::Key_Space,                        Qt::Key_PageDown,
};

// The ways a cell or a box is left, Enter the most usual.
const QKeyCombination kWaysOut[] = {
    Qt::Key_Return, Qt::Key_Return, Qt::Key_Return, Qt::Key_Return,  Qt::Key_Return,
    Qt::Key_Return, Qt::Key_Tab,    Qt::Key_Tab,    Qt::ShiftModifier | Qt::Key_Backtab,
    Qt::Key_Right,  Qt::Key_Left,   Qt::Key_Up,     Qt::Key_Down,    Qt::Key_Escape,
};

QString keyText(QKeyCombination key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

template <class T>
const T& pick(const QList<T>& list, int n)
{
    return list.at(n % list.size());
}

bool usable(const QWidget& w)
{
    return w.isVisible() && w.isEnabled();
}

QList<ui::EntryGridEditor*> editorsOf(const QWidget& window)
{
    QList<ui::EntryGridEditor*> editors;
    for (ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>())
        if (e->grid() && usable(*e->grid()))
            editors << e;
    return editors;
}

bool isEditorBox(const QWidget& w, const QWidget& window)
{
    for (const ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>())
        if (e->textBox() == &w)
            return true;
    return false;
}

QString headingOf(const ui::FlexGrid& grid, int col)
{
    return grid.textMatrix(0, col).trimmed();
}

// A place a pharmacist types into: a grid cell the editor opens on, or a box.
struct Place {
    QString name; // "flexMSEntry cell 1,4" or "txtFind"
    enum Kind { Figure, Code, Word } kind = Word;
    QString stock; // the stock the cell's line shows, where it shows one
    QString item;  // the item on the cell's line
};

QList<Place> places(const QWidget& window)
{
    QList<Place> found;
    for (ui::EntryGridEditor* e : editorsOf(window)) {
        const ui::FlexGrid& g = *e->grid();
        int lastLine = 0;
        for (int r = 1; r < g.rows(); ++r)
            if (!g.textMatrix(r, e->policy().firstColumn).trimmed().isEmpty())
                lastLine = r;
        int stockCol = -1, codeCol = e->policy().firstColumn;
        for (int c = 0; c < g.cols(); ++c) {
            if (headingOf(g, c) == QLatin1String("Stock"))
                stockCol = c;
            else if (headingOf(g, c) == QLatin1String("Code"))
                codeCol = c;
        }
        for (int r = 1; r < g.rows() && r <= lastLine + 1; ++r)
            for (int c = 0; c < g.cols(); ++c) {
                if (!e->opensEditor(c) || g.colWidth(c) == 0 || !e->takesTyping(c)
                    || (e->policy().rowLocked && e->policy().rowLocked(r)))
                    continue;
                Place p{QStringLiteral("%1 cell %2,%3").arg(slate::pathOf(g, window)).arg(r).arg(c)};
                if (e->policy().figureColumns.contains(c))
                    p.kind = Place::Figure;
                else if (headingOf(g, c).contains(QLatin1String("Code")) || c == e->policy().firstColumn)
                    p.kind = Place::Code;
                if (stockCol >= 0)
                    p.stock = g.textMatrix(r, stockCol).trimmed();
                if (codeCol >= 0)
                    p.item = g.textMatrix(r, codeCol).trimmed();
                found << p;
                if (p.kind == Place::Figure)
                    found << p; // quantities are what is typed most
            }
    }
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        if (usable(*box) && !box->isReadOnly() && !slate::partOfAnother(*box, window) && !isEditorBox(*box, window))
            found << Place{slate::pathOf(*box, window)};
    return found;
}

QString valueFor(const Place& place, int n, const Words& words)
{
    switch (place.kind) {
    case Place::Figure: {
        QStringList figures = words.figures;
        bool isNumber = false;
        std::optional<double> stock = place.stock.toDouble(&isNumber);
        if (!isNumber)
            stock = place.item.isEmpty() || !words.stockOf ? std::nullopt : words.stockOf(place.item);
        // Just beyond the stock on hand: the over-stock question, and its
        // substitute, come up as often as at the counter.
        if (stock)
            for (int i = 0; i < 3; ++i)
                figures << QString::number(std::max(0.0, std::floor(*stock)) + 1);
        return pick(figures, n);
    }
    case Place::Code:
        return pick(words.items, n);
    case Place::Word:
        break;
    }
    return pick(words.patients + words.figures + words.dosages + words.items, n);
}

// What a click may land on, by kind: command buttons, ticks and options,
// lists, boxes, pictures and grid cells. A command button is now and then
// pressed twice, as an impatient hand does.
QList<QStringList> clickables(const QWidget& window)
{
    QStringList commands, toggles, lists, boxes, pictures, cells;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!usable(*w) || slate::partOfAnother(*w, window) || w->objectName().isEmpty())
            continue;
        const QString path = slate::pathOf(*w, window);
        if (auto* grid = qobject_cast<ui::FlexGrid*>(w)) {
            for (int r = 1; r < qMin(grid->rows(), 6); ++r)
                for (int c = 0; c < grid->cols(); ++c)
                    if (grid->colWidth(c) != 0)
                        cells << QStringLiteral("click %1 cell %2,%3").arg(path).arg(r).arg(c);
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < qMin(list->count(), 4); ++i)
                lists << QStringLiteral("choose %1 item %2").arg(path).arg(i);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->isCheckable()) {
                toggles << QStringLiteral("click ") + path;
            } else {
                commands << QStringLiteral("click ") + path << QStringLiteral("click twice ") + path;
            }
        } else if (qobject_cast<QLineEdit*>(w)) {
            boxes << QStringLiteral("click ") + path;
        } else if (w->metaObject()->indexOfSignal("clicked()") >= 0) {
            pictures << QStringLiteral("click ") + path;
        }
    }
    // Command buttons are what a hand clicks most: they count twice.
    QList<QStringList> kinds;
    for (const QStringList& kind : {commands, commands, toggles, lists, boxes, pictures, cells})
        if (!kind.isEmpty())
            kinds << kind;
    return kinds;
}

// The window's access keys, each once; a key of a command button (not a
// tick or an option) is marked with a star.
QStringList accessKeys(const QWidget& window)
{
    QMap<QChar, bool> keys; // key: a command's
    const auto add = [&](const QString& caption, bool command) {
        if (const QChar key = windowsweep::accessKeyOf(caption); !key.isNull())
            keys[key] = keys.value(key) || command;
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text(), !b->isCheckable());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            add(l->text(), false);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g->title(), false);
    }
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (a->isVisible())
                add(a->text(), false);
    QStringList found;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        found << QString(it.key()) + (it.value() ? QStringLiteral("*") : QString());
    return found;
}

QList<QAction*> menuCommands(const QWidget& window)
{
    QList<QAction*> commands;
    if (window.findChildren<QMenuBar*>().isEmpty())
        return commands;
    for (QAction* a : window.findChildren<QAction*>())
        if (!a->menu() && !a->isSeparator() && a->isVisible() && a->isEnabled() && !a->objectName().isEmpty()
            && !a->associatedObjects().isEmpty())
            commands << a;
    return commands;
}

const QRegularExpression kCell(QStringLiteral("^(\\S+) cell (\\d+),(\\d+)$"));
const QRegularExpression kFill(QStringLiteral("^fill (.+) \"(.*)\" then (\\S+)$"));
const QRegularExpression kChoose(QStringLiteral("^choose (\\S+) item (\\d+)$"));
const QRegularExpression kQuotedText(QStringLiteral("^\\S+ \"(.*)\"$"));

void press(const QString& key)
{
    const QKeyCombination k = QKeySequence::fromString(key, QKeySequence::PortableText)[0];
    pressKey(k.key(), k.keyboardModifiers());
}

// Clicks a grid's cell, or the control at the place; false when it is not
// there to be clicked.
bool clickPlace(QWidget& window, const QString& place)
{
    if (const QRegularExpressionMatch cell = kCell.match(place); cell.hasMatch()) {
        auto* grid = qobject_cast<ui::FlexGrid*>(slate::widgetAt(window, cell.captured(1)));
        const int row = cell.captured(2).toInt(), col = cell.captured(3).toInt();
        if (!grid || !usable(*grid) || row >= grid->rows() || col >= grid->cols())
            return false;
        grid->scrollToCell(row, col);
        settle();
        if (!grid->cellRect(row, col).isValid())
            return false;
        clickCell(grid, row, col);
        return true;
    }
    QWidget* control = slate::widgetAt(window, place);
    if (!control || !usable(*control))
        return false;
    clickOn(control);
    return true;
}

} // namespace

Words Words::of(const testsupport::HospitalDb& hospital)
{
    Words w;
    const db::Recordset items = hospital.sql(
        QStringLiteral("SELECT trim(ItemID), trim(ifnull(Barcode, '')) FROM Inventory.tbInvMaster ORDER BY ItemID"));
    for (const QVariantList& row : items.rows()) {
        w.items << row.value(0).toString();
        if (!row.value(1).toString().isEmpty())
            w.barcodes << row.value(1).toString();
    }
    for (const char* sql : {"SELECT trim(IdNum) FROM Patient_Data.tbPatient ORDER BY IdNum",
                            "SELECT trim(IDNum) FROM Patient_Data.tbOutPatient ORDER BY IDNum"}) {
        const db::Recordset patients = hospital.sql(QLatin1String(sql));
        for (const QVariantList& row : patients.rows())
            w.patients << row.value(0).toString();
    }
    if (w.barcodes.isEmpty())
        w.barcodes = w.items;
    w.stockOf = [&hospital](const QString& item) -> std::optional<double> {
        // Where the pharmacy issues from, else the most any store holds.
        const QVariant here = hospital.scalar(
            QStringLiteral("SELECT ifnull(OnHand, 0) FROM Inventory.tbInvent WHERE ItemID = ? AND LocationID = ?"),
            {item, gLocationID});
        if (here.isValid() && !here.isNull())
            return here.toDouble();
        const QVariant most = hospital.scalar(
            QStringLiteral("SELECT max(ifnull(OnHand, 0)) FROM Inventory.tbInvent WHERE ItemID = ?"), {item});
        if (most.isValid() && !most.isNull())
            return most.toDouble();
        return std::nullopt;
    };
    w.figures = {QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),    QStringLiteral("6"),
                 QStringLiteral("13"),  QStringLiteral("0"),   QStringLiteral("2.5"),  QStringLiteral("501"),
                 QStringLiteral("1500"), QStringLiteral("20"), QStringLiteral("99999")};
    w.dosages = {QStringLiteral("OD"), QStringLiteral("BID"), QStringLiteral("TID"), QStringLiteral("PRN")};
    const QDate today = hospital.connection().now().date();
    w.pastes = {today.toString(QStringLiteral("MM/dd/yyyy")),
                today.toString(Qt::ISODate),
                today.addDays(-10).toString(QStringLiteral("MM/dd/yyyy")),
                today.addDays(-10).toString(Qt::ISODate),
                QStringLiteral("00/10/") + QString::number(today.year()),
                QStringLiteral("1,500"),
                QStringLiteral("12"),
                QStringLiteral(" 6 ")};
    return w;
}

QString actionFor(const Step& step, QWidget& window, const Words& words)
{
    switch (step.act) {
    case Act::Key:
        return QStringLiteral("key ") + keyText(kKeys[step.what % std::size(kKeys)]);
    case Act::Fill: {
        const QList<Place> all = places(window);
        if (all.isEmpty())
            return {};
        const Place& place = pick(all, step.what);
        // Now and then a command's access key is the way out, the figure
        // still typed: the command takes it, as a click on it does.
        // Or the window closes over it (its close button, Alt+F4).
        const QStringList commands = accessKeys(window).filter(QStringLiteral("*"));
        const int ways = int(std::size(kWaysOut)) + 3;
        const int way = step.how % ways;
        const QString out = way == ways - 1 ? QStringLiteral("Close")
                            : way < int(std::size(kWaysOut)) || commands.isEmpty()
                                ? keyText(kWaysOut[step.how % std::size(kWaysOut)])
                                : QStringLiteral("Alt+") + pick(commands, step.how / ways).left(1);
        return QStringLiteral("fill %1 %2 then %3").arg(place.name, quoted(valueFor(place, step.value, words)), out);
    }
    case Act::Type:
        return QStringLiteral("type ") + quoted(pick(words.patients + words.figures + words.dosages + words.items, step.value));
    case Act::Click: {
        const QList<QStringList> kinds = clickables(window);
        return kinds.isEmpty() ? QString() : pick(pick(kinds, step.what), step.value);
    }
    case Act::AccessKey: {
        const QStringList keys = accessKeys(window);
        if (keys.isEmpty())
            return {};
        const QString key = pick(keys, step.what);
        // A command's key now and then twice, as its button may be.
        if (key.endsWith(u'*'))
            return (step.how % 2 == 0 ? QStringLiteral("alt twice ") : QStringLiteral("alt ")) + key.left(1);
        return QStringLiteral("alt ") + key;
    }
    case Act::Menu: {
        const QList<QAction*> commands = menuCommands(window);
        return commands.isEmpty() ? QString() : QStringLiteral("menu ") + pick(commands, step.what)->objectName();
    }
    case Act::Paste:
        return QStringLiteral("paste ") + quoted(pick(words.pastes, step.value));
    case Act::Scan:
        return QStringLiteral("scan ") + quoted(pick(words.barcodes, step.value));
    case Act::Meanwhile:
    case Act::Clock:
    case Act::Sitting:
        break; // another workstation's or the world's, not the hands'
    case Act::WindowClose:
    case Act::FastTwice:
        return worldActionFor(step, window);
    }
    return {};
}

QString keyOf(const QString& action)
{
    if (action.startsWith(QLatin1String("key ")))
        return action.mid(4);
    if (const QRegularExpressionMatch fill = kFill.match(action); fill.hasMatch())
        return fill.captured(3);
    return {};
}

void perform(const QString& action, QWidget& window, const std::function<void()>& beforeLeaving)
{
    // A click or a key may close the window on the way.
    const QPointer<QWidget> open(&window);
    if (performWorld(action, window, beforeLeaving))
        return;
    const QString verb = action.section(QLatin1Char(' '), 0, 0);
    const QString rest = action.section(QLatin1Char(' '), 1);
    const QString text = kQuotedText.match(action).captured(1);
    if (verb == QLatin1String("key")) {
        press(rest);
    } else if (verb == QLatin1String("fill")) {
        const QRegularExpressionMatch fill = kFill.match(action);
        if (!fill.hasMatch() || !clickPlace(window, fill.captured(1)) || !open)
            return;
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(fill.captured(2));
        if (!open)
            return;
        if (beforeLeaving)
            beforeLeaving();
        if (const QString out = fill.captured(3); out.startsWith(QLatin1String("Alt+"))) {
            pressAccelerator(out.back());
            closeMenusByKeys();
        } else if (out == QLatin1String("Close")) {
            closeByWindowManager(&window);
        } else {
            press(out);
        }
    } else if (verb == QLatin1String("type")) {
        typeKeys(text);
    } else if (verb == QLatin1String("click")) {
        if (!rest.startsWith(QLatin1String("twice "))) {
            clickPlace(window, rest);
        } else if (clickPlace(window, rest.mid(6)) && open) {
            if (beforeLeaving)
                beforeLeaving();
            clickPlace(window, rest.mid(6));
        }
    } else if (verb == QLatin1String("choose")) {
        const QRegularExpressionMatch choose = kChoose.match(action);
        auto* list = qobject_cast<QComboBox*>(slate::widgetAt(window, choose.captured(1)));
        if (!list || !usable(*list))
            return;
        clickOn(list);
        if (!QApplication::activePopupWidget())
            pressKey(Qt::Key_F4);
        pressKey(Qt::Key_Home);
        for (int i = 0; i < choose.captured(2).toInt(); ++i)
            pressKey(Qt::Key_Down);
        pressEnter();
        closeMenusByKeys();
    } else if (verb == QLatin1String("alt")) {
        if (rest.startsWith(QLatin1String("twice "))) {
            pressAccelerator(rest.back());
            closeMenusByKeys();
            if (!open)
                return;
            if (beforeLeaving)
                beforeLeaving();
        }
        pressAccelerator(rest.back());
        closeMenusByKeys();
    } else if (verb == QLatin1String("menu")) {
        for (QAction* a : menuCommands(window))
            if (a->objectName() == rest) {
                clickMenuCommand(a);
                break;
            }
        closeMenusByKeys();
    } else if (verb == QLatin1String("paste")) {
        QApplication::clipboard()->setText(text);
        pressKey(Qt::Key_V, Qt::ControlModifier);
    } else if (verb == QLatin1String("scan")) {
        scanCode(text);
    }
}

} // namespace explorer
