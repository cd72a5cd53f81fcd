#pragma once
// The bound grids (hierarchical grid, data grid): a table model holding its
// own copy of a recordset's rows, with the field names as headers. The form
// may relabel headers, append unbound rows and columns, remove rows and read
// cells by position, as the old bound grids allowed. Read-only to the user.
// A column the recordset gave as numbers is a column of figures: its cells
// and heading are right-aligned, whatever text the form puts in later.
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>

namespace ui {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the rows of rs (its cursor is left as it was): rows a backend
    // or a list keeps compactly (Recordset::stored) are read where shown,
    // and copied only once the form changes them.
    void bind(const db::Recordset& rs);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QString fieldName(int col) const { return headers_.value(col); }
    void setHeader(int col, const QString& text);
    QVariant value(int row, int col) const;          // null outside the copy
    QString text(int row, int col) const;            // "" for null
    void setValue(int row, int col, const QVariant& value);
    void appendRow(const QVector<QVariant>& values = {});
    void appendColumn(const QString& header);
    void removeRow(int row);

private:
    bool isFigures(int col) const { return figures_.value(col, false); }
    // The rows become the model's own, to be changed.
    void ownRows();

    QStringList headers_;
    db::Recordset bound_;             // the rows as bound, until changed
    QVector<QVector<QVariant>> rows_; // the model's own rows, once changed
    bool own_ = true;
    QVector<bool> figures_; // by column
};

// A read-only grid over a RecordsetModel: widths in twips (0 hides), cells
// merged across columns where asked, and a current row read by position.
class BoundGrid : public QTableView {
    Q_OBJECT
public:
    explicit BoundGrid(QWidget* parent = nullptr);
    RecordsetModel* recordset() const { return model_; }

    // Binds the grid; widths set before stay.
    void bind(const db::Recordset& rs);
    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    // Merges cells [col, col + count) of row into one.
    void mergeCells(int row, int col, int count);
    // Text of a cell of the current row (-1 when none is current).
    int currentRowIndex() const;
    QString textAt(int row, int col) const { return model_->text(row, col); }

private:
    void applyWidths();

    RecordsetModel* model_;
    QHash<int, int> widths_; // twips
};

} // namespace ui
