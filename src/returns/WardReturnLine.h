#pragma once
// One line of a return a ward announced: the item sent back from a charge
// slip, what the ward says was issued and is returned, the stock at the main
// pharmacy, the amount credited, what that slip line still holds (read when
// the form loads and again at the save), and whether nothing of it is left
// to return.
#include "hospital/components/clsIssuedMedicines.h"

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
    bool alreadyReturned = false;  // the slip line that charged the item holds nothing more
    double unitAmount = 0;         // charged a unit on the slip; 0 when it charged no such item
    hospital::SlipLineLeft left;   // what the slip line still holds

    QString status() const { return alreadyReturned ? kReturnedStatus : QString(); }
};

using WardReturnLines = std::vector<WardReturnLine>;

// A line that can be credited: a quantity and an amount above 0, a slip and an item.
bool isPostableLine(const WardReturnLine& line);
// The line takes what its slip line holds (`left`): its credit for the
// quantity returned (ReturnCredit.h), and whether it was all returned before.
void creditWardLine(WardReturnLine& line, const hospital::SlipLineLeft& left);
// What the total box shows: the sum of the amounts, to the cent.
QString wardReturnTotal(const WardReturnLines& lines);
// A typed quantity the line accepts: above 0 and not above the quantity issued.
bool acceptsQuantity(const WardReturnLine& line, double quantity);

} // namespace returns
