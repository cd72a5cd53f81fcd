#pragma once
// One line of a return a ward announced: the item sent back from a charge
// slip, what the ward says was issued and is returned, the stock at the main
// pharmacy, the amount credited, and whether the stock card already shows
// that item of that slip as returned.
#include <QString>
#include <vector>

namespace returns {

inline const QString kReturnedStatus = QStringLiteral("RETURNED");

struct WardReturnLine {
    QString chargeSlip;
    QString itemId;
    QString description;
    double issued = 0;
    double returned = 0;
    QString onHandText;      // "" when the main pharmacy holds no row of the item
    double amount = 0;
    bool alreadyReturned = false;

    QString status() const { return alreadyReturned ? kReturnedStatus : QString(); }
};

using WardReturnLines = std::vector<WardReturnLine>;

// A line that can be credited: a quantity and an amount above 0, a slip and an item.
bool isPostableLine(const WardReturnLine& line);
// What the total box shows: the sum of the amounts as plain number text.
QString wardReturnTotal(const WardReturnLines& lines);
// A typed quantity the line accepts: above 0 and not above the quantity issued.
bool acceptsQuantity(const WardReturnLine& line, double quantity);

} // namespace returns
