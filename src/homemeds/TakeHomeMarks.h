#pragma once
// What posting a take-home line writes on the patient's take-home orders:
// its own order dispensed (once the quantity issued covers what was left)
// and the slip it went on. The hospital's statements mark the orders by
// patient and item, so they go out only when the line's own order is the
// one row they change: inside the posting's transaction, every other row of
// the item must already hold what they write, and each statement must reach
// exactly the rows read. Otherwise the pass is refused
// (requests::kPostingRefused), naming the orders it would also change.
#include <QString>
#include <functional>

namespace homemeds {

struct TakeHomePosted {
    QString patientId;
    QString orderNumber; // the line's take-home order; "" for a line that answers none
    QString itemId;      // the item the order asks for
    bool dispensed = false;
    QString slip;
    int line = 0; // 1-based, as the grid numbers it
    // "line 2" for an order a line of the form shows; "" for one it does not.
    std::function<QString(const QString& orderNumber)> shownAs;
};

void markTakeHomeOrder(const TakeHomePosted& posted);

} // namespace homemeds
