#pragma once
// The out-patient unit price of an item and the amount of a loaded line: the
// company's out-patient price flag picks the out-patient or in-patient half
// of the rules (mark-up group, the company rate at HUXA, the selling price;
// at OBRIX an "I" class company without the flag takes the in-patient price).
#include "hospital/components/DrugItem.h"
#include "requests/InpatientPricing.h"

#include <QString>
#include <functional>

namespace requests {

struct OutpatientPriceRules {
    bool outPrice = false;        // isForOutPrice of the patient's account
    bool markupGroup = false;
    QString site;                 // gClientName
    std::function<bool()> withoutCompany;   // IsWithoutCompany of the out-patient (asked at HUXA only)
    std::function<QString()> companyClass;  // GetOPDCompanyClass (asked at OBRIX only)
    // A Change Request of barcode verification: a line that the flag, the
    // mark-up group and the company rate leave unpriced takes SellingPriceIn.
    bool changeRequest = false;
};

// The unit price written into column 9.
UnitPrice outpatientUnitPrice(const hospital::DrugInvent& invent, const OutpatientPriceRules& rules);

// The amount of a line loaded at the opening (fixed charge first).
QString outpatientLineAmount(const UnitPrice& price, const hospital::DrugInvent& invent, double quantity,
                             double fixedCharge);

} // namespace requests
