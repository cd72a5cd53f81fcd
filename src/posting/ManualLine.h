#pragma once
// One line of a manual posting grid as the forms compute with it: the item,
// dosage, quantity, stock and amount, the prices it was charged at and where
// they came from, its discount, the over-stock choice logged with it, and
// whether it is posted. A form keeps 30 of them (index 0 is grid row 1); the
// grid only shows them (ManualGrid.h).
#include "entry/ItemPricing.h"
#include "platform/vb/Money.h"

#include <QString>
#include <QVector>
#include <optional>

namespace posting {

struct ManualLine {
    QString code;
    QString description;
    QString dosage;
    std::optional<double> quantity;
    std::optional<double> stock;
    QString stockLocation;               // where the stock shown is: the location the line posts from
    std::optional<vb::Money> amount;     // to the cent
    QString remarks;
    // The price charged per unit, exact: a price less a rate is not rounded
    // before it multiplies, so the amount is rounded once.
    std::optional<vb::MoneyFigure> unitPrice;
    std::optional<vb::Money> regularPrice; // shown as the actual price by the price change (in-patients: the base price)
    vb::Money fixedCharge;
    bool mdrp = false;                   // the unit price is the MDRP price
    entry::PriceMark priceMark = entry::PriceMark::Regular;
    double markupIn = 0;                 // the item's mark-ups (in-patient grid), percent
    double markupOut = 0;
    vb::Money gsisAmount;                // out-patient grid (employee grid: a senior item's discount a unit)
    std::optional<vb::Money> listCost;   // the list cost a mark-up price was made from
    // The type A/B discount: the amount before it, the line's discount, the mark.
    std::optional<vb::Money> amountBeforeDiscount;
    vb::Money discount;
    bool discounted = false;
    std::optional<quint32> fontColor;    // the antibiotic class's colour, shown bold
    QString overStockChoice;             // logged when the line is posted
    bool posted = false;

    double qty() const { return quantity.value_or(0); }
    vb::Money value() const { return amount.value_or(vb::Money()); }
    // The price a committed quantity is charged at: a fixed charge, else the
    // unit price (an MDRP item's unit price is its MDRP price).
    vb::MoneyFigure chargedPrice() const { return entry::commitPrice(unitPrice.value_or(vb::Money()), fixedCharge); }
    // The price of the amount made when the item is picked: MDRP, else a
    // fixed charge, else the unit price.
    vb::MoneyFigure pickPrice() const { return entry::pickPrice(unitPrice.value_or(vb::Money()), fixedCharge, mdrp); }
    // Sets the quantity and its amount, the base of the discounts; a discount
    // applied before is taken off (the form applies it again).
    void chargeQuantity(double q);
};

using ManualLines = QVector<ManualLine>;

inline constexpr int kManualLineCount = 30;

// BlankRow: nothing on the line.
bool isBlank(const ManualLine& line);
// CanSaveRow: code, dosage, a quantity and an amount above 0.
bool isComplete(const ManualLine& line);
// TotalCharges: the sum of the amounts.
vb::Money totalCharges(const ManualLines& lines);
// The zero check of Save and Print: each line with a code whose quantity or
// amount is 0, and why ("Line 2 10003: no quantity", "Line 1 10002: 0.00
// once its discount of 100.00 is taken off"); none when every line passes.
QStringList zeroValueLines(const ManualLines& lines);
// CheckUnPrinted: a line with a code not yet posted.
bool hasUnpostedLine(const ManualLines& lines);
// Another line (not index `except`) holds the code, both trimmed.
bool holdsCodeElsewhere(const ManualLines& lines, const QString& code, int except);
// The item codes of the lines, in order ("" for a line without one).
QStringList itemCodes(const ManualLines& lines);

} // namespace posting
