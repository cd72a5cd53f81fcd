#pragma once
// The stock on hand of the embedded database follows its stock card, as a
// hospital's inventory does: every line written, changed or removed moves
// Inventory.tbInvent.OnHand of its item at its location (triggers of the
// schema; on a server the hospital's own procedures do this, and nothing
// here reaches it). A location's opening count (LastInventoryCount) plus the
// movements of every line of its card is its stock on hand.
#include "hospital/db/SqlRunner.h"

#include <QStringList>
#include <functional>

namespace hospital::stock {

// What one line does to the stock, as an SQLite expression on the columns of
// `alias` ("new", "old", a table alias): a return or an adjustment (document
// kinds 2 and 3) and the reversal of a replaced receipt line (a negative
// amount) bring the quantity back; every other line takes it out.
QString movement(const QString& alias);

// The triggers that move the stock on hand with the card's lines.
QStringList triggers();

// Runs load, which writes a data set stating today's stock itself (the demo
// hospital): its stock-card lines move nothing while it loads, and then each
// location's opening count becomes its stated stock less what those lines
// moved. Inside the caller's savepoint, so that a failed load leaves the
// triggers as they were.
void loadStatingTodaysStock(const SqlRunner& sql, const std::function<void()>& load);

// Sets the opening count of the items whose id is LIKE itemPattern at every
// location to the stock on hand less the movements of the card's lines there;
// returns how many opening counts changed.
int openingCountsFromCard(const SqlRunner& sql, const QString& itemPattern = QStringLiteral("%"));

// Whether the database's stock on hand follows its card (it has the triggers).
bool followsTheCard(const SqlRunner& sql);

} // namespace hospital::stock
