#pragma once
// How item entry prices a line for the customer on the form: two passes of
// price tables (the unit price; then the base, in-patient and out-patient
// prices, where the dialysis box comes before the plans), then the site's
// and the item's overrides (site OBRIX's out-patient price, a fixed price,
// an MDRP price) and the cash price and MDRP flag.
//
// The conditions and plan prices come from PriceContext, answered live from
// the settings and look-ups (liveItemPriceFacts) or by a test.
#include "assessment/AssessmentLine.h"
#include "entry/PriceRules.h"

#include <QString>

namespace assessment {

// The first pass: the Unit Price.
const entry::PriceTable& unitPriceRules();
// The second pass: Base Price (unit) and In-Patient Price (regular) ...
const entry::PriceTable& basePriceRules();
// ... and Out-Patient Price (unit).
const entry::PriceTable& outPatientPriceRules();

// What pricing needs beyond the item's own prices.
struct ItemPriceFacts {
    entry::PriceContext context;
    bool dialysis = false;  // the dialysis box: the cash price is the in-patient price
    bool atObrix = false;   // site OBRIX: unit and base price are the out-patient price
    double fixedPrice = 0;  // GetFixedPrice
    bool mdrp = false;      // IsMDRPItem (the MDRP pricing switch included)
    double mdrpPrice = 0;   // GetMDRPDrugPrice, read only for an MDRP item
};

// The customer the conditions are asked about, as the form holds it.
struct PricedCustomer {
    QString idNumber;       // txtIdNumber, trimmed
    bool inPatient = false; // chkInPatient
    bool dialysis = false;  // chkDialysis
    bool pelmoraBox = false; // chkPelmora
    double roomMarkup = 0;  // lblMarkUp, percent
};

// The facts from the settings and the database; conditions and plan prices
// are asked once per item, only as far as the tables need them.
ItemPriceFacts liveItemPriceFacts(const PricedCustomer& customer, const QString& itemCode);

// Writes columns 3, 8, 12, 13, 21, 22 and 26 of the line. Columns 12 and 13
// keep what they held where the plan rules leave them unchanged.
void priceLine(AssessmentLine& line, const hospital::DrugInvent& prices, const ItemPriceFacts& facts);

} // namespace assessment
