#pragma once
// The company-medicine price: the item's list cost plus the mark-up
// percentage the user types, read when the line is priced; never rounded to
// the cent, only to the four decimals a money column keeps.
#include "platform/vb/Money.h"

#include <QString>

namespace company {

inline const QString kMarkUpMissing = QStringLiteral("Please enter the mark-up percentage.");
inline const QString kMarkUpNotANumber = QStringLiteral("The mark-up percentage must be a number.");
inline const QString kMarkUpTitle = QStringLiteral("MARK-UP");

// What the mark-up box holds: nothing typed, something that is not a number
// (refused before anything is written to a line), or a percentage.
struct MarkUpEntry {
    enum class State { Missing, NotANumber, Percent };
    State state = State::Missing;
    double percent = 0;

    bool ok() const { return state == State::Percent; }
    // The refusal's message; empty for a percentage.
    QString refusal() const;
};
MarkUpEntry readMarkUp(const QString& boxText);

// unit price = list cost + (mark-up / 100) x list cost, to four decimals.
vb::Money markUpUnitPrice(vb::Money listCost, double markUpPercent);

} // namespace company
