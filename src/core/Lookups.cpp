#include "core/Lookups.h"

#include "core/FeatureSwitches.h"
#include "core/FieldValues.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/vb/Money.h"

#include <QVariantList>
#include <optional>

using core::SQLConnection;
namespace field = core::field;

namespace core {

namespace {

// The named field of the first row; nullopt when no row comes back.
std::optional<QVariant> firstValue(const char* sql, const QVariantList& params, const char* column)
{
    const db::Recordset rs = SQLConnection().execute(QString::fromLatin1(sql), params);
    if (!field::hasRow(rs))
        return std::nullopt;
    return rs.field(QString::fromLatin1(column));
}

bool rowExists(const char* sql, const QVariantList& params)
{
    return field::hasRow(SQLConnection().execute(QString::fromLatin1(sql), params));
}

// A price as the "#####00.00" format shows it, read back: two decimals,
// halves away from zero.
double toCents(double value)
{
    return vb::MoneyFigure::of(value).cents().toDouble();
}

} // namespace

QString GetOPDCompanyClass(const QString& idNum)
{
    const auto v = firstValue("select isnull(b.class,'') as class from patient_data..tboutpatient a  left join "
                              "build_file..tbcoCompany b on a.accountnum = b.accountnum where idnum = ? ",
                              {idNum}, "Class");
    return v ? field::toText(*v) : QString();
}

QString GetPDEASQL()
{
    const auto v = firstValue(" select inventory.dbo.Fn_Inv_PDEASQL('(''20'')') as PDEA ", {}, "PDEA");
    return v ? field::toText(*v) : QString();
}

bool IsPharmaDiscountItem(const QString& itemId)
{
    return rowExists("Select * from inventory..tbinvmaster where itemid = ? and isPharmaDiscount = '1' ", {itemId});
}

double GetMDRPDrugPrice(const QString& itemId)
{
    const auto v = firstValue(
        "Select isnull(MDRPDrugPrice,0) as MDRPDrugPrice  from inventory..tbinvmaster where itemid = ? ", {itemId},
        "MDRPDrugPrice");
    return v ? field::toDouble(*v) : 0;
}

QString GetExecutivePackage(const QString& idNum)
{
    const auto v = firstValue("Build_File..sp_Build_GetExecutivePackage ?", {idNum}, "Package");
    return v ? field::textOr(*v) : QString();
}

QString SearchAccount(const QString& text)
{
    const db::Recordset rs = SQLConnection().execute(QStringLiteral("Inventory..Pharma_SearchAccount ?"), {text});
    if (!field::hasRow(rs))
        return {};
    return field::toText(rs, QStringLiteral("AccountNum")) + QStringLiteral(" - ")
        + field::toText(rs, QStringLiteral("Company"));
}

QString GetStationID(const QString& idNum, const QString& refNum)
{
    const auto v = firstValue("Inventory..Pharma_GetStation ?, ?", {idNum, refNum}, "StationID");
    return v ? field::textOr(*v) : QString();
}

bool IsSeniorDiscounted(const QString& itemId)
{
    const auto v = firstValue("Select IsSeniorDiscounted From Inventory..tbInvMaster where ItemId = ?", {itemId},
                              "IsSeniorDiscounted");
    return v && field::booleanOr(*v, false);
}

QString GetActualAmount(const QString& refNum, const QString& itemId)
{
    const auto v = firstValue("Inventory..Pharma_GetActualAmount ?, ?", {refNum, itemId}, "Amount");
    return v ? field::toText(*v) : QStringLiteral("0");
}

double GetGSISAmount(const QString& itemId)
{
    const auto v = firstValue("Inventory..Pharma_GetGSISAmount ?, ?, 1", {itemId, gLocationID}, "GSISAmount");
    return v ? field::toDouble(*v) : 0;
}

double GetCreditLimit(const QString& accountNum)
{
    const auto v = firstValue(
        "Select isnull(CreditLimit,0) as CreditLimit from Build_File..tbCoCompany where AccountNum = ?", {accountNum},
        "CreditLimit");
    return v ? field::toDouble(*v) : 0;
}

double GetChargesAccount(const QString& accountNum, const QString&)
{
    const auto v = firstValue("Inventory..Pharma_GetChargesAccount ?", {accountNum}, "Amount");
    return v ? field::toDouble(*v) : 0;
}

QString GetItemIDByBarcode(const QString& code)
{
    if (code.isEmpty())
        return code;
    const auto v = firstValue("Select ItemID from Inventory..tbInvMaster Where Barcode = ?", {code}, "itemid");
    return v ? field::textOr(*v) : code;
}

QString GetItemIDByGeneric(const QString& genericId)
{
    if (genericId.isEmpty())
        return genericId;
    const auto v = firstValue("Select ItemID from Inventory..tbInvMaster Where genericid = ?", {genericId}, "itemid");
    return v ? field::textOr(*v) : genericId;
}

double GetFixedPrice(const QString& itemId)
{
    const auto v = firstValue(" Select isnull(FixedPrice,0) as FixedPrice from Inventory..tbInvent where ItemID = ?",
                              {itemId}, "FixedPrice");
    return v ? field::toDouble(*v) : 0;
}

double GetFixedCharge(const QString& itemId)
{
    const auto v = firstValue("Select isnull(FixedCharge,0) as FixedCharge from Inventory..tbInvent where ItemID = ?",
                              {itemId}, "FixedCharge");
    return v ? field::toDouble(*v) : 0;
}

double GetCardDiscount(const QString& cardNumber, const QString& itemId, const QString& cardType)
{
    const auto v = firstValue("Inventory..Pharma_GetDiscountInfo ?, ?, ?", {cardNumber, itemId, cardType}, "Discount");
    return v ? field::toDouble(*v) : 0;
}

double GetFixedEmpPrice(const QString& itemId)
{
    const auto v = firstValue("Select isnull(FixedEmp,0) as FixedEmp from Inventory..tbinvmaster where ItemID = ?  ",
                              {itemId}, "FixedEmp");
    return v ? field::toDouble(*v) : 0;
}

double CountPurchasedItem(const QString& cardNumber, const QString& itemId, const QString& cardType)
{
    const auto v = firstValue("Inventory..sp_Pharma_CountPurchasedItem ?,?, ?", {cardNumber, itemId, cardType},
                              "Quantity");
    return v ? field::toDouble(*v) : 0;
}

int IsMDRPItem(const QString& itemId)
{
    if (!GetSwitch(SwitchMdrpPricing, kPharmaSwitchTable))
        return 0;
    const auto v = firstValue("Select isnull(isMDRP,0) as MDRP from Inventory..tbInvMaster where ItemID = ?", {itemId},
                              "MDRP");
    return v && field::booleanOr(*v, false) ? 1 : 0;
}

bool IsWithoutCompany(const QString& idNum)
{
    if (gClientName != QLatin1String("HUXA"))
        return false;
    const auto v = firstValue("Inventory..Pharma_GetCompany ?", {idNum}, "Company");
    return v && field::toText(*v).trimmed().isEmpty();
}

QString GetAntibioticClassColor(const QString& itemId)
{
    const auto v = firstValue("Inventory..Pharma_GetAntiBioticClass ?", {itemId}, "AntibioticClassID");
    return v ? AntibioticClassColor(field::textOr(*v)) : QString();
}

QString AntibioticClassColor(const QString& classId)
{
    const QString cls = classId.trimmed();
    if (cls == QLatin1String("1"))
        return QStringLiteral("16711935"); // magenta
    if (cls == QLatin1String("2"))
        return QStringLiteral("16711680"); // blue
    if (cls == QLatin1String("3"))
        return QStringLiteral("49152"); // green
    if (cls == QLatin1String("4"))
        return QStringLiteral("33023"); // orange
    if (cls == QLatin1String("5"))
        return QStringLiteral("12583104"); // purple
    return {};
}

double GetPelmoraPrice(const QString& itemId, const QString& locationId)
{
    const auto v = firstValue("Inventory..PharmaCSR_GetPelmoraPrice ?, ?", {itemId, locationId}, "PelmoraPrice");
    return v ? toCents(field::toDouble(*v)) : 0;
}

bool IsPelmoraPatient(const QString& idNum)
{
    const auto v = firstValue("Build_File..sp_Bui_GetPelmoraPatient ?", {idNum.trimmed()}, "Pelmora");
    return v && field::booleanOr(*v, false);
}

double GetHMOPrice(const QString& itemId, const QString& locationId)
{
    const auto v = firstValue("Inventory..PharmaCSR_GetHMOPrice ?, ?", {itemId, locationId}, "HMOPrice");
    return v ? toCents(field::toDouble(*v)) : 0;
}

} // namespace core
