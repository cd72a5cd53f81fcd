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
//   it, and no paid money is left on no line: what was paid is what the
//   customer still holds and what was refunded (support/LedgerReceipts.h);
// - a credit advice pays the receipt's customer, and each of its lines shows
//   the unit price paid, its refund a share of the payment;
// - a take-home order is issued no more than its ordered quantity, unless the
//   pharmacist confirmed issuing more than was left for refill; and the
//   program never changes an order's ordered quantity (a take-home order's
//   or a ward request's, pending or not);
// - every line the program stored with a unit price makes its amount from
//   its unit price, quantity and discount in the layout its table and site
//   store it in (support/LedgerPrices.h);
// - every printed assessment slip asks for the sum charged on the lines
//   stored under its number (support/LedgerPrintedTotals.h);
// - every paper's priced line prints the price its stored line was charged
//   at, not only a price that multiplies out (support/LedgerPrintedPrices.h);
// - every assessment line is stored, previewed and printed under the class
//   and rate of its figures (support/LedgerClasses.h);
// - a stock-card line records the price its line was charged at (a company
//   medicine's, as its company record holds it);
// - a line the program posted at the emergency cart's location is for a
//   patient the cart serves (a closed bill, or a cash-basis admission), when
//   the cart is not one of the pharmacy's own locations;
// - no unit dose of an order is posted twice on one day, unless the line
//   showed the pharmacist its "--Issued--" mark and was not by-passed (a
//   substitute picked for another order's line is that order's dose);
// - no charge is posted to a bill closed before the posting's own time (one
//   closed on an earlier day may take it with a supervisor's sign-in, or at
//   the emergency cart);
// - at every location the stock on hand is the opening count
//   (LastInventoryCount) plus the movements of the stock card's lines there;
// - no location's stock on hand of an item is taken below zero (or further
//   below it) unless the over-stock question was answered for a line of that
//   item posting from there: Proceed, or Find Substitute (which takes the
//   item the drug list then gives, or the line's own when the form does not
//   find it, with the quantity typed, its stock not asked about again), or a
//   unit dose posted at its order's quantity as listed;
// - a ward request or take-home order is withdrawn only when its own line
//   was cancelled (the line the cancel question was answered Yes on, and
//   every line of its item where the pharmacist chose them all), and
//   marked issued (its status, or the slip it went on) only by a line the
//   program posted for it on that slip;
// - a ward-return row the program marked posted reads the quantity and amount
//   its memo credited for it on the stock card;
// - every paper names who issued, how many and of what kind as its lines
//   record it (support/LedgerIssuers.h);
// - a message that reports a change ("Request has been revoked.", ...) is
//   matched by rows of its table that the action changed since the box
//   before it.
// Each finding is one line naming the rule and the rows. The rows the
// program wrote to the tables the rules read are noted in the session's
// temp.ledger_written (tbl: the table's short name, "card", "assessment",
// ...; id: its rowid; event: INSERT or UPDATE), for a test that reads them
// as it goes.
//
//   LedgerWatch watch(sqlite, [&] { return recording.inCall(); });
//   ...                                    // the session
//   for (const QString& f : watch.findings()) ADD_FAILURE() << f;
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;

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

    // The locations whose stock on hand of the item is this.
    QStringList locationsHolding(const QString& item, double onHand) const;

    // A message box was shown (the scripted boxes note each one).
    void noteBox(const QString& prompt);

private:
    // Each message that reports a change with no change of its table since
    // the box before it.
    QStringList reportsWithoutTheirChange(db::SqliteConnection& c) const;
    // Per box of the session: its prompt and how far the changes that
    // messages report had gone when it was shown.
    struct Box {
        QString prompt;
        qint64 changesSoFar = 0;
    };
    QList<Box> boxes_;
    std::shared_ptr<db::SqliteConnection> session_;
    std::function<bool()> programWriting_;
    qsizetype firstAnswer_ = 0; // the first of the answers given in this session
    qsizetype firstCancel_ = 0; // the first of the cancelled lines' requests of this session
    qsizetype firstAllowance_ = 0; // the first of the items allowed below a location's stock this session
    qsizetype firstSubstitute_ = 0; // the first of the substitutes picked this session
    qsizetype firstPrinted_ = 0; // the first of the documents printed in this session
    qsizetype firstPriceLine_ = 0; // the first of the papers' priced lines laid out in this session
    bool watching_ = false;
};

// The answers the pharmacist gave to the program's questions (the scripted
// message boxes note each one): a confirmation is part of what the books
// may show.
void noteAnswer(const QString& prompt, int answer);

// A modal window the test is about to act on: what to note once it has
// acted (the over-stock question's Proceed, for the line it was asked on, is
// an answer the books may show; so is the substitute a Find Substitute took).
std::function<void()> noteOnceActed(const QDialog& window);

// A test that answers the over-stock question below the forms names the item
// and the location the line posts from.
void noteStockAllowed(const QString& item, const QString& location);

// A test that withdraws a request through the routines below the forms
// names the line it stands for (a ward request's, or a take-home order's).
void noteCancelledLine(const QString& requestNumber, bool takeHome = false);

// Each location whose stock on hand is not its opening count plus its stock
// card's movements (issues out; returns, adjustments and reversals in).
QStringList stockOffItsCard(db::SqliteConnection& c);

} // namespace testsupport
