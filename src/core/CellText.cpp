#include "core/CellText.h"

#include "platform/vb/Dates.h"
#include "platform/vb/NumberFormat.h"

#include <QDateTime>

namespace core {

QString CellText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return vb::dateText(value.toDateTime());
    case QMetaType::QDate:
        return vb::dateText(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::cstr(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace core
