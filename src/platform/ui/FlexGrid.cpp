#include "platform/ui/FlexGrid.h"

#include "platform/vb/Twips.h"
#include "platform/vb/AppError.h"

#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QScrollBar>

namespace ui {

namespace {

constexpr long kSubscriptOutOfRange = 9;
constexpr int kDefaultColWidthTwips = 975;

Qt::Alignment alignmentOf(QChar mark)
{
    switch (mark.unicode()) {
    case '<': return Qt::AlignLeft | Qt::AlignVCenter;
    case '>': return Qt::AlignRight | Qt::AlignVCenter;
    case '^': return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setMouseTracking(true);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(vb::twipsToPixels(240));
    horizontalHeader()->setDefaultSectionSize(vb::twipsToPixels(kDefaultColWidthTwips));
    setRows(2);
    setCols(2);
}

int FlexGrid::rows() const
{
    return fixedRows_ + rowCount();
}

void FlexGrid::setRows(int rows)
{
    if (rows < fixedRows_)
        throw vb::AppError(30009, QStringLiteral("Invalid Row value"));
    setRowCount(rows - fixedRows_);
    rowHeights_.resize(rows, -1);
    ensureHeaderItems();
    if (row_ >= rows || row_ < fixedRows_)
        moveCurrent(rows > fixedRows_ ? std::min(std::max(row_, fixedRows_), rows - 1) : fixedRows_, col_);
}

int FlexGrid::cols() const
{
    return fixedCols_ + columnCount();
}

void FlexGrid::setCols(int cols)
{
    if (cols < fixedCols_)
        throw vb::AppError(30010, QStringLiteral("Invalid Col value"));
    const int before = columnCount();
    setColumnCount(cols - fixedCols_);
    colWidths_.resize(cols, -1);
    colAlign_.resize(cols, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = before; c < columnCount(); ++c)
        setColumnHidden(c, false);
    ensureHeaderItems();
    if (col_ >= cols || col_ < fixedCols_)
        moveCurrent(row_, cols > fixedCols_ ? std::min(std::max(col_, fixedCols_), cols - 1) : fixedCols_);
}

void FlexGrid::setFixedRows(int n)
{
    n = std::clamp(n, 0, 1);
    if (n == fixedRows_)
        return;
    const int total = rows();
    // The fixed row moves between the header and the body.
    if (n == 1) {
        QStringList texts;
        for (int c = 0; c < cols(); ++c)
            texts << textMatrix(0, c);
        fixedRows_ = 1;
        removeRow(0);
        setRows(total);
        for (int c = 0; c < cols(); ++c)
            setTextMatrix(0, c, texts.value(c));
    } else {
        QStringList texts;
        for (int c = 0; c < cols(); ++c)
            texts << textMatrix(0, c);
        fixedRows_ = 0;
        insertRow(0);
        for (int c = 0; c < cols(); ++c)
            setTextMatrix(0, c, texts.value(c));
    }
    horizontalHeader()->setVisible(fixedRows_ == 1);
    if (row_ < fixedRows_)
        moveCurrent(fixedRows_, col_);
}

void FlexGrid::setFixedCols(int n)
{
    n = std::clamp(n, 0, 1);
    if (n == fixedCols_)
        return;
    QStringList texts;
    for (int r = 0; r < rows(); ++r)
        texts << textMatrix(r, 0);
    if (n == 1) {
        fixedCols_ = 1;
        removeColumn(0);
    } else {
        fixedCols_ = 0;
        insertColumn(0);
    }
    for (int r = 0; r < rows(); ++r)
        setTextMatrix(r, 0, texts.value(r));
    verticalHeader()->setVisible(fixedCols_ == 1);
    ensureHeaderItems();
    if (col_ < fixedCols_)
        moveCurrent(row_, fixedCols_);
}

void FlexGrid::ensureHeaderItems()
{
    // Without items the headers would show numbers.
    for (int c = 0; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c)) {
            auto* item = new QTableWidgetItem(QString());
            item->setTextAlignment(Qt::Alignment(colAlign_.value(c + fixedCols_, Qt::AlignLeft | Qt::AlignVCenter)));
            setHorizontalHeaderItem(c, item);
        }
    }
    for (int r = 0; r < rowCount(); ++r) {
        if (!verticalHeaderItem(r)) {
            auto* item = new QTableWidgetItem(QString());
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            setVerticalHeaderItem(r, item);
        }
    }
}

void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    const int semicolon = format.indexOf(QLatin1Char(';'));
    const QString columnsPart = semicolon < 0 ? format : format.left(semicolon);
    const QStringList entries = columnsPart.split(QLatin1Char('|'));
    if (entries.size() > cols())
        setCols(entries.size());
    for (int c = 0; c < entries.size(); ++c) {
        QString entry = entries.at(c);
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (!entry.isEmpty() && QStringLiteral("<>^").contains(entry.at(0))) {
            alignment = alignmentOf(entry.at(0));
            entry.remove(0, 1);
        }
        setColAlignment(c, alignment);
        if (fixedRows_ > 0)
            setTextMatrix(0, c, entry);
    }
    if (semicolon >= 0 && fixedCols_ > 0) {
        const QStringList rowNames = format.mid(semicolon + 1).split(QLatin1Char('|'));
        for (int r = 0; r < rowNames.size() && r < rows(); ++r)
            setTextMatrix(r, 0, rowNames.at(r));
    }
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

QTableWidgetItem* FlexGrid::cell(int row, int col, bool create)
{
    checkCell(row, col);
    if (row < fixedRows_ && col < fixedCols_)
        return nullptr; // the corner: text only
    QTableWidgetItem* item = nullptr;
    if (row < fixedRows_) {
        item = horizontalHeaderItem(col - fixedCols_);
        if (!item && create) {
            item = new QTableWidgetItem;
            setHorizontalHeaderItem(col - fixedCols_, item);
        }
    } else if (col < fixedCols_) {
        item = verticalHeaderItem(row - fixedRows_);
        if (!item && create) {
            item = new QTableWidgetItem;
            setVerticalHeaderItem(row - fixedRows_, item);
        }
    } else {
        item = QTableWidget::item(row - fixedRows_, col - fixedCols_);
        if (!item && create) {
            item = new QTableWidgetItem;
            item->setTextAlignment(Qt::Alignment(colAlign_.value(col)));
            setItem(row - fixedRows_, col - fixedCols_, item);
        }
    }
    return item;
}

const QTableWidgetItem* FlexGrid::cell(int row, int col) const
{
    return const_cast<FlexGrid*>(this)->cell(row, col, false);
}

QString FlexGrid::textMatrix(int row, int col) const
{
    checkCell(row, col);
    if (row < fixedRows_ && col < fixedCols_)
        return cornerText_;
    const QTableWidgetItem* item = cell(row, col);
    return item ? item->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    if (row < fixedRows_ && col < fixedCols_) {
        cornerText_ = text;
        return;
    }
    cell(row, col, true)->setText(text);
    if (row < fixedRows_)
        applyColWidth(col);
}

int FlexGrid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const int set = colWidths_.value(col, -1);
    if (set >= 0)
        return set;
    if (col < fixedCols_)
        return vb::pixelsToTwips(verticalHeader()->sizeHint().width());
    return vb::pixelsToTwips(columnWidth(col - fixedCols_));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    colWidths_[col] = std::max(twips, 0);
    applyColWidth(col);
}

