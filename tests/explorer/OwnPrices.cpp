#include "OwnPrices.h"

#include "support/HospitalDb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>

namespace explorer {

namespace {

// A unit price is kept to four decimals, a price worked from a rate to the
// cent: half a cent either way is the same price.
constexpr double kPriceTolerance = 0.0051;

double toCents(double value)
{
    return std::round(value * 100) / 100;
}

void addOnce(QList<double>& list, double value)
{
    if (value > 0 && std::none_of(list.begin(), list.end(), [&](double v) { return std::abs(v - value) < 1e-9; }))
        list << value;
}

// The percents a column of the books holds, each once.
QList<double> percentsIn(const testsupport::HospitalDb& hospital, const QString& sql, const QVariantList& params = {})
{
    QList<double> percents;
    const db::Recordset rs = hospital.sql(sql, params);
    for (const QVariantList& row : rs.rows())
        for (const QVariant& value : row)
            addOnce(percents, value.toDouble());
    return percents;
}

// A window's control that holds a rate or a mark-up: a discount list, a
// percent, rate, discount or mark-up box.
bool holdsARate(const QWidget& w)
{
    static const QRegularExpression names(QStringLiteral("percent|rate|markup|^cmb[AB]"),
                                          QRegularExpression::CaseInsensitiveOption);
    return w.isVisible() && names.match(w.objectName()).hasMatch();
}

// The leading figure of a text ("10%", "12.5", "1.12", "2." half typed),
// if it is one.
std::optional<double> leadingFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("^\\s*([0-9]+)(\\.[0-9]*)?\\s*%?\\s*$"));
    const QRegularExpressionMatch m = figure.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString fraction = m.captured(2);
    return (m.captured(1) + (fraction.size() > 1 ? fraction : QString())).toDouble();
}

} // namespace

OwnPrices::OwnPrices(const testsupport::HospitalDb& hospital)
    : hospital_(hospital)
{
    // The discounts the site offers: its discount types, the type A and B
    // lists, its discount classes' rates, the mark-up groups' rates.
    for (const char* sql : {"SELECT SeniorCitizen, Cash, Employee FROM Inventory.tbPharmaDiscountType",
                            "SELECT Discount FROM Inventory.tbPharmaDiscounts",
                            "SELECT rate FROM Build_File.tbcoDiscountRates",
                            "SELECT CASH, Employee, SeniorCitizenIn, SeniorCitizenOut FROM Inventory.tbPharmaMarkUpGroup"})
        for (const double p : percentsIn(hospital_, QLatin1String(sql)))
            addOnce(siteRates_, p);
    vatRates_ = percentsIn(hospital_, QStringLiteral("SELECT VAT FROM Inventory.tbPharmaDiscountType UNION "
                                                     "SELECT VAT FROM Inventory.tbPharmaMarkUpGroup"));
    addOnce(vatRates_, 12);
    // Site KVT prices an employee's line, and a cash sale's line under the
    // cash rate (its Cash, Manufacturer and Others options), at the price
    // less that percentage of its amount without the item's out-patient
    // mark-up, with VAT on what is left.
    if (hospital_.scalar(QStringLiteral("SELECT trim(ifnull(ClientName, '')) FROM Patient_Data.tbHospitalInfo"))
            .toString()
        == QLatin1String("KVT")) {
        const db::Recordset rs =
            hospital_.sql(QStringLiteral("SELECT ifnull(Employee, 0), ifnull(VAT, 0) FROM Inventory.tbPharmaDiscountType "
                                         "UNION ALL SELECT ifnull(Cash, 0), ifnull(VAT, 0) FROM Inventory.tbPharmaDiscountType"));
        for (const QVariantList& row : rs.rows())
            if (row.value(0).toDouble() > 0)
                employeeOffMarkUp_ << std::pair{row.value(0).toDouble(), row.value(1).toDouble()};
    }
    roomMarkups_ = percentsIn(hospital_, QStringLiteral("SELECT DISTINCT MarkUp FROM Build_File.tbCoRoom"));
    readBooksAgain(); // as the walk starts
}

void OwnPrices::readBooksAgain()
{
    const db::Recordset items = hospital_.sql(QStringLiteral("SELECT trim(ItemID) FROM Inventory.tbInvMaster"));
    for (const QVariantList& row : items.rows())
        basesOf(row.value(0).toString());
}

