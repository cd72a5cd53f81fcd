#include "cashsales/ReplacementRules.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

#include <algorithm>

namespace cashsales {

vb::Money RoundPrice(vb::Money price, vb::Money step)
{
    // In ten-thousandths, so that 20.25 stays 20.25 and 36.90 becomes 37.
    const qint64 units = price.units();
    const qint64 whole = units >= 0 ? units / vb::Money::kScale * vb::Money::kScale
                                    : -((-units + vb::Money::kScale - 1) / vb::Money::kScale) * vb::Money::kScale;
    const qint64 fraction = units - whole;
    if (fraction == 0 || step.units() <= 0)
        return price;
    const qint64 up = (fraction + step.units() - 1) / step.units() * step.units();
    return vb::Money::fromUnits(whole) + vb::Money::fromUnits(up);
}

vb::Money replacementAmount(double quantity, vb::Money unitPrice)
{
    return RoundPrice((unitPrice * quantity).cents(), vb::Money::fromCents(25));
}

std::vector<ReversalPart> reversalParts(const ReceiptLine& line, const std::vector<StockTakenOut>& takenOut)
{
    std::vector<ReversalPart> parts;
    double left = line.quantity;
    for (const StockTakenOut& out : takenOut) {
        if (left <= 0)
            break;
        const double back = std::min(left, out.quantity);
        parts.push_back({out.location, back, true, {}});
        left -= back;
    }
    if (left > 0 || parts.empty())
        parts.push_back({parts.empty() ? QStringLiteral("20") : parts.front().location, std::max(0.0, left), false, {}});
    vb::Money shared;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].amount = i + 1 == parts.size() || line.quantity <= 0
            ? line.amount - shared
            : (line.amount * parts[i].quantity / line.quantity).cents();
        shared += parts[i].amount;
    }
    return parts;
}

bool isBlank(const ReplacementLine& line)
{
    return line.code.trimmed().isEmpty() && line.description.trimmed().isEmpty()
        && line.quantityText.trimmed().isEmpty() && !line.priced;
}

bool canSaveLine(const ReplacementLine& line)
{
    return !isBlank(line) && !line.code.trimmed().isEmpty() && line.quantity > 0;
}

QString noSaveRows(const ReplacementLines& lines)
{
    QStringList rows;
    for (int i = 0; i < int(lines.size()); ++i)
        if (!isBlank(lines[i]) && !canSaveLine(lines[i]))
            rows << QStringLiteral(" ") + QString::number(i + 1);
    return rows.join(QStringLiteral(", "));
}

vb::Money receiptTotal(const std::vector<ReceiptLine>& lines)
{
    vb::Money total;
    for (const ReceiptLine& l : lines)
        total += l.amount;
    return total;
}

vb::Money newTotal(const ReplacementLines& lines)
{
    vb::Money total;
    for (const ReplacementLine& l : lines)
        if (l.priced)
            total += l.amount;
    return total;
}

QString receiptTotalText(vb::Money total)
{
    return vb::amountText(total);
}

QString newTotalText(vb::Money total)
{
    return vb::amountText(total);
}

QString amountCellText(const ReplacementLine& line)
{
    if (!line.priced)
        return {};
    return vb::amountText(line.amount);
}

std::vector<ReplacementRefusal> saveRefusals(const ReplacementLines& lines, bool receiptLookedUp,
                                             vb::Money receiptTotal)
{
    std::vector<ReplacementRefusal> refusals;
    // Lines are only ever written under a receipt that was looked up.
    if (!receiptLookedUp) {
        refusals.push_back({QStringLiteral("Pls Input valid ornumber to replace.."), QStringLiteral("Message"),
                            vb::vbInformation});
        return refusals;
    }
    int blank = 0;
    for (const ReplacementLine& l : lines)
        blank += isBlank(l) ? 1 : 0;
    const QString incomplete = noSaveRows(lines);
    if (blank == int(lines.size()))
        refusals.push_back({QStringLiteral("You have no entries yet."), QStringLiteral("MESSAGE"), vb::vbExclamation});
    else if (!incomplete.isEmpty())
        // Every line written must be whole: an incomplete line stops the save.
        refusals.push_back({QStringLiteral("You have incomplete entry in line # ") + incomplete,
                            QStringLiteral("WARNING"), vb::vbCritical});
    if (receiptTotal.cents() < newTotal(lines).cents())
        refusals.push_back({QStringLiteral("Total amount must be equal or lesser to the amount of receipts listed on top."),
                            QStringLiteral("WARNING"), vb::vbCritical});
    return refusals;
}

} // namespace cashsales
