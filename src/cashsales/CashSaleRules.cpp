#include "cashsales/CashSaleRules.h"

#include "cashsales/Cents.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

#include <QStringList>

#include <cmath>

namespace cashsales {

bool isBlank(const CashSaleLine& line)
{
    return line.isEmpty || (line.code.trimmed().isEmpty() && line.description.trimmed().isEmpty()
                            && line.quantityText.trimmed().isEmpty() && line.requestNumber.trimmed().isEmpty());
}

bool canSaveLine(const CashSaleLine& line)
{
    return !isBlank(line) && !line.awaitingProduct && !line.code.trimmed().isEmpty() && line.quantity > 0;
}

bool canSave(const CashSaleLines& lines)
{
    if (lines.empty())
        return false;
    for (const CashSaleLine& line : lines)
        if (!canSaveLine(line))
            return false;
    return true;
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

double totalAmount(const CashSaleLines& lines)
{
    double total = 0;
    for (const CashSaleLine& line : lines)
        total += line.amount;
    return toTheCent(total);
}

double totalDiscount(const CashSaleLines& lines)
{
    double total = 0;
    for (const CashSaleLine& line : lines)
        total += line.discounted ? line.discount : 0;
    return toTheCent(total);
}

QString moneyText(double value)
{
    return vb::format(value, QStringLiteral("##,###,##0.00"));
}

QString amountText(double value)
{
    return vb::format(value, QStringLiteral("#########0.00"));
}

double leadingNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return vb::val(t);
}

QString padWithZeros(const QString& text, int length)
{
    return text.length() >= length ? text : QString(length - text.length(), QLatin1Char('0')) + text;
}

void priceLine(CashSaleLine& line, double quantity)
{
    line.quantity = quantity;
    line.unitPrice = toTheCent(line.priceOut);
    line.amount = toTheCent(quantity * line.priceOut);
    line.pricedAmount = line.amount;
    line.discounted = false;
    line.discount = 0;
}

bool applyDiscounts(CashSaleLines& lines, const entry::DiscountChoice& choice)
{
    const entry::TypeABDiscount engine(choice, entry::kCashSaleDiscountRules);
    if (!engine.canApply())
        return false;
    for (CashSaleLine& line : lines) {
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
        line.amount = line.pricedAmount.value_or(line.amount);
        line.discount = 0;
        line.discounted = false;
    }
}

SlipGroup slipGroupOf(const QString& classification)
{
    const QString c = classification.trimmed();
    return c == QLatin1String("A") || c == QLatin1String("B") || c == QLatin1String("C") ? SlipGroup::Drug
                                                                                           : SlipGroup::NonDrug;
}

QString stockLocationOf(const QString& classification, const QString& workstationLocation)
{
    return slipGroupOf(classification) == SlipGroup::Drug ? QStringLiteral("20") : workstationLocation;
}

std::optional<double> changeFor(double tendered, double total)
{
    const double change = toTheCent(tendered - total);
    if (change < 0)
        return std::nullopt;
    return change;
}

} // namespace cashsales
