#include "platform/ui/DataCombo.h"

#include "platform/vb/AppError.h"

#include <QSignalBlocker>

namespace ui {

DataCombo::DataCombo(QWidget* parent)
    : ComboBox(parent)
{
}

void DataCombo::setRowSource(const db::Recordset& rs, const QString& listField)
{
    const int column = rs.fieldIndex(listField);
    if (column < 0)
        throw vb::AppError(vb::err::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                          "requested name or ordinal."));
    QStringList entries;
    for (const QVector<QVariant>& row : rs.rows())
        entries << row.value(column).toString();
    // Binding the list is no choice: no Click, and no entry chosen.
    const QSignalBlocker quiet(this);
    clear();
    addItems(entries);
    setListIndex(-1);
}

QString DataCombo::trailingId(int width) const
{
    return currentText().right(width).trimmed();
}

} // namespace ui
