#include "platform/ui/ClearPlacement.h"

#include "platform/ui/OnScreen.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QVector>
#include <algorithm>

namespace ui {

namespace {

// The part of a list or tree that shows rows: its visible headers and the
// rows drawn, not the empty space below them.
QRect usedRows(const QAbstractItemView* view)
{
    const QWidget* port = view->viewport();
    QRect used;
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        const int rows = table->model() ? table->model()->rowCount() : 0;
        const int cols = table->model() ? table->model()->columnCount() : 0;
        if (rows > 0 && cols > 0) {
            const int bottom = table->rowViewportPosition(rows - 1) + table->rowHeight(rows - 1);
            const int right = table->columnViewportPosition(cols - 1) + table->columnWidth(cols - 1);
            used = QRect(0, 0, right, bottom);
        }
    } else if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        QModelIndex last;
        for (QModelIndex i = tree->indexAt(QPoint(1, 1)); i.isValid(); i = tree->indexBelow(i)) {
            last = i;
            if (tree->visualRect(i).top() > port->height())
                break;
        }
        if (last.isValid())
            used = QRect(0, 0, port->width(), tree->visualRect(last).bottom() + 1);
    } else {
        used = port->rect();
    }
    QRect area = used.intersected(port->rect()).translated(port->mapTo(view->window(), QPoint(0, 0)));
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        for (const QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()})
            if (header->isVisible())
                area |= QRect(header->mapTo(view->window(), QPoint(0, 0)), header->size());
    } else if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        if (!tree->isHeaderHidden())
            area |= QRect(tree->header()->mapTo(view->window(), QPoint(0, 0)), tree->header()->size());
    }
    return area;
}

// The part of a label its text (or picture) takes.
QRect labelContent(const QLabel* label)
{
    const QRect box = label->contentsRect();
    if (label->text().isEmpty())
        return label->pixmap().isNull() ? QRect() : box;
    if (label->wordWrap())
        return box;
    const QSize text = label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text.boundedTo(box.size()), box);
}

} // namespace

QList<QRect> neededAreas(const QWidget* window)
{
    QList<QRect> areas;
    if (!window || !window->isVisible())
        return areas;
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    const auto add = [&](const QRect& inWindow) {
        if (!inWindow.isEmpty())
            areas << inWindow.translated(origin);
    };
    const auto inWindow = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            add(usedRows(view));
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            add(labelContent(label).translated(label->mapTo(window, QPoint(0, 0))));
        } else if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                   qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
                   qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
                   qobject_cast<const QProgressBar*>(w) || qobject_cast<const QAbstractSlider*>(w)) {
            add(inWindow(w));
        }
    }
    return areas;
}

QPoint placeClearOf(const QRegion& shape, const QSize& window, const QRect& area, const QList<QRect>& needed,
                    const QList<QRect>& neededMost)
{
    // A coarse grid keeps the search quick: a cell is needed when anything
    // needed touches it, and the shape takes the cells it touches. The grid
    // is aligned on the lower right corner of area, where the search starts;
    // cells that reach out of area are never taken.
    constexpr int cell = 8;
    constexpr int outside = 1 << 16;
    constexpr int most = 1 << 12; // one cell of neededMost outweighs all other cells a small window covers
    // The places tried are those where the whole window, not only its
    // drawn part, lies in area.
    const QRect bounds = shape.boundingRect().united(QRect(QPoint(0, 0), window));
    const int width = (area.width() + cell - 1) / cell;
    const int height = (area.height() + cell - 1) / cell;
    const int shapeWidth = (bounds.right() + cell) / cell;
    const int shapeHeight = (bounds.bottom() + cell) / cell;
    if (shape.isEmpty() || shapeWidth > width || shapeHeight > height)
        return area.topLeft();
    const QPoint origin(area.right() + 1 - width * cell, area.bottom() + 1 - height * cell);

    // Row by row, the cost of the cells left of each column.
    QVector<QVector<int>> cost(height, QVector<int>(width, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!area.contains(QRect(origin + QPoint(x, y) * cell, QSize(cell, cell))))
                cost[y][x] = outside;
    const auto weigh = [&](const QList<QRect>& rects, int weight) {
        for (const QRect& r : rects) {
            const QRect local = r.intersected(area).translated(-origin);
            if (local.isEmpty())
                continue;
            for (int y = local.top() / cell; y <= local.bottom() / cell; ++y)
                for (int x = local.left() / cell; x <= local.right() / cell; ++x)
                    cost[y][x] = std::max(cost[y][x], weight);
        }
    };
    weigh(needed, 1);
    weigh(neededMost, most);
    QVector<QVector<int>> before(height, QVector<int>(width + 1, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            before[y][x + 1] = before[y][x] + cost[y][x];

    // The shape as runs of touched cells, row by row.
    struct Run {
        int row, first, last;
    };
    QVector<Run> runs;
    for (int y = 0; y < shapeHeight; ++y) {
        int start = -1;
        for (int x = 0; x <= shapeWidth; ++x) {
            const bool touched = x < shapeWidth && shape.intersects(QRect(x * cell, y * cell, cell, cell));
            if (touched && start < 0)
                start = x;
            if (!touched && start >= 0) {
                runs.append({y, start, x - 1});
                start = -1;
            }
        }
    }

    // From the lower right corner leftwards, then upwards: the first place
    // that hides nothing, else the one that hides the least.
    int best = -1;
    QPoint bestCell;
    for (int y = height - shapeHeight; y >= 0 && best != 0; --y) {
        for (int x = width - shapeWidth; x >= 0; --x) {
            int hidden = 0;
            for (const Run& run : runs)
                hidden += before[y + run.row][x + run.last + 1] - before[y + run.row][x + run.first];
            if (best < 0 || hidden < best) {
                best = hidden;
                bestCell = QPoint(x, y);
                if (best == 0)
                    break;
            }
        }
    }
    // The grid may start a few pixels before area's left or top edge.
    return wholeOnScreen(QRect(origin + bestCell * cell, bounds.size()), area).topLeft();
}

} // namespace ui