void OwnPrices::noteShown(const QWidget& window)
{
    const auto note = [&](const QString& text) {
        if (const std::optional<double> figure = leadingFigure(text); figure && *figure > 0 && *figure <= 1000)
            shownRates_.insert(*figure);
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // Employee's Medicines at unit cost charges each line its cost itself.
        if (const auto* option = qobject_cast<const QRadioButton*>(w);
            option && option->isChecked() && option->objectName() == QLatin1String("optUnitCost"))
            noMarkUpShown_ = true;
        if (!holdsARate(*w))
            continue;
        if (const auto* list = qobject_cast<const QComboBox*>(w))
            note(list->currentText());
        else if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            note(box->text());
            if (box->objectName().contains(QLatin1String("markup"), Qt::CaseInsensitive) && leadingFigure(box->text()) == 0.0)
                noMarkUpShown_ = true;
        }
        else if (const auto* label = qobject_cast<const QLabel*>(w))
            note(label->text());
    }
}

const QList<double>& OwnPrices::basesOf(const QString& item)
{
    QList<double>& bases = bases_[item];
    const db::Recordset master = hospital_.sql(
        QStringLiteral("SELECT ifnull(SellingPriceIn, 0), ifnull(SellingPriceOut, 0), ifnull(RateA, 0), "
                       "ifnull(MarkUpIn, 0), ifnull(MarkUpOut, 0), ifnull(RateB, 0), ifnull(MDRPDrugPrice, 0), "
                       "ifnull(FixedEmp, 0), ifnull(AverageCost, 0), ifnull(ListCost, 0) "
                       "FROM Inventory.tbInvMaster WHERE ItemID = ?"),
        {item});
    if (master.recordCount() == 0)
        return bases;
    const auto at = [&](int c) { return master.value(0, c).toDouble(); };
    const double in = at(0), out = at(1), rateA = at(2), markupIn = at(3), markupOut = at(4);
    const double averageCost = at(8), listCost = at(9);
    for (const double p : {in, out, rateA, at(5), at(6), at(7)})
        addOnce(bases, p);
    addOnce(bases, toCents(rateA + rateA * markupIn / 100));
    addOnce(bases, toCents(rateA + rateA * markupOut / 100));
    const db::Recordset stock = hospital_.sql(
        QStringLiteral("SELECT ifnull(FixedPrice, 0), ifnull(FixedCharge, 0), ifnull(PelmoraPrice, 0), "
                       "ifnull(HMOPrice, 0), ifnull(GSISAmount, 0) FROM Inventory.tbInvent WHERE ItemID = ?"),
        {item});
    for (const QVariantList& row : stock.rows())
        for (const QVariant& price : row)
            addOnce(bases, toCents(price.toDouble()));
    // A room class's mark-up on the in-patient price or the average cost; a
    // company's typed mark-up on the list cost.
    QList<double> markups = roomMarkups_;
    for (const double m : shownRates_)
        addOnce(markups, m);
    if (noMarkUpShown_)
        markups << 0.0; // a mark-up of none typed on the cost: the cost itself
    // Each to the cent, or kept to four decimals where the form figures the
    // amount from the exact price (a mark-up typed on the list cost).
    for (const double m : markups)
        for (const double base : {in, averageCost, listCost}) {
            addOnce(bases, toCents(base + base * m / 100));
            addOnce(bases, std::round((base + base * m / 100) * 10000) / 10000);
        }
    return bases;
}

bool OwnPrices::knows(const QString& item)
{
    return !basesOf(item).isEmpty();
}

QList<double> OwnPrices::unitPricesOf(const QString& item)
{
    // The employee's (or cash) price where the site gives it of every line,
    // shown as a discount or not (a line not ready to save yet counts in no
    // total).
    QList<double> employeeFactors;
    if (!employeeOffMarkUp_.isEmpty()) {
        const double markUpOut =
            hospital_.scalar(QStringLiteral("SELECT ifnull(MarkUpOut, 0) FROM Inventory.tbInvMaster WHERE ItemID = ?"), {item})
                .toDouble();
        for (const auto& [employee, vat] : employeeOffMarkUp_)
            employeeFactors << (1 - employee / 100 / (1 + markUpOut / 100)) * (1 + vat / 100);
    }
    QList<double> prices;
    for (const double base : basesOf(item)) {
        addOnce(prices, base);
        for (const double vat : vatRates_)
            addOnce(prices, base / (1 + vat / 100));
        for (const double f : employeeFactors)
            addOnce(prices, base * f);
    }
    return prices;
}

