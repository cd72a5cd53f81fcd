#pragma once
// The employee discounts that are not the shared type A engine: the employee
// percentage of site KVT (taken off the amount without the item's
// out-patient mark-up, VAT then added back) and the mark-up group's
// difference. Type A is entry::TypeABDiscount
// with kEmployeeDiscountRules.
#include "entry/TypeABDiscount.h"

#include <QString>
#include <optional>

namespace company {

// The type A rules of this form at a site: at DALVO the discount is taken of
// the amount without VAT.
entry::TypeABRules employeeTypeARules(const QString& site);

// One line as the KVT engine reads it.
struct KvtLine {
    vb::Money amount;               // the line's amount now
    vb::Money amountBeforeDiscount;
    vb::Money amountAtOutPrice;     // at the mark-up group's out-patient price
    double markUpOut = 0;           // percent
    vb::Money fixedEmployeePrice;   // a line at a fixed price takes no discount
};

struct KvtDiscount {
    vb::Money discount;             // to cents
    std::optional<vb::Money> net;   // the new amount, to cents; none: the amount stays
};

// The employee discount of one line; none for a line left alone (amount 0 or
// less, or a fixed employee price).
std::optional<KvtDiscount> kvtEmployeeDiscount(const KvtLine& line, bool markUpGroup, double employeePercent,
                                               double vatPercent);

} // namespace company
