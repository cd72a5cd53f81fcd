#include "core/StationNames.h"

#include <QHash>

namespace core {

QString SlipStationName(const QString& stationCode, const QString& otherwise)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("OR"), QStringLiteral("Operating Room")},
        {QStringLiteral("ER"), QStringLiteral("Emergency Room")},
        {QStringLiteral("DR"), QStringLiteral("Delivery Room")},
        {QStringLiteral("ICU"), QStringLiteral("Intensive Care Unit")},
        {QStringLiteral("NIC"), QStringLiteral("Neunatal ICU")},
        {QStringLiteral("RR"), QStringLiteral("Recovery Room")},
    };
    return names.value(stationCode, otherwise);
}

} // namespace core
