#include "platform/db/Recordset.h"

#include "platform/vb/AppError.h"

namespace db {

Recordset::Recordset(QStringList columns, QVector<QVector<QVariant>> rows)
    : columns_(std::move(columns))
    , rows_(std::move(rows))
    , count_(rows_.size())
    , pos_(count_ == 0 ? -1 : 0)
    , open_(true)
{
}

Recordset Recordset::stored(QStringList columns, std::shared_ptr<const StoredRows> rows)
{
    Recordset rs;
    rs.columns_ = std::move(columns);
    rs.count_ = rows ? rows->rowCount() : 0;
    rs.stored_ = std::move(rows);
    rs.pos_ = rs.count_ == 0 ? -1 : 0;
    rs.open_ = true;
    return rs;
}

bool Recordset::bof() const { return count_ == 0 || pos_ < 0; }
bool Recordset::eof() const { return count_ == 0 || pos_ >= count_; }

void Recordset::moveFirst() { pos_ = count_ == 0 ? -1 : 0; }
void Recordset::moveLast() { pos_ = count_ == 0 ? -1 : count_ - 1; }

void Recordset::moveNext()
{
    if (count_ == 0)
        return;
    if (pos_ < count_)
        ++pos_;
}

void Recordset::movePrevious()
{
    if (count_ == 0)
        return;
    if (pos_ >= 0)
        --pos_;
}

QVariant Recordset::value(long row, int column) const
{
    if (row < 0 || row >= count_ || column < 0 || column >= columns_.size())
        return {};
    if (stored_)
        return stored_->value(int(row), column);
    return rows_.at(row).value(column);
}

const QVector<QVector<QVariant>>& Recordset::rows() const
{
    materialize();
    return rows_;
}

void Recordset::materialize() const
{
    if (!stored_)
        return;
    QVector<QVector<QVariant>> rows;
    rows.reserve(count_);
    for (int r = 0; r < count_; ++r) {
        QVector<QVariant> row;
        row.reserve(columns_.size());
        for (int c = 0; c < columns_.size(); ++c)
            row.append(stored_->value(r, c));
        rows.append(std::move(row));
    }
    rows_ = std::move(rows);
    stored_.reset();
}

QString Recordset::fieldName(int index) const
{
    return index >= 0 && index < columns_.size() ? columns_.at(index) : QString();
}

int Recordset::fieldIndex(const QString& name) const
{
    // The very text asked before (held here, so its characters cannot have
    // been freed and reused); fields are mostly read in their order, so the
    // column after the last one found is looked at first.
    const qsizetype asked = askedNames_.size();
    for (qsizetype k = 0, i = lastAsked_ + 1; k < asked; ++k, ++i) {
        if (i >= asked)
            i = 0;
        const QString& text = askedNames_[i];
        if (text.constData() == name.constData() && text.size() == name.size() && !text.isNull()) {
            lastAsked_ = int(i);
            return int(i);
        }
    }
    for (int i = 0; i < columns_.size(); ++i) {
        // Texts equal but for letter case are as long (the cheap test first).
        const QString& column = columns_.at(i);
        if (column.size() == name.size() && column.compare(name, Qt::CaseInsensitive) == 0) {
            rememberAsked(i, name);
            return i;
        }
    }
    return -1;
}

void Recordset::rememberAsked(int index, const QString& name) const
{
    if (askedNames_.size() <= index)
        askedNames_.resize(columns_.size());
    askedNames_[index] = name;
    lastAsked_ = index;
}

void Recordset::requireRow() const
{
    if (pos_ < 0 || pos_ >= count_)
        throw vb::AppError(vb::err::NoCurrentRecord,
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                          "Requested operation requires a current record."));
}

int Recordset::indexOrThrow(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw vb::AppError(vb::err::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the "
                                          "requested name or ordinal."));
    return index;
}

void Recordset::requireCell(int index) const
{
    if (index < 0 || index >= columns_.size())
        throw vb::AppError(vb::err::ItemNotFound,
                           QStringLiteral("Item cannot be found in the collection corresponding to the "
                                          "requested name or ordinal."));
    requireRow();
}

QVariant Recordset::field(const QString& name) const
{
    return field(requiredIndex(name));
}

QVariant Recordset::field(int index) const
{
    requireCell(index);
    if (stored_)
        return stored_->value(int(pos_), index);
    return rows_.at(pos_).at(index);
}

QString Recordset::text(int index) const
{
    requireCell(index);
    return stored_ ? stored_->text(int(pos_), index) : rows_.at(pos_).at(index).toString();
}

double Recordset::number(int index) const
{
    requireCell(index);
    return stored_ ? stored_->number(int(pos_), index) : rows_.at(pos_).at(index).toDouble();
}

QDateTime Recordset::dateTime(int index) const
{
    requireCell(index);
    return stored_ ? stored_->dateTime(int(pos_), index) : rows_.at(pos_).at(index).toDateTime();
}

bool Recordset::isNull(int index) const
{
    requireCell(index);
    return stored_ ? stored_->typeId(int(pos_), index) == QMetaType::UnknownType : rows_.at(pos_).at(index).isNull();
}

int Recordset::typeId(int index) const
{
    requireCell(index);
    return stored_ ? stored_->typeId(int(pos_), index) : rows_.at(pos_).at(index).typeId();
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    const int index = requiredIndex(name);
    requireRow();
    materialize();
    rows_[pos_][index] = value;
}

} // namespace db
