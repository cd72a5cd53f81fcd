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

struct ListTotals {
    double posted = 0;
    double returned = 0;
    double adjusted = 0;
    double total = 0;    // issued less adjusted less returned
};

ListTotals ComputeTotals(const QVector<PostedLine>& lines, TotalsRule rule);

struct DiscountTotals {
    double total = 0;    // issued net amounts less the others'
    double discount = 0; // the discount of issued lines less that of the others
};

// Sets each line's amount to its base amount and its senior-citizen
// discount to percent of the base when apply is true and the item takes the
// discount, else to nothing.
DiscountTotals SCDiscounter(QVector<PostedLine>& lines, bool apply, double percent,
                            const std::function<bool(const QString& itemId)>& takesDiscount);

// The sum of a cash list's discount column.
double CashDiscount(const QVector<PostedLine>& lines);

} // namespace posted
