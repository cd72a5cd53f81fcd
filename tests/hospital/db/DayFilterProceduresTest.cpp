// The lists of a day's (or days') ward returns and package requests take
// exactly the rows whose date falls on those days, at the edges of a day too.
#include "support/HospitalDb.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

// Stored dates around the days 2024-07-03 and 2024-07-04, in the forms a
// datetime is stored in; the key names each.
const QList<std::pair<QString, QVariant>> kDates = {
    {QStringLiteral("K1"), QVariant()},
    {QStringLiteral("K2"), QStringLiteral("2024-07-02 23:59:59.997")},
    {QStringLiteral("K3"), QStringLiteral("2024-07-03 00:00:00")},
    {QStringLiteral("K4"), QStringLiteral("2024-07-03")},
    {QStringLiteral("K5"), QStringLiteral("2024-07-03 13:45:10.250")},
    {QStringLiteral("K6"), QStringLiteral("2024-07-03 23:59:59.997")},
    {QStringLiteral("K7"), QStringLiteral("2024-07-04 00:00:00")},
    {QStringLiteral("K8"), QStringLiteral("2024-07-04 23:59:59.997")},
    {QStringLiteral("K9"), QStringLiteral("2024-07-05 00:00:00")},
};

// The keys in a column, sorted: "K3 K4".
std::string column(const db::Recordset& rs, const QString& name)
{
    QStringList keys;
    const int index = rs.requiredIndex(name);
    for (const QVector<QVariant>& row : rs.rows())
        keys << row.at(index).toString();
    keys.sort();
    return keys.join(u' ').toStdString();
}

// The keys whose stored date is on the days, as date() of each row reads it.
std::string onDays(const HospitalDb& h, const QString& table, const QString& key, const QString& date,
                   const QString& first, const QString& last)
{
    return column(h.sql(QStringLiteral("SELECT %1 AS k FROM %2 WHERE date(%3) BETWEEN ?1 AND ?2").arg(key, table, date),
                        {first, last}),
                  QStringLiteral("k"));
}

TEST(DayFilterProcedures, TheDaysListedHoldExactlyTheRowsDatedOnThem)
{
    HospitalDb h;
    for (const auto& [key, date] : kDates) {
        h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, TransDate, RevenueID) "
                             "VALUES (?1, 'PAR500', ?2, 'PH')"),
              {key, date});
        h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaPackageRequest (ChargeSlip, RevenueID, RequestDate) "
                             "VALUES (?1, 'PH', ?2)"),
              {key, date});
    }
    const QList<std::pair<QString, QString>> ranges = {
        {QStringLiteral("2024-07-03"), QStringLiteral("2024-07-03")},
        {QStringLiteral("2024-07-03"), QStringLiteral("2024-07-04")},
        {QStringLiteral("2024-07-02"), QStringLiteral("2024-07-02")},
        {QStringLiteral("2024-07-04"), QStringLiteral("2024-07-03")},
        {QStringLiteral("2024-07-06"), QStringLiteral("2024-07-06")},
    };
    for (const auto& [first, last] : ranges) {
        SCOPED_TRACE((first + QStringLiteral(" to ") + last).toStdString());
        EXPECT_EQ(column(h.execute(QStringLiteral("Inventory..Pharma_CreditMemoCommunication 0, '', ?, ?"), {first, last}),
                         QStringLiteral("CreditMemo")),
                  onDays(h, QStringLiteral("Inventory.tbPharmaCommunication"), QStringLiteral("CreditMemo"),
                         QStringLiteral("TransDate"), first, last));
        if (first != last)
            continue;
        const std::string packages = onDays(h, QStringLiteral("Inventory.tbPharmaPackageRequest"),
                                            QStringLiteral("ChargeSlip"), QStringLiteral("RequestDate"), first, last);
        EXPECT_EQ(column(h.execute(QStringLiteral("Pharma_GetQELTRequest_Header 'PH', ?, '0', ''"), {first}),
                         QStringLiteral("ChargeSlip")),
                  packages);
        EXPECT_EQ(h.execute(QStringLiteral("Inventory..Pharma_CheckQELTRequest 'PH', ?"), {first + QStringLiteral(" 08:30")})
                      .recordCount() > 0,
                  !packages.empty());
    }
    // The day's edges themselves: both ends of 2024-07-03 are on it, the
    // last tick before (a datetime keeps 1/300 second) and the midnight after are not.
    EXPECT_EQ(column(h.execute(QStringLiteral("Inventory..Pharma_CreditMemoCommunication 0, '', '2024-07-03', "
                                              "'2024-07-03'")),
                     QStringLiteral("CreditMemo")),
              "K3 K4 K5 K6");
}

} // namespace
