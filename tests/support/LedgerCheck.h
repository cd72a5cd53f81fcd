#pragma once
// The embedded database of a test's session read, when the session ends, as
// an auditor reads a pharmacy's books. While the session runs, temporary
// triggers of its connection note what the program writes (the rows it
// inserts or changes while one of its calls is in the database, the
// procedures' writes included; a test's own builders and statements are not
// the program's), and the quantity each order had before the program changed
// it. At the end:
// - no charge-slip line is returned or adjusted, and no receipt line refunded
//   by credit advices or reversed by replacements, beyond what was charged or
//   paid for it, in quantity and in amount to the cent;
// - after a replacement, no unit is refunded above what the customer paid for
//   it (support/LedgerReceipts.h);
// - a credit advice pays the receipt's customer, and each of its lines shows
//   the unit price paid, its refund a share of the payment;
// - a take-home order is issued no more than its ordered quantity, unless the
//   pharmacist confirmed issuing more than was left for refill; and the
//   program never changes an order's ordered quantity (a take-home order's,
//   or a ward request's once it is posted or cancelled);
// - every line the program stored with a unit price makes its amount from
//   its unit price, quantity and discount in the layout its table and site
//   store it in (support/LedgerPrices.h);
// - a line the program posted at the emergency cart's location is for a
//   patient the cart serves (a closed bill, or a cash-basis admission), when
//   the cart is not one of the pharmacy's own locations;
// - at every location the stock on hand is the opening count
//   (LastInventoryCount) plus the movements of the stock card's lines there.
// Each finding is one line naming the rule and the rows.
//
//   LedgerWatch watch(sqlite, [&] { return recording.inCall(); });
//   ...                                    // the session
//   for (const QString& f : watch.findings()) ADD_FAILURE() << f;
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {
class SqliteConnection;
}

namespace testsupport {

class LedgerWatch {
public:
    // Watches the session from now on; programWriting tells whether a call of
    // the program is running in the database.
    LedgerWatch(std::shared_ptr<db::SqliteConnection> session, std::function<bool()> programWriting);
    ~LedgerWatch();
    LedgerWatch(const LedgerWatch&) = delete;
    LedgerWatch& operator=(const LedgerWatch&) = delete;

    QStringList findings() const;

private:
    std::shared_ptr<db::SqliteConnection> session_;
    std::function<bool()> programWriting_;
    qsizetype firstAnswer_ = 0; // the first of the answers given in this session
    bool watching_ = false;
};

// The answers the pharmacist gave to the program's questions (the scripted
// message boxes note each one): a confirmation is part of what the books
// may show.
void noteAnswer(const QString& prompt, int answer);

// Each location whose stock on hand is not its opening count plus its stock
// card's movements (issues out; returns, adjustments and reversals in).
QStringList stockOffItsCard(db::SqliteConnection& c);

} // namespace testsupport
