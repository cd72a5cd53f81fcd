/*
 * A QTreeWidget set up as a flat, read-only report list with single row selection, whose rows are
 * top-level items. headers_ mirrors the header labels so columns can be added one at a time.
 * Widths are converted between twips and pixels at each call.
 */
#include "platform/ui/ListView.h"

#include "platform/vb/Twips.h"

#include <QHeaderView>

namespace ui {

namespace {
constexpr int kDefaultColumnTwips = 1440;
// Each row keeps its icon key in column 0's data, so smallIconKey returns it even when the image
// list had no picture for that key.
constexpr int kIconKeyRole = Qt::UserRole + 1;
} // namespace

ListView::ListView(QWidget* parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(0);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

int ListView::addColumn(const QString& header, int widthTwips)
{
    headers_ << header;
    setColumnCount(int(headers_.size()));
    setHeaderLabels(headers_);
    const int col = int(headers_.size()) - 1;
    // A negative width gives 1440 twips; for example, the first addColumn("Name") on an empty view
    // returns 0.
    setColumnWidth(col, vb::twipsToPixels(widthTwips < 0 ? kDefaultColumnTwips : widthTwips));
    return col;
}

void ListView::clearColumns()
{
    headers_.clear();
    setColumnCount(0);
}

int ListView::columnWidthTwips(int col) const
{
    return col < 0 || col >= headers_.size() ? 0 : vb::pixelsToTwips(columnWidth(col));
}

QTreeWidgetItem* ListView::addItem(const QStringList& texts, const QString& smallIconKey)
{
    auto* item = new QTreeWidgetItem(this, texts);
    item->setData(0, kIconKeyRole, smallIconKey);
    if (!smallIconKey.isEmpty())
        item->setIcon(0, smallIcons_.picture(smallIconKey));
    return item;
}

QString ListView::itemText(int row, int col) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(col) : QString();
}

QString ListView::smallIconKey(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, kIconKeyRole).toString() : QString();
}

int ListView::selectedRow() const
{
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    // Gives the row index of the first selected top-level item; with single selection there is at
    // most one.
    return chosen.isEmpty() ? -1 : indexOfTopLevelItem(chosen.first());
}

void ListView::selectRow(int row)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        setCurrentItem(item);
}

} // namespace ui
