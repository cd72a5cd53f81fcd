/*
 * Reads a window's widgets into sorted text lines so that two states can be compared. formState
 * walks every child widget and keeps those holding a value that are not the inner parts of a grid,
 * view, spin box or combo box. It writes each one as its path, whether it is shown and enabled,
 * and its value from valueOf. pathOf builds names that stay the same across openings, widgetAt
 * finds a widget again from such a name, and stateDifferences compares two lists of lines.
 */
#include "FormState.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace slate {

// Walks up from w to the window, which is left out, and puts the nearest ancestor's part first. An
// unnamed widget is named by its class and its place among earlier unnamed siblings of exactly
// that class; for example, the third unnamed QLabel under a frame named "frame" gives
// "frame/QLabel#2".
QString pathOf(const QWidget& w, const QWidget& window)
{
    QStringList parts;
    for (const QWidget* at = &w; at && at != &window; at = at->parentWidget()) {
        QString part = at->objectName();
        if (part.isEmpty()) {
            part = QString::fromLatin1(at->metaObject()->className());
            // Only siblings that come before this widget in the parent's child order are counted,
            // so the numbers depend on the order the widgets were created in.
            int place = 0;
            if (const QWidget* parent = at->parentWidget())
                for (const QObject* sibling : parent->children()) {
                    if (sibling == at)
                        break;
                    if (sibling->isWidgetType() && sibling->objectName().isEmpty()
                        && sibling->metaObject() == at->metaObject())
                        ++place;
                }
            part += QLatin1Char('#') + QString::number(place);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

// Computes the path of every descendant and returns the first one that matches; this is a linear
// search, run once for each lookup.
QWidget* widgetAt(const QWidget& window, const QString& path)
{
    for (QWidget* w : window.findChildren<QWidget*>())
        if (pathOf(*w, window) == path)
            return w;
    return nullptr;
}

// Starts at the parent, so a grid, list or spin box is still read itself, and only the widgets
// inside it are left out.
bool partOfAnother(const QWidget& w, const QWidget& window)
{
    for (const QWidget* at = w.parentWidget(); at && at != &window; at = at->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(at) || qobject_cast<const QComboBox*>(at)
            || qobject_cast<const QAbstractSpinBox*>(at) || qobject_cast<const ui::FlexGrid*>(at))
            return true;
    return false;
}

namespace {

// The first line part is "rows x cols at current row,col". After it come only the cells that have
// text or a set colour, for example "(2,3) 'abc' #ff0000/" when only the back colour is set.
QString gridState(const ui::FlexGrid& g)
{
    QStringList cells;
    cells << QStringLiteral("%1x%2 at %3,%4").arg(g.rows()).arg(g.cols()).arg(g.row()).arg(g.col());
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const QString text = g.textMatrix(r, c);
            const QColor back = g.cellBackColorAt(r, c);
            const QColor fore = g.cellForeColorAt(r, c);
            if (text.isEmpty() && !back.isValid() && !fore.isValid())
                continue;
            cells << QStringLiteral("(%1,%2) '%3' %4/%5")
                         .arg(r)
                         .arg(c)
                         .arg(text, back.isValid() ? back.name() : QString(), fore.isValid() ? fore.name() : QString());
        }
    return cells.join(QLatin1String("; "));
}

// Table items that are empty are skipped, so a cell's position is not kept, only the order of the
// texts. A tree gives only the first column of its top-level items, and any other view gives only
// its model's count of top-level rows.
QString itemsState(const QAbstractItemView& view)
{
    QStringList cells;
    if (const auto* table = qobject_cast<const QTableWidget*>(&view)) {
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c))
                    cells << item->text();
        return QString::number(table->rowCount()) + QLatin1String(" rows: ") + cells.join(QLatin1Char('|'));
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(&view)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            cells << tree->topLevelItem(i)->text(0);
        return cells.join(QLatin1Char('|'));
    }
    if (view.model())
        return QString::number(view.model()->rowCount()) + QLatin1String(" rows");
    return {};
}

// The order of these checks matters where classes overlap. QDateTimeEdit derives from
// QAbstractSpinBox, so a date must be tested before the spin-box case to be written as an ISO
// date.
QString valueOf(const QWidget& w)
{
    if (const auto* grid = qobject_cast<const ui::FlexGrid*>(&w))
        return gridState(*grid);
    if (const auto* box = qobject_cast<const QLineEdit*>(&w))
        return QStringLiteral("'%1'%2").arg(box->text(), box->isReadOnly() ? QStringLiteral(" read-only") : QString());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
        return QStringLiteral("'%1'%2").arg(button->text(), button->isCheckable()
                                                                ? (button->isChecked() ? QStringLiteral(" on")
                                                                                       : QStringLiteral(" off"))
                                                                : QString());
    if (const auto* list = qobject_cast<const QComboBox*>(&w)) {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return QStringLiteral("'%1' #%2 of [%3]").arg(list->currentText()).arg(list->currentIndex()).arg(entries.join('|'));
    }
    // A blinking label is read as blinking, whatever step it is at (its
    // text is blank at every other step).
    if (const auto* blinking = qobject_cast<const ui::BlinkingLabel*>(&w); blinking && blinking->isBlinking())
        return QStringLiteral("blinking");
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        return QStringLiteral("'%1'").arg(label->text());
    if (const auto* date = qobject_cast<const QDateTimeEdit*>(&w))
        return date->dateTime().toString(Qt::ISODate);
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&w))
        return spin->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&w))
        return QStringLiteral("'%1'").arg(text->toPlainText());
    if (const auto* text = qobject_cast<const QTextEdit*>(&w))
        return QStringLiteral("'%1'").arg(text->toPlainText());
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&w))
        return itemsState(*view);
    return {};
}

