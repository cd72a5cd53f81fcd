#pragma once
// The prices a line of an item may carry, read from the books as a
// pharmacist reads the hospital's price list, never from the program's
// pricing code. Which of them a customer pays is the form's to choose (in- or
// out-patient, a company's account, a programme, a room class); what holds
// for every customer is that the line's price is one of its OWN item's:
//
// - the item's in- and out-patient prices; rate A with its in- and
//   out-patient mark-ups, rate B; its MDRP, employee, fixed and fixed-charge
//   prices, its programme (Pelmora, HMO) and GSIS prices; its average and
//   list costs at a room class's or a typed mark-up;
// - each with its VAT or without it (a customer spared VAT pays the price
//   over the site's VAT);
// - on a line that shows a discount, or where the window shows one, less one
//   of the discounts the site offers (its discount types and classes, the
//   type A and B lists, a card's, the manufacturer's) or the window showed:
//   one rate, two one after the other, a rate of the price without VAT, or a
//   type A rate taken as a divisor; or less the discount the line records;
// - at a site that gives its employees their percentage of the price without
//   the item's out-patient mark-up and charges VAT on the rest (the books'
//   site KVT), each of them so: (1 - employee % / (1 + mark-up out %)) x
//   (1 + VAT %). The site gives it of every line as it is priced, whether a
//   discount shows or not (the totals count only the lines ready to save).
//
// A line whose price is another item's (a substitute carrying the price of
// the item it replaced) is none of these.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {
class HospitalDb;
}

namespace explorer {

class OwnPrices {
public:
    explicit OwnPrices(const testsupport::HospitalDb& hospital);

    // The rates and mark-ups the window shows now (its discount lists'
    // choices, percent and mark-up boxes): a line may have been priced at
    // them, so they are kept for the rest of the walk.
    void noteShown(const QWidget& window);

    // Every item's prices as the books hold them now, kept beside those read
    // before: after a colleague's reprice, a line priced before it keeps the
    // price the item had then, and one priced after takes the new one.
    void readBooksAgain();
    // Whether the books know a price of the item (a line of an item they do
    // not price is no line to check).
    bool knows(const QString& item);
    // Whether a unit price is one of the item's own, or, discounted, one of
    // them less a discount.
    bool isOwnUnitPrice(const QString& item, double price, bool discounted);
    // Whether an amount is the quantity at one of the item's own prices, less
    // the discount the line records beside it, or, discounted, less a
    // discount.
    bool isOwnAmount(const QString& item, double quantity, double amount, double lineDiscount, bool discounted);

    // The percents a line may be discounted at: the books' and the window's.
    QList<double> siteRates() const;
    // What a line keeps of its price at each of them (none taken among
    // them): the rate off the whole price, or off the price without VAT.
    QList<double> siteRateFactors() const;

    // The item's own prices before VAT and discounts ("4.00 or 4.50"), for a
    // fault's words.
    QString ownPricesText(const QString& item);
    // The other items whose own price (before discounts) the unit price is.
    QStringList itemsPricedAt(double price, const QString& except);

private:
    // Every price of the item, in the books now or at an earlier read (a
    // colleague's reprice leaves the line at either).
    const QList<double>& basesOf(const QString& item);
    QList<double> unitPricesOf(const QString& item);
    QList<double> discountFactors(const QString& item);

    const testsupport::HospitalDb& hospital_;
    QHash<QString, QList<double>> bases_;
    QSet<double> shownRates_;   // percents the window showed
    bool noMarkUpShown_ = false; // a mark-up box showed 0, or the unit cost was chosen
    QList<double> siteRates_;   // percents the books offer
    QList<double> vatRates_;    // percents
    QList<double> roomMarkups_; // percents
    // The site's employee and cash percentages and VAT where such a discount
    // is taken of the price without the out-patient mark-up, VAT added back.
    QList<std::pair<double, double>> employeeOffMarkUp_;
};

} // namespace explorer