int FlexGrid::headingWidth(int col) const
{
    if (fixedRows_ == 0 || col < fixedCols_)
        return 0;
    const QString heading = textMatrix(0, col).trimmed();
    if (heading.isEmpty())
        return 0;
    const QHeaderView* header = horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(heading) + 2 * margin;
}

void FlexGrid::applyColWidth(int col)
{
    const int twips = colWidths_.value(col, -1);
    if (col < fixedCols_) {
        if (twips < 0)
            return;
        verticalHeader()->setVisible(twips > 0);
        verticalHeader()->setFixedWidth(vb::twipsToPixels(twips));
        return;
    }
    setColumnHidden(col - fixedCols_, twips == 0);
    if (twips == 0)
        return;
    // A visible column is never narrower than its heading: a heading cut in
    // half tells the user nothing. The width read back stays the one set.
    const int px = twips > 0 ? vb::twipsToPixels(twips) : columnWidth(col - fixedCols_);
    setColumnWidth(col - fixedCols_, std::max(px, headingWidth(col)));
}

int FlexGrid::rowHeight(int row) const
{
    checkCell(row, 0);
    const int set = rowHeights_.value(row, -1);
    if (set >= 0)
        return set;
    if (row < fixedRows_)
        return vb::pixelsToTwips(horizontalHeader()->height());
    return vb::pixelsToTwips(QTableWidget::rowHeight(row - fixedRows_));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkCell(row, 0);
    twips = std::max(twips, 0);
    rowHeights_[row] = twips;
    const int px = vb::twipsToPixels(twips);
    if (row < fixedRows_) {
        horizontalHeader()->setFixedHeight(px);
        return;
    }
    setRowHidden(row - fixedRows_, twips == 0);
    if (twips > 0)
        QTableWidget::setRowHeight(row - fixedRows_, px);
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    return colAlign_.value(col, Qt::AlignLeft | Qt::AlignVCenter);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    colAlign_[col] = alignment;
    for (int r = 0; r < rows(); ++r) {
        if (r < fixedRows_ && col < fixedCols_)
            continue;
        if (QTableWidgetItem* item = cell(r, col, r < fixedRows_))
            item->setTextAlignment(Qt::Alignment(alignment));
    }
}

