#include "core/SiteSettings.h"

#include "core/FeatureSwitches.h"
#include "core/FieldValues.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"

#include <functional>
#include <optional>

using core::SQLConnection;
namespace field = core::field;

namespace core {

namespace {

const QString kHospitalInfoSql = QStringLiteral(
    "Select top 1 Getdate() [ServerDate], Bygeneric [Bygeneric], Company [Company],  "
    " Address1 [Address], isnull(ClientName,'') as ClientName, isnull(ExDiscCashSupply,0) as ExDiscCashSupply, "
    " isnull(AllowZeroOnHand,0) as AllowZeroOnHand, isnull(AllowPriceChange,0) as AllowPriceChange, "
    " isnull(CompanyMarkup,0) as CompanyMarkup, isnull(isPharmaOptDiscountType, 0) as isPharmaOptDiscountType, "
    " isnull(isValidateCardNumber,0) as isValidateCardNumber, isnull(isMarkUpGroup,0) as isMarkUpGroup, "
    " isnull(isEmpOutPrice,0) as isEmpOutPrice, isnull(PHECartLocID,'20') [PHECartLocID] "
    " From Patient_Data..tbHospitalInfo");

// A column without a NULL rule: its absence stops the start-up with a message
// that names it.
QVariant required(const db::Recordset& rs, const QString& column, const QString& what)
{
    QVariant value = rs.field(column);
    if (value.isNull())
        throw vb::AppError(94,
                           QStringLiteral("The hospital information has no %1 (column %2 of "
                                          "Patient_Data..tbHospitalInfo is empty).")
                               .arg(what, column == QLatin1String("Address") ? QStringLiteral("Address1") : column),
                           QStringLiteral("mdlMain.LoadHospitalInfo"));
    return value;
}

// One feature setting of Inventory..tbHospitalInfo.
struct FeatureSetting {
    QString column;
    std::function<void(const QVariant&)> assign; // converts, or raises
    std::function<void()> applyDefault;
};

FeatureSetting flag(const char* column, bool& target)
{
    return {QString::fromLatin1(column),
            [&target](const QVariant& v) { target = v.isNull() ? false : field::toBoolean(v); },
            [&target] { target = false; }};
}

FeatureSetting integer(const char* column, int& target, int whenNull)
{
    return {QString::fromLatin1(column),
            [&target, whenNull](const QVariant& v) { target = v.isNull() ? whenNull : field::toInteger(v); },
            [&target, whenNull] { target = whenNull; }};
}

FeatureSetting number(const char* column, double& target)
{
    return {QString::fromLatin1(column),
            [&target](const QVariant& v) { target = v.isNull() ? 0 : field::toDouble(v); },
            [&target] { target = 0; }};
}

QVector<FeatureSetting> featureSettings()
{
    return {
        flag("isSocializePricing", gIsSocializePricing),
        flag("isOPDPrice", gIsOPDPrice),
        integer("MaximumReceiptEntry", gMaximumReceiptEntry, 20),
        flag("isEmpCreditLimit", gIsEmpCreditLimit),
        flag("isVatExempt", gIsVatExempt),
        flag("ShowColorAntibioticClass", gShowColorAntibioticClass),
        flag("PreNumberAssessment", gPreNumberAssessment),
        flag("PresetDiscPercent", gPresetDiscPercent),
        integer("DefaultDiscount", gDefaultDiscount, 1),
        flag("ExcludeNonSenior", gExcludeNonSenior),
        flag("isSeparateER", gIsSeparateER),
        flag("IsPharmaPackageRequest", gIsPharmaPackageRequest),
        flag("ispelmora", gIsPelmora),
        flag("IsEmployeeDiscountPH", gIsEmployeeDiscountPH),
        number("GSISMember", gGSISMember),
        number("GSISDependent", gGSISDependent),
        flag("IsHasValidation", gIsHasValidation),
        flag("IsCheckBarCode", gIsCheckBarCode),
        flag("IsHasHMOMarkup", gIsHasHMOMarkup),
        flag("IsHasAutoDetectShift", gIsHasAutoDetectShift),
    };
}

// Runs one step of the settings load; an error shows its description and
// the load goes on.
template <typename Step>
void reportingErrors(Step&& step)
{
    try {
        step();
    } catch (const vb::AppError& e) {
        vb::MsgBox(e.description(), vb::vbOKOnly);
    } catch (const std::exception& e) {
        vb::MsgBox(QString::fromUtf8(e.what()), vb::vbOKOnly);
    }
}

[[noreturn]] void closedRecordset()
{
    throw vb::AppError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
}

} // namespace

bool LoadHospitalInfo()
{
    const db::Recordset rs = SQLConnection().execute(kHospitalInfoSql);
    if (!field::hasRow(rs))
        return false;

    // Everything is read before anything is written, so a bad row changes nothing.
    const QString name = field::toText(required(rs, QStringLiteral("Company"), QStringLiteral("name")));
    const QString address = field::toText(required(rs, QStringLiteral("Address"), QStringLiteral("address")));
    const QString client = field::toText(rs, QStringLiteral("ClientName"));
    const bool exDisc = field::toBoolean(rs, QStringLiteral("ExDiscCashSupply"));
    const bool zeroOnHand = field::toBoolean(rs, QStringLiteral("AllowZeroOnHand"));
    const bool priceChange = field::toBoolean(rs, QStringLiteral("AllowPriceChange"));
    const bool companyMarkup = field::toBoolean(rs, QStringLiteral("CompanyMarkup"));
    const bool optDiscount = field::toBoolean(rs, QStringLiteral("isPharmaOptDiscountType"));
    const bool validateCard = field::toBoolean(rs, QStringLiteral("isValidateCardNumber"));
    const bool markUpGroup = field::toBoolean(rs, QStringLiteral("isMarkUpGroup"));
    const bool empOutPrice = field::toBoolean(rs, QStringLiteral("isEmpOutPrice"));
    const bool byGeneric = field::toBoolean(required(rs, QStringLiteral("Bygeneric"), QStringLiteral("drug list setting (by generic)")));
    const QString eCart = field::toText(rs, QStringLiteral("PHECartLocID"));
    const bool eCartOn = GetSwitch(SwitchECart, kPharmaSwitchTable);

    gHospitalName = name;
    gHospitalAddress = address;
    gClientName = client;
    gExDiscCashSupply = exDisc;
    gAllowZeroOnHand = zeroOnHand;
    gAllowPriceChange = priceChange;
    gCompanyMarkup = companyMarkup;
    gIsPharmaOptDiscountType = optDiscount;
    gIsValidateCardNumber = validateCard;
    gIsMarkUpGroup = markUpGroup;
    gIsEmpOutPrice = empOutPrice;
    gByGeneric = byGeneric;
    if (eCartOn)
        gECartLocationID = eCart;
    return true;
}

void LoadHospitalSettings()
{
    std::optional<db::Recordset> rs;
    reportingErrors([&] { rs = SQLConnection().execute(QStringLiteral("Select * from Inventory..tbHospitalInfo")); });

    const auto settings = featureSettings();
    bool rowTestFailed = false;
    bool haveRow = false;
    reportingErrors([&] {
        rowTestFailed = true;
        if (!rs || !rs->isOpen())
            closedRecordset();
        rowTestFailed = false;
        haveRow = rs->recordCount() > 0;
    });

    if (haveRow || rowTestFailed) {
        for (const FeatureSetting& setting : settings)
            reportingErrors([&] {
                if (!rs || !rs->isOpen())
                    closedRecordset();
                setting.assign(rs->field(setting.column));
            });
    } else {
        // No settings row: the same values as for NULL columns, so that a slip
        // still takes lines (0 lines per slip would stall every posting).
        for (const FeatureSetting& setting : settings)
            setting.applyDefault();
    }

    reportingErrors([&] {
        if (!rs || !rs->isOpen())
            closedRecordset();
    });
}

void LoadDiscountTypes()
{
    const db::Recordset rs = SQLConnection().execute(QStringLiteral(
        "Select isnull(SeniorCitizen, 0) as SeniorCitizen, isnull(Cash,0) as Cash, isnull(Employee, 0) as Employee, "
        "isnull(VAT, 0) as VAT from Inventory..tbPharmaDiscountType"));
    if (!field::hasRow(rs))
        return;
    const double senior = field::toDouble(rs, QStringLiteral("SeniorCitizen"));
    const double cash = field::toDouble(rs, QStringLiteral("Cash"));
    const double employee = field::toDouble(rs, QStringLiteral("Employee"));
    const double vat = field::toDouble(rs, QStringLiteral("VAT"));
    gSeniorCitizenDiscount = senior;
    gCashDiscount = cash;
    gEmployeeDiscount = employee;
    gVATRate = vat;
}

double GetSeniorDiscount(double kind)
{
    try {
        QString column;
        if (kind == 1)
            column = QStringLiteral("SeniorDiscount");
        else if (kind == 2)
            column = QStringLiteral("CashEmployeeDiscount");
        else if (kind == 3)
            column = QStringLiteral("CashEmployeeDiscount2");
        else
            throw vb::AppError(vb::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        const db::Recordset rs = SQLConnection().execute(
            QStringLiteral("Select IsNull(%1,0) [Discount] from PATIENT_DATA..tbHospitalInfo").arg(column));
        if (!field::hasRow(rs))
            return 0;
        return field::toDouble(rs, QStringLiteral("Discount"));
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("modCash.GetSeniorDiscount"));
    }
}

void LoadGSISRates()
{
    const db::Recordset rs = SQLConnection().execute(QStringLiteral(
        "Select isNull(GSISDependent,0) [Dependent], isnull(GSISMember,0) [Member] from Inventory..tbHospitalInfo"));
    if (!field::hasRow(rs))
        return;
    const double dependent = field::toDouble(rs, QStringLiteral("Dependent"));
    const double member = field::toDouble(rs, QStringLiteral("Member"));
    gGSISDependentRate = dependent;
    gGSISMemberRate = member;
}

bool IsSatelliteLocation()
{
    const db::Recordset rs = SQLConnection().execute(QStringLiteral("Inventory..Pharma_GetDispensingLocation"));
    if (!field::hasRow(rs))
        return false;
    return field::toBoolean(rs, QStringLiteral("isSatelite"));
}

bool atSite(std::initializer_list<const char*> sites)
{
    for (const char* site : sites)
        if (gClientName == QLatin1String(site))
            return true;
    return false;
}

} // namespace core
