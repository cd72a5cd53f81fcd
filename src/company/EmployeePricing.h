#pragma once
// The employee prices: the unit price of a picked item by site and item, the
// price of an over-stock substitute, and the amount and discount each posted
// line carries. Pure: the form passes what it read.
#include "platform/vb/Money.h"

#include <QString>
#include <optional>

namespace company {

// What the price rules read of an item.
struct EmployeeItemFacts {
    vb::Money sellingPriceIn;
    vb::Money sellingPriceOut;
    vb::Money rateA;
    double rateB = 0;           // percent
    double markUpOut = 0;       // percent
    bool seniorDiscounted = false;
    vb::Money fixedEmployeePrice; // 0: none
};

struct EmployeePriceSettings {
    QString site;                // gClientName
    bool markUpGroup = false;    // gIsMarkUpGroup
    bool employeeOutPrice = false; // gIsEmpOutPrice
};

// The mark-up group's columns of a line priced by the group formula.
struct MarkUpGroupFigures {
    vb::Money rateA;
    double rateB = 0;            // percent
    vb::Money outPriceAtRateA;   // RateA + RateA x MarkupOut / 100, to cents
    bool ratesShown = true;      // false: a line keeps the rates it showed
};

// A price less the discount box's rate is kept exact: the line's amount is
// figured from it and rounded once.
struct EmployeeUnitPrice {
    vb::MoneyFigure unitPrice = vb::Money();          // exact, except the group price (to cents)
    std::optional<vb::MoneyFigure> unitDiscount;      // a senior-citizen-discounted item's discount per unit
    std::optional<MarkUpGroupFigures> markUpGroup;
    // A price less the discount box's rate: the price the rate came off.
    std::optional<vb::Money> undiscountedPrice;
};

// P = Q + 12 % of Q, Q = B + RateB % of B, B = RateA / 1.12; to cents.
vb::Money markUpGroupPrice(vb::Money rateA, double rateB);

// The unit price of a pick; discountPercent is the type A rate last applied
// (the discount box, 0 when none).
EmployeeUnitPrice employeePickPrice(const EmployeeItemFacts& item, const EmployeePriceSettings& settings,
                                    double discountPercent);

// A senior-citizen-discounted item's price less the rate applied now, as a
// pick at that rate prices it.
EmployeeUnitPrice employeePriceLessRate(vb::Money undiscountedPrice, double discountPercent);

// The unit price of an over-stock substitute (the same at every site).
EmployeeUnitPrice employeeSubstitutePrice(const EmployeeItemFacts& item, const EmployeePriceSettings& settings,
                                          double discountPercent);

// The amount and line discount a posted line carries: at FELQ and KVT the
// grid's amount and no discount; elsewhere the discount rate of the employee
// price (in or out by the setting) and, when the grid's amount is not above
// 0, the discounted price times the quantity. Both to the four decimals the
// stock card's columns keep.
struct PostedEmployeeLine {
    vb::Money amount;
    vb::Money lineDiscount;
};
PostedEmployeeLine postedEmployeeLine(const EmployeePriceSettings& settings, vb::Money sellingPriceIn,
                                      vb::Money sellingPriceOut, double discountPercent, double quantity,
                                      vb::Money gridAmount);

// What a posted employee line records: the price it was charged at a unit,
// before its discount, and the discount beside its amount, so that price x
// quantity - discount is the amount (plus the VAT the employee discount of
// site KVT adds on what is left, a figure of its own). A price less the
// discount box's rate (a senior-citizen-discounted item) is recorded as the
// price the rate came off, the rate's share in the discount: 10.1237 less
// 12 % for 200 units is 2,024.74 less 242.97, the 1,781.77 charged, where no
// price of four places makes 1,781.77 for 200. A mark-up group line at KVT
// is recorded at its out-patient price at rate A, the group price's
// difference to it the discount.
struct EmployeeLineFigures {
    vb::MoneyFigure chargedPrice = vb::Money();  // the line's price a unit
    std::optional<vb::Money> undiscountedPrice;  // the price a rate came off, when the line's price is less it
    std::optional<vb::Money> groupOutPrice;      // a mark-up group line's out-patient price at rate A
    double quantity = 0;
    vb::Money amountBeforeDiscount;              // the line's amount before its discount
    vb::Money discount;                          // the line's discount (type A, the site's, unit cost); 0: none
};
struct EmployeeCardFigures {
    vb::Money unitPrice;
    vb::Money discount;
};
EmployeeCardFigures employeeCardFigures(const EmployeeLineFigures& line);

} // namespace company
