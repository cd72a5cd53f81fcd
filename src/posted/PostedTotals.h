#pragma once
// The totals of a posted list and the senior-citizen discount on its lines.
#include "posted/PostedLine.h"

#include <functional>

namespace posted {

// How a list totals its lines:
// - Separate: issued, returned and adjusted apart (in-patient and cash lists);
// - AdjustedOffPosted: the adjusted amount comes off "Total Posted:", and
//   there is no adjusted total (out-patient list).
enum class TotalsRule { Separate, AdjustedOffPosted };

// Every total counts each line at the cents its column 7 shows and the
// printed list prints, so that a total is the sum of the figures beside it.
struct ListTotals {
    vb::Money posted;
    vb::Money returned;
    vb::Money adjusted;
    vb::Money total;    // issued less adjusted less returned
};

ListTotals ComputeTotals(const QVector<PostedLine>& lines, TotalsRule rule);

struct DiscountTotals {
    vb::Money total;    // issued lines' shown amounts less the others'
    // What the discount took off the lines as shown, issued less the others:
    // the list's posted less returned less adjusted less this is its total.
    vb::Money discount;
};

// Sets each line's amount to its base amount and its senior-citizen
// discount to percent of the base when apply is true and the item takes the
// discount, else to nothing.
DiscountTotals SCDiscounter(QVector<PostedLine>& lines, bool apply, double percent,
                            const std::function<bool(const QString& itemId)>& takesDiscount);

// The sum of a cash list's discount column, each to the cent as printed.
vb::Money CashDiscount(const QVector<PostedLine>& lines);

} // namespace posted
