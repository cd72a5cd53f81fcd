#include "platform/ui/RecordsetModel.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/GridKeys.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Twips.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace ui {

namespace {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// An amount the database wrote out as text ("24.00"): a figure all the same.
bool isFigureText(const QVariant& v)
{
    static const QRegularExpression figure(QStringLiteral("^\\s*-?(\\d[\\d,]*\\.\\d+|\\.\\d+)\\s*$"));
    return v.typeId() == QMetaType::QString && figure.match(v.toString()).hasMatch();
}

// Columns whose values are all numbers, or amounts written out as text (at
// least one value). A long list says how far it has come meanwhile.
QVector<bool> figureColumns(const db::Recordset& rs)
{
    const int columns = rs.fieldCount();
    const int rows = int(rs.recordCount());
    QVector<bool> any(columns, false);
    QVector<bool> all(columns, true);
    QVector<QVariant> above(columns); // a value repeated down a column is judged once
    int open = columns;               // the columns not yet found to hold a word
    for (int r = 0; r < rows && open > 0; ++r) {
        if (r > 0 && r % 2000 == 0)
            reportProgress(QStringLiteral("Aligning the figures of %L1 of %L2 lines").arg(r).arg(rows), r, rows);
        for (int c = 0; c < columns; ++c) {
            if (!all[c])
                continue;
            const QVariant v = rs.value(r, c);
            if (v.isNull())
                continue;
            any[c] = true;
            if (r > 0 && v == above[c])
                continue;
            above[c] = v;
            if (!isNumber(v) && !isFigureText(v)) {
                all[c] = false;
                --open;
            }
        }
    }
    QVector<bool> figures(columns, false);
    for (int c = 0; c < columns; ++c)
        figures[c] = any[c] && all[c];
    return figures;
}

constexpr Qt::Alignment kFigures = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void RecordsetModel::bind(const db::Recordset& rs)
{
    // Judged before the views hear of the change: a long list's windows
    // paint meanwhile.
    QVector<bool> figures = figureColumns(rs);
    beginResetModel();
    headers_ = rs.columns();
    bound_ = rs;
    rows_.clear();
    own_ = false;
    figures_ = std::move(figures);
    endResetModel();
}

void RecordsetModel::clear()
{
    beginResetModel();
    headers_.clear();
    bound_ = {};
    rows_.clear();
    own_ = true;
    figures_.clear();
    endResetModel();
}

void RecordsetModel::ownRows()
{
    if (own_)
        return;
    rows_ = bound_.rows();
    bound_ = {};
    own_ = true;
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(own_ ? rows_.size() : bound_.recordCount());
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant RecordsetModel::value(int row, int col) const
{
    if (!own_)
        return bound_.value(row, col);
    if (row < 0 || row >= rows_.size() || col < 0)
        return {};
    return rows_[row].value(col);
}

QString RecordsetModel::text(int row, int col) const
{
    const QVariant v = value(row, col);
    return v.isNull() ? QString() : v.toString();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return isFigures(index.column()) ? QVariant(int(kFigures)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    // Dates show as the runtime's grids showed them, not in ISO form.
    const QVariant v = value(index.row(), index.column());
    if (v.typeId() == QMetaType::QDateTime)
        return vb::dateText(v.toDateTime());
    return text(index.row(), index.column());
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && isFigures(section))
        return int(kFigures);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return headers_.value(section);
    return QString();
}

void RecordsetModel::setHeader(int col, const QString& text)
{
    if (col < 0 || col >= headers_.size())
        return;
    headers_[col] = text;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void RecordsetModel::setValue(int row, int col, const QVariant& value)
{
    ownRows();
    if (row < 0 || row >= rows_.size() || col < 0 || col >= headers_.size())
        return;
    rows_[row].resize(headers_.size());
    rows_[row][col] = value;
    emit dataChanged(index(row, col), index(row, col));
}

void RecordsetModel::appendRow(const QVector<QVariant>& values)
{
    ownRows();
    beginInsertRows({}, int(rows_.size()), int(rows_.size()));
    QVector<QVariant> row = values;
    row.resize(headers_.size());
    rows_.push_back(row);
    endInsertRows();
}

void RecordsetModel::appendColumn(const QString& header)
{
    ownRows();
    beginInsertColumns({}, int(headers_.size()), int(headers_.size()));
    headers_ << header;
    figures_.resize(headers_.size(), false);
    for (auto& row : rows_)
        row.resize(headers_.size());
    endInsertColumns();
}

void RecordsetModel::removeRow(int row)
{
    ownRows();
    if (row < 0 || row >= rows_.size())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
}

BoundGrid::BoundGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new RecordsetModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    tabLeavesGrid(*this);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setMinimumSectionSize(0);
    fitColumnsToView(*this);
}

void BoundGrid::bind(const db::Recordset& rs)
{
    clearSpans();
    model_->bind(rs);
    applyWidths();
}

void BoundGrid::setColWidth(int col, int twips)
{
    widths_[col] = std::max(0, twips);
    applyWidths();
}

int BoundGrid::colWidth(int col) const
{
    auto it = widths_.find(col);
    return it != widths_.end() ? *it : vb::pixelsToTwips(columnWidth(col));
}

void BoundGrid::applyWidths()
{
    for (auto it = widths_.cbegin(); it != widths_.cend(); ++it) {
        if (it.key() >= model_->columnCount())
            continue;
        setColumnHidden(it.key(), *it == 0);
        if (*it > 0)
            setColumnWidth(it.key(), vb::twipsToPixels(*it));
    }
}

void BoundGrid::mergeCells(int row, int col, int count)
{
    if (count > 1)
        setSpan(row, col, 1, count);
}

int BoundGrid::currentRowIndex() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

} // namespace ui
