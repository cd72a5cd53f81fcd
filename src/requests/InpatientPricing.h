#pragma once
// The in-patient unit price of an item and the amount of a loaded line, by
// the site's pricing rules: room mark-up under socialized pricing, mark-up
// group, the company rate at HUXA, else the in-patient selling price.
#include "hospital/components/DrugItem.h"

#include <QString>

namespace requests {

struct InpatientPriceRules {
    double roomMarkup = 0;        // the room's mark-up percent (0: none)
    bool socializedPricing = false;
    bool markupGroup = false;
    QString site;                 // gClientName
    bool withoutCompany = false;  // IsWithoutCompany of the admission
};

// Which rule priced the line (the amount rule of a loaded line follows it).
enum class PriceRule { RoomMarkup = 1, MarkupGroup = 2, CompanyRate = 3, SellingPrice = 4 };

struct UnitPrice {
    PriceRule rule = PriceRule::SellingPrice;
    double value = 0;   // unrounded
    QString text;       // as written into the price cells
};

// The unit price written into columns 9 and 21.
UnitPrice inpatientUnitPrice(const hospital::DrugInvent& invent, const InpatientPriceRules& rules);

// The amount of a line loaded at the opening: the fixed charge when there is
// one, else the amount of the rule that priced it.
QString loadedLineAmount(const UnitPrice& price, const hospital::DrugInvent& invent, double quantity,
                         double fixedCharge);

} // namespace requests
