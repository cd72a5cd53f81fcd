#include "assessment/AssessmentQueries.h"

#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "platform/vb/NumberFormat.h"

namespace assessment {

namespace field = core::field;

using core::query::run;
using core::query::numberOf;

namespace {

QStringList revenueEntries(const db::Recordset& rs)
{
    QStringList entries;
    const int id = rs.fieldIndex(QStringLiteral("RevenueID"));
    const int name = rs.fieldIndex(QStringLiteral("ItemName"));
    for (long i = 0; i < rs.recordCount(); ++i)
        entries << field::textOr(rs.value(i, id)) + QStringLiteral("-") + field::textOr(rs.value(i, name));
    return entries;
}

} // namespace

QStringList discountPercentTexts()
{
    const db::Recordset rs = run(QStringLiteral("Select Distinct Cast(IsNull(cast(Discount as money),0) as varchar(5)) "
                                                "[DiscountRate] from Inventory..tbPharmaDiscounts Where TypeA = 1"));
    QStringList rates;
    const int rate = rs.fieldIndex(QStringLiteral("DiscountRate"));
    for (long i = 0; i < rs.recordCount(); ++i)
        rates << field::textOr(rs.value(i, rate));
    return rates;
}

QStringList discountClasses(bool pharmacyActive)
{
    return revenueEntries(run(
        pharmacyActive
            ? QStringLiteral("select * from build_File..tbcorevenuecode where lgrp = 'D' and PHActive = 'Y' order by itemname")
            : QStringLiteral(
                  "select * from build_File..tbcorevenuecode where lgrp = 'D' and cashieractive = 'Y' order by itemname")));
}

QStringList pharmacyDiscountRevenues()
{
    const db::Recordset rs = run(QStringLiteral("Inventory..Pharma_LoadDiscount"));
    QStringList entries;
    const int revenue = rs.fieldIndex(QStringLiteral("Revenue"));
    for (long i = 0; i < rs.recordCount(); ++i)
        entries << field::textOr(rs.value(i, revenue));
    return entries;
}

bool discountClassOffered(const QString& entry, bool pharmacyActive)
{
    // The entries are the revenue code, "-" and the class's name.
    const QString code = entry.section(QLatin1Char('-'), 0, 0).trimmed();
    return field::hasRow(run(
        pharmacyActive
            ? QStringLiteral("select RevenueID from build_File..tbcorevenuecode where lgrp = 'D' and RevenueID = ? "
                             "and PHActive = 'Y'")
            : QStringLiteral("select RevenueID from build_File..tbcorevenuecode where lgrp = 'D' and RevenueID = ? "
                             "and cashieractive = 'Y'"),
        {code}));
}

QString GetHMOPatient(const QString& idNum)
{
    const db::Recordset rs = run(QStringLiteral("Build_File..sp_Bui_GetHMOPatient ?"), {idNum});
    const QVariant hmo = field::hasRow(rs) ? rs.field(QStringLiteral("HMO")) : QVariant();
    return !hmo.isNull() && field::doubleOr(hmo) == 4 ? QStringLiteral("HMO") : QString();
}

GroupRates GetMarkUp(const QString& itemId)
{
    const db::Recordset rs = run(QStringLiteral("Inventory..Pharma_GetMarkUp ?"), {itemId});
    if (!field::hasRow(rs))
        return {};
    return {numberOf(rs, "CASH"), numberOf(rs, "Employee"), numberOf(rs, "SeniorCitizenIn"),
            numberOf(rs, "SeniorCitizenOut"), numberOf(rs, "VAT")};
}

bool isSupplyItem(const QString& itemId)
{
    return field::hasRow(
        run(QStringLiteral("Select * from Inventory..tbinvMaster where ItemID = ? and MedicareType = '3' "), {itemId}));
}

std::optional<double> discountCodeRate(const QString& code)
{
    const db::Recordset rs = run(QStringLiteral("select isnull(rate,0) as rate from build_file..tbcoDiscountRates "
                                                "where discountcode = ? and revenueid = 'PH'"),
                                 {code});
    if (!field::hasRow(rs))
        return std::nullopt;
    return numberOf(rs, "rate");
}

QString GetPatientRoom(const QString& idNum, const QString& hospNum)
{
    const db::Recordset rs = run(QStringLiteral("Select isnull(RoomID,'') as RoomID from patient_data..tbPatient "
                                                "where idnum = ? and hospnum = ?"),
                                 {idNum, hospNum});
    return field::hasRow(rs) ? field::textOr(rs, QStringLiteral("RoomID")) : QString();
}

} // namespace assessment
