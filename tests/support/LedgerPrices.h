#pragma once
// The ledger check's price rule: how each stored line's unit price, quantity
// and discount make its amount, read in the layout its table and site store
// it in. The unit price and the discount are known to the four decimals of
// their money columns, so a figure may lie anywhere the column's rounding
// leaves it (price x quantity carries 0.00005 x quantity); an amount the
// program rounds to the cent must be a whole cent, reached by one rounding.
//
// The site's settings are noted with each line when the program writes it
// (a test sets them as the program's start-up does, and they are gone when
// the session's books are read); the items, patients and switches are read
// from the books themselves.
#include "platform/vb/Money.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class SqliteConnection;
}

namespace testsupport {

// How a line's figures make its amount.
enum class PriceLayout {
    Net,         // price x quantity less the discount, rounded once to the cent
    Exact,       // price x quantity as it comes, the discount recorded beside it
    BeforeDiscount, // price x quantity rounded once to the cent, the discount recorded beside it
    VatOff,      // the price holds VAT the amount does not: price x quantity to the cent, over the VAT
                 // factor to the cent, less the discount
    SeniorShare, // the senior's percent of price x quantity and the rest, each rounded alone
    SeniorShareVatOff, // the same of price x quantity to the cent over the VAT factor (the price holds VAT)
    VatBack,     // price x quantity to the cent over the VAT factor to the cent, less the discount, and
                 // the VAT on what is left added back to the cent
    VatAdded,    // the price without its VAT: price x quantity to the cent, less the discount, and the VAT
                 // on what is left added to the cent (the manufacturer's discount)
    PriceWithVat, // a price typed before the VAT the site adds to it: the price with the VAT, to four
                  // decimals, x quantity to the cent, less the discount
    VatOnTop,    // the discount at the cash rate of price x quantity without the item's mark-up, the VAT on
                 // what is left added on top, and a manufacturer's share off the result and recorded with
                 // the discount
};

struct LineFigures {
    vb::Money price;
    double quantity = 0;
    vb::Money discount;
    vb::Money amount;
};

// The rates a layout reads.
struct LayoutRates {
    double vatFactor = 1.12;  // VatOff, SeniorShareVatOff: what the price's VAT is divided out by
    double vatRate = 12;      // VatBack, VatOnTop: percent
    double seniorRate = 20;   // SeniorShare*: percent
    double cashRate = 10;     // VatOnTop: percent
    double markupOut = 0;     // VatOnTop: the item's out-patient mark-up, percent
    // Net, SeniorShare: the unit price is the line's own without its VAT (a
    // unit of its base over this factor), kept to four decimals: times the
    // quantity it makes what a whole-cent price, or the line's fixed price,
    // makes over the factor. 0: the unit price is the line's own.
    double vatFreeFactor = 0;
    vb::Money fixedPrice;
};

// The site settings the program prices with (a test sets them as the
// start-up does), noted with each line it writes.
struct PricedSite {
    QString site;
    bool optionPanel = false;
    double vatRate = 0;
    bool vatExempt = false;
    bool exDiscCashSupply = false;
    bool markUpGroup = false;
    double cashRate = 0;
    double seniorRate = 0;

    bool at(const char* code) const { return site == QLatin1String(code); }
    // The option panel of discounts is shown (it always is at site KVT).
    bool optionLayout() const { return optionPanel || at("KVT"); }
};
// Where the notes take the settings from: the program's own unless a test
// of the check itself names others (an empty source gives the program's back).
void setPricedSiteSource(std::function<PricedSite()> source);

// The settings noted with a line the program wrote (the notes' text, the
// column `settings` of temp.ledger_price_note); a blank site for none.
PricedSite notedPricedSite(const QString& noted);

// Whether the figures make the amount (and, where the layout fixes it, the
// discount) in that layout.
bool makesTheAmount(PriceLayout layout, const LineFigures& line, const LayoutRates& rates);

// Notes the site's settings with every priced line the program writes from
// now on (temporary triggers of the session, named "ledger_price_..."; the
// ledger watch drops them). programWriting is the watch's SQL function.
void watchPrices(db::SqliteConnection& session, const char* programWriting);

// Each priced line the program wrote whose figures do not make its amount in
// its layout, one line naming the table, the row and the figures.
QStringList pricesThatDoNotMakeTheAmount(db::SqliteConnection& session);

} // namespace testsupport
