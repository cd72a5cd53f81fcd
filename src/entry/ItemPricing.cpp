#include "entry/ItemPricing.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/SiteSettings.h"
#include "entry/EntryQueries.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Text.h"

namespace entry {

quint32 priceMarkColor(PriceMark mark)
{
    switch (mark) {
    case PriceMark::FixedCharge:
        return kFixedChargeColor;
    case PriceMark::Mdrp:
        return kMdrpColor;
    case PriceMark::Regular:
        break;
    }
    return vb::syscolor::InfoBackground;
}

PriceContext livePriceContext(const PricedPatient& patient, const QString& itemCode)
{
    PriceContext context;
    context.roomMarkup = patient.roomMarkup;
    context.roomMarkupOnAverageCost = core::atSite({"ZEK"});
    context.holds = [patient](PriceCondition condition) {
        const QString id = vb::trim(patient.patientId);
        switch (condition) {
        case PriceCondition::OPDPriceSetting:
            return gIsOPDPrice;
        case PriceCondition::OutPriceAccount:
            return isForOutPrice(vb::trim(patient.accountNumber));
        case PriceCondition::MarkUpGroup:
            return gIsMarkUpGroup;
        case PriceCondition::CompanyAtHUXA:
            return core::atSite({"HUXA"}) && !core::IsWithoutCompany(id);
        case PriceCondition::PelmoraMember:
            return gIsPelmora && core::IsPelmoraPatient(id);
        case PriceCondition::CompanyClassIAtOBRIX:
            return core::atSite({"OBRIX"}) && core::GetOPDCompanyClass(id) == QLatin1String("I");
        case PriceCondition::RoomClassMarkup:
            return gIsSocializePricing && patient.roomMarkup != 0;
        case PriceCondition::HmoPatient:
        case PriceCondition::DialysisPrice:
        case PriceCondition::InPatientCustomer:
            return false; // the posting forms' tables do not ask these
        case PriceCondition::Always:
            return true;
        }
        return false;
    };
    context.pelmoraPrice = [itemCode] { return core::GetPelmoraPrice(itemCode, QStringLiteral("20")); };
    return context;
}

ItemPrice priceItem(const PriceTable& table, const hospital::DrugItem& item, const PricedPatient& patient,
                    ItemPriceParts parts)
{
    ItemPrice price;
    price.rule = applyPriceRules(table, item.Invent, livePriceContext(patient, item.DrugCode));
    price.unitPrice = price.rule.unitPrice;
    price.regularPrice = price.rule.regularPrice;
    const QString code = vb::trim(item.DrugCode);
    if (parts.gsis)
        price.gsisAmount = vb::Money::fromDouble(core::GetGSISAmount(code));
    if (parts.fixedCharge)
        price.fixedCharge = vb::Money::fromDouble(core::GetFixedCharge(code));
    if (parts.mdrp && core::IsMDRPItem(code) == 1) {
        price.mdrp = true;
        price.unitPrice = vb::Money::fromDouble(core::GetMDRPDrugPrice(code));
    }
    price.mark = price.mdrp                   ? PriceMark::Mdrp
        : !price.fixedCharge.isZero() ? PriceMark::FixedCharge
                                      : PriceMark::Regular;
    return price;
}

vb::MoneyFigure pickPrice(const vb::MoneyFigure& unitPrice, vb::Money fixedCharge, bool mdrp)
{
    return mdrp ? unitPrice : commitPrice(unitPrice, fixedCharge);
}

vb::MoneyFigure commitPrice(const vb::MoneyFigure& unitPrice, vb::Money fixedCharge)
{
    return fixedCharge.isZero() ? unitPrice : vb::MoneyFigure(fixedCharge);
}

} // namespace entry