// Widgets that hold nothing of their own: frames, scroll bars, a view's parts.
bool holdsState(const QWidget& w)
{
    // Frames and group boxes still get a line for whether they are shown and enabled, but valueOf
    // gives them an empty value.
    return qobject_cast<const ui::FlexGrid*>(&w) || qobject_cast<const QLineEdit*>(&w)
        || qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QComboBox*>(&w)
        || qobject_cast<const QLabel*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w)
        || qobject_cast<const QPlainTextEdit*>(&w) || qobject_cast<const QTextEdit*>(&w)
        || qobject_cast<const QAbstractItemView*>(&w) || w.inherits("QGroupBox") || w.inherits("QFrame");
}

} // namespace

// The visible and enabled tests are made relative to the window, so the lines are the same whether
// or not the window itself is on screen.
QStringList formState(const QWidget& window)
{
    QStringList lines;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // A window of its own kept by the form (a dialog it showed, hidden
        // again) holds none of the form's state.
        if (!holdsState(*w) || partOfAnother(*w, window) || w->window() != &window)
            continue;
        const QString shown = w->isVisibleTo(&window) ? QStringLiteral("shown") : QStringLiteral("hidden");
        const QString input = w->isEnabledTo(&window) ? QStringLiteral("enabled") : QStringLiteral("disabled");
        lines << QStringLiteral("%1 [%2, %3] %4").arg(pathOf(*w, window), shown, input, valueOf(*w));
    }
    // Where the window puts the focus when it is active (a dialog that
    // has just closed may not have given the activation back yet).
    if (const QWidget* focus = window.focusWidget(); focus && window.isAncestorOf(focus))
        lines << QStringLiteral("focus: ") + pathOf(*focus, window);
    // Sorting removes the effect of the order findChildren returns, and places the focus line
    // among the others, so that equal states give equal lists.
    lines.sort();
    return lines;
}

// Uses contains, so the order of lines and repeated lines are ignored. All "-" lines come before
// all "+" lines, and each comparison costs the product of the two list sizes.
QStringList stateDifferences(const QStringList& first, const QStringList& second)
{
    QStringList differences;
    for (const QString& line : first)
        if (!second.contains(line))
            differences << QLatin1String("- ") + line;
    for (const QString& line : second)
        if (!first.contains(line))
            differences << QLatin1String("+ ") + line;
    return differences;
}

} // namespace slate
