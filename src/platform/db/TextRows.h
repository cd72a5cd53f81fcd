#pragma once
// Rows of texts as a list shows them, each distinct text kept once however
// many cells show it: a cell is the number of its text. A list of a few
// hundred thousand lines repeats most of what it shows (the days, the slips,
// the issuers, the items, the quantities), so it costs four bytes a cell and
// its distinct texts, where a QString or a QVariant per cell costs fifty
// bytes and more. As StoredRows, a recordset over them (Recordset::stored)
// hands each text out as a QString in a QVariant.
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace db {

class TextRows final : public StoredRows {
public:
    explicit TextRows(int columns);

    int columnCount() const { return columns_; }
    // Room for this many rows, before they are appended.
    void reserve(int rows);
    // The next cell, row after row, column after column.
    void append(const QString& text);
    // The rows are all there: the index that finds a text again goes, and
    // nothing more is appended.
    void finish();

    int rowCount() const override { return columns_ == 0 ? 0 : int(cells_.size() / columns_); }
    QVariant value(int row, int column) const override;
    QString text(int row, int column) const override { return at(row, column); }
    // A cell's text; an empty one outside the rows.
    const QString& at(int row, int column) const;

    // The number of a cell's text (-1 outside the rows), and the text of a
    // number: a list that measures its texts measures each once.
    int textNumber(int row, int column) const;
    int textCount() const { return int(texts_.size()); }
    const QString& textOf(int number) const { return texts_.at(number); }

private:
    int columns_;
    QVector<quint32> cells_;   // row-major
    QVector<QString> texts_;   // each distinct text once; the first is ""
    QHash<QString, quint32> numbers_; // while rows are appended
    QVector<quint32> previous_; // per column, the text of the row above: a text repeated down a column is found at once
};

} // namespace db
