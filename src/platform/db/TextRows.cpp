/*
 * Stores a grid of texts as numbers into a list of distinct texts, appended cell by cell in
 * row-major order; append tries the column's previous text, then a hash, and finish drops both
 * once the last cell is in.
 */
#include "platform/db/TextRows.h"

namespace db {

namespace {

const QString& emptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

// Number 0 is the empty text, so every column starts out pointing at it.
TextRows::TextRows(int columns)
    : columns_(std::max(columns, 0)), texts_{QString()}, previous_(columns_, 0)
{
    numbers_.insert(QString(), 0);
}

void TextRows::reserve(int rows)
{
    cells_.reserve(qsizetype(rows) * columns_);
}

void TextRows::append(const QString& text)
{
    if (columns_ == 0)
        return;
    // With 3 columns, cell 6 falls in column 0.
    const qsizetype column = cells_.size() % columns_;
    quint32& above = previous_[column];
    if (texts_.at(above) != text) {
        const auto found = numbers_.constFind(text);
        if (found != numbers_.cend()) {
            above = *found;
        } else {
            above = quint32(texts_.size());
            texts_.append(text);
            numbers_.insert(text, above);
        }
    }
    cells_.append(above);
}

void TextRows::finish()
{
    numbers_ = {};
    previous_ = {};
    cells_.squeeze();
    texts_.squeeze();
}

QVariant TextRows::value(int row, int column) const
{
    return at(row, column);
}

const QString& TextRows::at(int row, int column) const
{
    const int number = textNumber(row, column);
    return number < 0 ? emptyText() : texts_.at(number);
}

int TextRows::textNumber(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columns_)
        return -1;
    // Row 2, column 1 of 3 columns reads cell 7.
    const qsizetype at = qsizetype(row) * columns_ + column;
    return at < cells_.size() ? int(cells_.at(at)) : -1;
}

} // namespace db
