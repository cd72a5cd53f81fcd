#pragma once
// The price tables of the manual posting forms, as data: each rule names a
// condition and where the unit price and the regular (or base) price come
// from; the first rule whose condition holds prices the item. The conditions
// are asked in table order and only as far as needed, since most of them ask
// the database (PriceContext).
//
//   out-patients (7 rules)           in-patients (5 rules)
//   1 isOPDPrice setting   Out/Out   1 room-class mark-up    marked-up/same
//   2 out-price account    Out/Out   2 mark-up group         RateA+MarkupIn/In
//   3 mark-up group  RateA+MarkupIn/In 3 HUXA with a company RateB/In
//   4 HUXA with a company  RateB/In  4 Pelmora member        Pelmora/In
//   5 Pelmora member    Pelmora/In   5 otherwise             In/In
//   6 OBRIX class "I"      In/In
//   7 otherwise            Out/In
//
// A substitute from the over-stock dialog is priced by the out-patient rules
// in the order 1, 2, 5, 3, 4, 6, 7, rule 5 keeping the line's regular price.
#include "hospital/components/DrugItem.h"
#include "platform/vb/Money.h"

#include <QList>
#include <functional>
#include <optional>

namespace entry {

enum class PriceCondition {
    OPDPriceSetting,      // gIsOPDPrice
    OutPriceAccount,      // the company account pays out-patient prices (isForOutPrice)
    MarkUpGroup,          // gIsMarkUpGroup
    CompanyAtHUXA,        // site HUXA and not IsWithoutCompany
    PelmoraMember,        // gIsPelmora and IsPelmoraPatient
    CompanyClassIAtOBRIX, // site OBRIX and the out-patient's company class "I"
    RoomClassMarkup,      // gIsSocializePricing and a room-class mark-up other than 0
    HmoPatient,           // gIsHasHMOMarkup (without gIsPelmora) and an HMO-covered patient
    DialysisPrice,        // the form prices its customer at in-patient prices (a dialysis box)
    InPatientCustomer,    // the customer is an in-patient
    Always,
};

enum class PriceSource {
    SellingPriceIn,
    SellingPriceOut,
    RateAWithMarkupIn, // RateA + RateA x MarkupIn / 100, to cents
    RateAWithMarkupOut, // RateA + RateA x MarkupOut / 100, to cents
    RateB,
    PelmoraPrice,      // the member's price at location "20"
    HmoPrice,          // the HMO list's price at location "20"
    RoomClassMarkup,   // base + base x mark-up / 100, to cents; base AverageCost at site ZEK
    Unchanged,         // the line keeps the price it had
};

struct PriceRule {
    PriceCondition when;
    PriceSource unitPrice;
    PriceSource regularPrice;
};

using PriceTable = QList<PriceRule>;

const PriceTable& outpatientPriceRules();
const PriceTable& outpatientSubstituteRules();
const PriceTable& inpatientPriceRules();

// What the conditions and sources need beyond the item's own prices.
struct PriceContext {
    std::function<bool(PriceCondition)> holds; // asked once per rule reached
    std::function<double()> pelmoraPrice;      // asked only when a rule takes it (a money column)
    std::function<double()> hmoPrice;          // the same
    double roomMarkup = 0;                     // percent
    bool roomMarkupOnAverageCost = false;      // site ZEK
};

// The prices as their money columns keep them; a mark-up price to the cent.
struct RulePrices {
    int rule = 0;                         // 1-based position in the table
    std::optional<vb::Money> unitPrice;   // none: unchanged
    std::optional<vb::Money> regularPrice;
};

RulePrices applyPriceRules(const PriceTable& table, const hospital::DrugInvent& prices, const PriceContext& context);

} // namespace entry