// ---- the current cell ----

void FlexGrid::setRow(int row)
{
    checkCell(row, col_);
    moveCurrent(row, col_);
}

void FlexGrid::setCol(int col)
{
    checkCell(row_, col);
    moveCurrent(row_, col);
}

void FlexGrid::setCurrentCellRC(int row, int col)
{
    checkCell(row, col);
    moveCurrent(row, col);
}

void FlexGrid::moveCurrent(int row, int col)
{
    if (row == row_ && col == col_) {
        syncQtCurrent();
        return;
    }
    emit LeaveCell();
    row_ = row;
    col_ = col;
    syncQtCurrent();
    emit EnterCell();
}

void FlexGrid::syncQtCurrent()
{
    const int r = row_ - fixedRows_;
    const int c = col_ - fixedCols_;
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount())
        return;
    syncing_ = true;
    setCurrentCell(r, c);
    syncing_ = false;
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    const int r = current.row() + fixedRows_;
    const int c = current.column() + fixedCols_;
    if (r == row_ && c == col_)
        return;
    emit LeaveCell();
    row_ = r;
    col_ = c;
    emit EnterCell();
}

int FlexGrid::topRow() const
{
    const int r = rowAt(0);
    return (r < 0 ? 0 : r) + fixedRows_;
}

void FlexGrid::setTopRow(int row)
{
    checkCell(row, 0);
    if (row >= fixedRows_)
        verticalScrollBar()->setValue(row - fixedRows_);
}

int FlexGrid::visibleBodyRows() const
{
    const int h = QTableWidget::rowHeight(0) > 0 ? QTableWidget::rowHeight(0) : verticalHeader()->defaultSectionSize();
    return std::max(1, viewport()->height() / std::max(1, h));
}

bool FlexGrid::rowIsVisible(int row) const
{
    checkCell(row, 0);
    if (row < fixedRows_)
        return true;
    const int y = rowViewportPosition(row - fixedRows_);
    const int h = QTableWidget::rowHeight(row - fixedRows_);
    return !isRowHidden(row - fixedRows_) && y >= 0 && y + h <= viewport()->height();
}

QRect FlexGrid::cellRect(int row, int col) const
{
    checkCell(row, col);
    if (row < fixedRows_ || col < fixedCols_)
        return {};
    const QRect r = visualRect(model()->index(row - fixedRows_, col - fixedCols_));
    return r.translated(viewport()->geometry().topLeft());
}

int FlexGrid::cellHeight() const
{
    return rowHeight(row_);
}

int FlexGrid::cellWidth() const
{
    return colWidth(col_);
}

