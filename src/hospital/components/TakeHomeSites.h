#pragma once
// The sites whose pharmacy dispenses the wards' take-home orders: there the
// request tree has its Take-Home-Meds and Refill branches. Elsewhere no window
// lists a take-home order, so none waits on the pharmacy (nor holds a
// patient's discharge clearing), and the demo hospital makes none.
#include <QString>
#include <QStringList>

namespace hospital {

inline QStringList takeHomeSites()
{
    return {QStringLiteral("ZQ")};
}

inline bool listsTakeHomeOrders(const QString& siteCode)
{
    return takeHomeSites().contains(siteCode);
}

} // namespace hospital
