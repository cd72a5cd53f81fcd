#include "platform/db/Recordset.h"

#include "platform/vb/AppError.h"

namespace db {

Recordset::Recordset(QStringList columns, QVector<QVector<QVariant>> rows)
    : columns_(std::move(columns))
    , rows_(std::move(rows))
    , pos_(rows_.isEmpty() ? -1 : 0)
    , open_(true)
{
}

bool Recordset::bof() const { return rows_.isEmpty() || pos_ < 0; }
bool Recordset::eof() const { return rows_.isEmpty() || pos_ >= rows_.size(); }

void Recordset::moveFirst() { pos_ = rows_.isEmpty() ? -1 : 0; }
void Recordset::moveLast() { pos_ = rows_.isEmpty() ? -1 : rows_.size() - 1; }

void Recordset::moveNext()
{
    if (rows_.isEmpty())
        return;
    if (pos_ < rows_.size())
        ++pos_;
}

void Recordset::movePrevious()
{
    if (rows_.isEmpty())
        return;
    if (pos_ >= 0)
        --pos_;
}

QString Recordset::fieldName(int index) const
{
    return index >= 0 && index < columns_.size() ? columns_.at(index) : QString();
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Recordset::requireRow() const
{
    if (pos_ < 0 || pos_ >= rows_.size())
        throw vb::AppError(vb::err::NoCurrentRecord,
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                          "Requested operation requires a current record."));
}

QVariant Recordset::field(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw vb::AppError(vb::err::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the "
                                          "requested name or ordinal."));
    return field(index);
}

QVariant Recordset::field(int index) const
{
    if (index < 0 || index >= columns_.size())
        throw vb::AppError(vb::err::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the "
                                          "requested name or ordinal."));
    requireRow();
    return rows_.at(pos_).at(index);
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw vb::AppError(vb::err::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the "
                                          "requested name or ordinal."));
    requireRow();
    rows_[pos_][index] = value;
}

} // namespace db