QList<double> OwnPrices::siteRates() const
{
    QList<double> rates = siteRates_;
    for (const double r : shownRates_)
        addOnce(rates, r);
    return rates;
}

QList<double> OwnPrices::siteRateFactors() const
{
    QList<double> factors{1.0};
    for (const double r : siteRates()) {
        addOnce(factors, 1 - r / 100);
        for (const double vat : vatRates_)
            addOnce(factors, 1 - r / 100 / (1 + vat / 100));
    }
    return factors;
}

QList<double> OwnPrices::discountFactors(const QString& item)
{
    QList<double> rates = siteRates();
    // The item's own: a card's discount, the manufacturer's.
    for (const char* sql : {"SELECT DiscountPercent FROM Inventory.tbPharmaCardDiscount WHERE ItemID = ?",
                            "SELECT MacDiscPercent FROM Inventory.tbInvMaster WHERE ItemID = ?"})
        for (const double p : percentsIn(hospital_, QLatin1String(sql), {item}))
            addOnce(rates, p);
    QList<double> factors{1.0};
    for (const double r : rates) {
        if (r > 100)
            continue;
        addOnce(factors, 1 - r / 100);
        // A rate of the price without VAT, off the whole price.
        for (const double vat : vatRates_)
            addOnce(factors, 1 - r / 100 / (1 + vat / 100));
        // A type A rate other than 20 taken as a divisor.
        if (r > 1)
            addOnce(factors, 1 / r);
        // Type B: two rates, one after the other.
        for (const double second : rates)
            if (second <= 100)
                addOnce(factors, (1 - r / 100) * (1 - second / 100));
    }
    addOnce(factors, 0.0000001); // a line discounted in full
    return factors;
}

bool OwnPrices::isOwnUnitPrice(const QString& item, double price, bool discounted)
{
    const QList<double> prices = unitPricesOf(item);
    const QList<double> factors = discounted ? discountFactors(item) : QList<double>{1.0};
    for (const double p : prices)
        for (const double f : factors)
            if (std::abs(price - p * f) <= kPriceTolerance)
                return true;
    return false;
}

bool OwnPrices::isOwnAmount(const QString& item, double quantity, double amount, double lineDiscount, bool discounted)
{
    // Each figure of the chain is rounded to the cent at most once, and a
    // price to four decimals carries half its last place per unit.
    const double tolerance = 0.0301 + std::abs(quantity) * 0.00006;
    const QList<double> prices = unitPricesOf(item);
    const QList<double> factors = discounted ? discountFactors(item) : QList<double>{1.0};
    for (const double p : prices) {
        const double gross = p * quantity;
        if (std::abs(gross - amount) <= tolerance || std::abs(gross - lineDiscount - amount) <= tolerance)
            return true;
        for (const double f : factors)
            if (std::abs(gross * f - amount) <= tolerance)
                return true;
    }
    return false;
}

QString OwnPrices::ownPricesText(const QString& item)
{
    QStringList texts;
    for (const double p : basesOf(item))
        texts << QString::number(p, 'f', 2);
    texts.removeDuplicates();
    return texts.join(QStringLiteral(" or "));
}

QStringList OwnPrices::itemsPricedAt(double price, const QString& except)
{
    QStringList items;
    const db::Recordset rs = hospital_.sql(QStringLiteral("SELECT trim(ItemID) FROM Inventory.tbInvMaster ORDER BY ItemID"));
    for (const QVariantList& row : rs.rows()) {
        const QString item = row.value(0).toString();
        if (item == except)
            continue;
        const QList<double>& bases = basesOf(item);
        if (std::any_of(bases.begin(), bases.end(), [&](double p) { return std::abs(p - price) <= kPriceTolerance; }))
            items << item;
    }
    return items;
}

} // namespace explorer
