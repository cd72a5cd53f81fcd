/*
 * Applies the line rules to plain ReturnLine values, reading every number back from the line's
 * texts so that a check sees what the grid shows. Emptiness is always judged on trimmed text, and
 * positions come back 1-based with 0 for none. confirmQuantity is the only function here that
 * changes a line, and it derives the amount through creditFor.
 */
#include "returns/ReturnLineRules.h"

#include "returns/ReturnCredit.h"

#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

#include <algorithm>

namespace returns {

namespace {

bool empty(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

bool isBlank(const ReturnLine& line)
{
    return empty(line.code) && empty(line.description) && empty(line.issuedText) && empty(line.quantityText)
        && empty(line.stockText) && empty(line.amountText) && empty(line.priceInText) && empty(line.unitAmountText);
}

bool canSaveLine(const ReturnLine& line)
{
    return !isBlank(line) && line.quantity() > 0 && !empty(line.code) && !empty(line.chargeSlip);
}

bool canSave(const ReturnLines& lines)
{
    // An empty list has no line to save, so it cannot be saved.
    return std::any_of(lines.begin(), lines.end(), canSaveLine);
}

QString totalCharges(const ReturnLines& lines)
{
    double sum = 0;
    for (const ReturnLine& line : lines)
        sum += line.amount();
    return vb::amountText(sum);
}

int drugPosition(const ReturnLines& lines, const QString& code, const QString& chargeSlip)
{
    const QString item = code.trimmed();
    const QString slip = chargeSlip.trimmed();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first match wins, so a duplicate slip and item further down is never reported. Both
        // sides are trimmed, so " 0001" and "0001" match.
        if (lines[i].chargeSlip.trimmed() == slip && lines[i].code.trimmed() == item)
            return int(i) + 1;
    }
    return 0;
}

QuantityRefusal checkQuantity(const ReturnLine& line, const QString& typed)
{
    // The typed text goes through a scratch line so that it is read as a number the same way a
    // stored quantity is.
    ReturnLine asTyped;
    asTyped.quantityText = typed;
    // The above-issued test comes first: typed 5 against 3 held gives AboveIssued, and typed 0
    // gives Zero.
    if (line.issued() < asTyped.quantity())
        return QuantityRefusal::AboveIssued;
    if (asTyped.quantity() == 0)
        return QuantityRefusal::Zero;
    return QuantityRefusal::None;
}

void confirmQuantity(ReturnLine& line, const QString& typed)
{
    line.quantityText = typed;
    // The credit is worked from the newly stored quantity, the unit amount and what the slip holds
    // (issued and amountLeft), so the line must already carry those from its pick.
    const vb::Money credit = creditFor(line.quantity(), line.unitAmount(), {line.issued(), line.amountLeft});
    line.amountText = vb::amountText(credit);
}

int invalidRow(const ReturnLines& lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const ReturnLine& line = lines[i];
        if (line.quantity() == 0 && line.amount() == 0 && !empty(line.code) && !empty(line.chargeSlip))
            return int(i) + 1;
    }
    return 0;
}

bool hasZeroEntry(const ReturnLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const ReturnLine& line) {
        return !empty(line.code) && (line.quantity() == 0 || empty(line.amountText) || line.amount() == 0);
    });
}

} // namespace returns
