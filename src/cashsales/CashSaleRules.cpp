/*
 * Decides from a cash sale's lines which of them can be saved, what they total, and how each is
 * priced and discounted, and sends each line to a slip group and a stock location. priceLine sets
 * the priced amount that applyDiscounts always starts from and removeDiscounts restores. A line
 * must therefore be priced before either discount step has any effect on it.
 */
#include "cashsales/CashSaleRules.h"

#include "core/EnteredFigures.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace cashsales {

bool isBlank(const CashSaleLine& line)
{
    // A line flagged empty is blank whatever it holds; otherwise it is blank only when its code,
    // description, quantity text and request number are all empty after trimming.
    return line.isEmpty || (line.code.trimmed().isEmpty() && line.description.trimmed().isEmpty()
                            && line.quantityText.trimmed().isEmpty() && line.requestNumber.trimmed().isEmpty());
}

bool canSaveLine(const CashSaleLine& line)
{
    return !isBlank(line) && !line.awaitingProduct && !line.code.trimmed().isEmpty() && line.quantity > 0;
}

bool canSave(const CashSaleLines& lines)
{
    // An empty sale cannot be saved, and a single unready line blocks the whole sale.
    if (lines.empty())
        return false;
    for (const CashSaleLine& line : lines)
        if (!canSaveLine(line))
            return false;
    return true;
}

bool holdsEntry(const CashSaleLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const CashSaleLine& line) {
        // Unlike canSaveLine, this does not check the quantity, and posted lines do not count as
        // work to lose.
        return !isBlank(line) && !line.awaitingProduct && !line.code.trimmed().isEmpty() && !line.posted;
    });
}

int blankCount(const CashSaleLines& lines)
{
    int n = 0;
    for (const CashSaleLine& line : lines)
        n += isBlank(line) ? 1 : 0;
    return n;
}

QString noSaveRows(const CashSaleLines& lines)
{
    QStringList rows;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!isBlank(lines[i]) && !canSaveLine(lines[i]))
            rows << QStringLiteral(" ") + QString::number(i + 1);
    return rows.join(QStringLiteral(", "));
}

vb::Money totalAmount(const CashSaleLines& lines)
{
    vb::Money total;
    for (const CashSaleLine& line : lines)
        total += line.amount;
    return total;
}

vb::Money totalDiscount(const CashSaleLines& lines)
{
    vb::Money total;
    for (const CashSaleLine& line : lines)
        if (line.discounted)
            total += line.discount;
    return total;
}

QString moneyText(vb::Money value)
{
    // Rounded first, so the pattern only lays out whole cents.
    return vb::amountText(value);
}

double leadingNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return vb::val(t);
}

std::optional<vb::Money> shownMoney(const QString& text)
{
    const double value = leadingNumber(text);
    // Well inside the MONEY range, where every amount of cents is exact.
    if (!(std::abs(value) < 1e14))
        return std::nullopt;
    return vb::Money::fromDouble(value);
}

QString padWithZeros(const QString& text, int length)
{
    return text.length() >= length ? text : QString(length - text.length(), QLatin1Char('0')) + text;
}

vb::Money salePrice(const hospital::DrugItem& item)
{
    return vb::Money::fromDouble(item.Invent.SellingPriceOut);
}

void priceLine(CashSaleLine& line, double quantity)
{
    line.quantity = quantity;
    // The unit price is kept to the cent, and the amount is the cash price times the quantity,
    // rounded to the cent.
    line.unitPrice = line.priceOut.cents();
    // A quantity no column holds makes no amount: the line keeps it, and the
    // save refuses the line and names it.
    line.amount = core::quantityRefusal(quantity, line.priceOut.toDouble()) ? vb::Money()
                                                                             : (line.priceOut * quantity).cents();
    // Later discounts start from the priced amount and their removal restores it, so any earlier
    // discount is dropped here.
    line.pricedAmount = line.amount;
    line.discounted = false;
    line.discount = {};
}

bool applyDiscounts(CashSaleLines& lines, const entry::DiscountChoice& choice)
{
    const entry::TypeABDiscount engine(choice, entry::kCashSaleDiscountRules);
    if (!engine.canApply())
        return false;
    for (CashSaleLine& line : lines) {
        // Lines never priced are passed over, as are lines the engine gives no figures for; both
        // keep what they had.
        if (!line.pricedAmount)
            continue;
        const auto figures = engine.onLine(*line.pricedAmount);
        if (!figures)
            continue;
        line.amount = figures->net;
        line.discount = figures->discount;
        line.discounted = true;
    }
    return true;
}

void removeDiscounts(CashSaleLines& lines)
{
    for (CashSaleLine& line : lines) {
        if (!line.discounted)
            continue;
        // A discounted line with no priced amount keeps its current amount.
        line.amount = line.pricedAmount.value_or(line.amount);
        line.discount = {};
        line.discounted = false;
    }
}

SlipGroup slipGroupOf(const QString& classification)
{
    const QString c = classification.trimmed();
    // Classifications A, B and C go on the drug slip; any other, blank included, goes on the
    // non-drug slip.
    return c == QLatin1String("A") || c == QLatin1String("B") || c == QLatin1String("C") ? SlipGroup::Drug
                                                                                           : SlipGroup::NonDrug;
}

QString stockLocationOf(const QString& classification, const QString& workstationLocation)
{
    return slipGroupOf(classification) == SlipGroup::Drug ? QStringLiteral("20") : workstationLocation;
}

std::optional<vb::Money> changeFor(vb::Money tendered, vb::Money total)
{
    // The change is rounded to the cent first; an exact payment returns zero change, and only a
    // shortfall returns none.
    const vb::Money change = (tendered - total).cents();
    if (change < vb::Money())
        return std::nullopt;
    return change;
}

} // namespace cashsales