void FlexGrid::pageUp()
{
    const int target = std::max(fixedRows_, row_ - visibleBodyRows());
    moveCurrent(target, col_);
    scrollToItem(QTableWidget::item(row_ - fixedRows_, col_ - fixedCols_));
}

void FlexGrid::pageDown()
{
    const int target = std::min(rows() - 1, row_ + visibleBodyRows());
    if (target < fixedRows_)
        return;
    moveCurrent(target, col_);
    scrollTo(model()->index(row_ - fixedRows_, col_ - fixedCols_));
}

// ---- cell formatting ----

void FlexGrid::setCellBackColorAt(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* item = cell(row, col, true))
        item->setBackground(color.isValid() ? QBrush(color) : QBrush());
}

void FlexGrid::setCellForeColorAt(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* item = cell(row, col, true))
        item->setForeground(color.isValid() ? QBrush(color) : QBrush());
}

void FlexGrid::setCellFontBoldAt(int row, int col, bool bold)
{
    if (QTableWidgetItem* item = cell(row, col, true)) {
        QFont f = item->font();
        f.setBold(bold);
        item->setFont(f);
    }
}

void FlexGrid::setCellPictureAt(int row, int col, const QIcon& picture)
{
    if (QTableWidgetItem* item = cell(row, col, true))
        item->setIcon(picture);
}

QColor FlexGrid::cellBackColorAt(int row, int col) const
{
    const QTableWidgetItem* item = cell(row, col);
    return item && item->background().style() != Qt::NoBrush ? item->background().color() : QColor();
}

QColor FlexGrid::cellForeColorAt(int row, int col) const
{
    const QTableWidgetItem* item = cell(row, col);
    return item && item->foreground().style() != Qt::NoBrush ? item->foreground().color() : QColor();
}

bool FlexGrid::cellFontBoldAt(int row, int col) const
{
    const QTableWidgetItem* item = cell(row, col);
    return item && item->font().bold();
}

bool FlexGrid::hasCellPictureAt(int row, int col) const
{
    const QTableWidgetItem* item = cell(row, col);
    return item && !item->icon().isNull();
}

void FlexGrid::clearGrid()
{
    cornerText_.clear();
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < cols(); ++c) {
            if (r < fixedRows_ && c < fixedCols_)
                continue;
            if (QTableWidgetItem* item = cell(r, c, false)) {
                item->setText(QString());
                item->setBackground(QBrush());
                item->setForeground(QBrush());
                item->setFont(QFont());
                item->setIcon(QIcon());
            }
        }
    }
}

void FlexGrid::addItem(const QString& tabbedTexts, int index)
{
    const int at = index < 0 ? rows() : index;
    if (at < fixedRows_ || at > rows())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    insertRow(at - fixedRows_);
    rowHeights_.insert(at, -1);
    ensureHeaderItems();
    const QStringList texts = tabbedTexts.split(QLatin1Char('\t'));
    for (int c = 0; c < texts.size() && c < cols(); ++c)
        setTextMatrix(at, c, texts.at(c));
}

void FlexGrid::removeItem(int row)
{
    checkCell(row, 0);
    if (row < fixedRows_)
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    removeRow(row - fixedRows_);
    rowHeights_.remove(row);
    if (row_ >= rows())
        moveCurrent(std::max(fixedRows_, rows() - 1), col_);
}

// ---- events ----

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    emit keyDown(key, event->modifiers());
    if (key == 0)
        return;
    if (!event->text().isEmpty()) {
        int ascii = event->text().at(0).unicode();
        emit keyPress(ascii);
        if (ascii == 0)
            return;
    }
    if (key == Qt::Key_PageUp) {
        pageUp();
        return;
    }
    if (key == Qt::Key_PageDown) {
        pageDown();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    if (pressed_) {
        pressed_ = false;
        emit Click();
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    emit DblClick();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableWidget::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    const int r = rowAt(p.y());
    const int c = columnAt(p.x());
    mouseRow_ = r < 0 ? -1 : r + fixedRows_;
    mouseCol_ = c < 0 ? -1 : c + fixedCols_;
    emit mouseMoved(mouseRow_, mouseCol_);
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    emit LostFocus();
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    emit Scroll();
}

} // namespace ui
