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
    double sellingPriceIn = 0;
    double sellingPriceOut = 0;
    double rateA = 0;
    double rateB = 0;
    double markUpOut = 0;       // percent
    bool seniorDiscounted = false;
    double fixedEmployeePrice = 0; // 0: none
};

struct EmployeePriceSettings {
    QString site;                // gClientName
    bool markUpGroup = false;    // gIsMarkUpGroup
    bool employeeOutPrice = false; // gIsEmpOutPrice
};

// The mark-up group's columns of a line priced by the group formula.
struct MarkUpGroupFigures {
    double rateA = 0;
    double rateB = 0;
    double outPriceAtRateA = 0; // RateA + RateA x MarkupOut / 100, to cents
    bool ratesShown = true;     // false: a line keeps the rates it showed
};

struct EmployeeUnitPrice {
    double unitPrice = 0;                       // not rounded, except the group price
    std::optional<double> unitDiscount;         // a senior-citizen-discounted item's discount per unit
    std::optional<MarkUpGroupFigures> markUpGroup;
};

// P = Q + 12 % of Q, Q = B + RateB % of B, B = RateA / 1.12; to cents.
double markUpGroupPrice(double rateA, double rateB);

// The unit price of a pick; discountPercent is the type A rate last applied
// (the discount box, 0 when none).
EmployeeUnitPrice employeePickPrice(const EmployeeItemFacts& item, const EmployeePriceSettings& settings,
                                    double discountPercent);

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
PostedEmployeeLine postedEmployeeLine(const EmployeePriceSettings& settings, double sellingPriceIn,
                                      double sellingPriceOut, double discountPercent, double quantity,
                                      vb::Money gridAmount);

} // namespace company
