#include "cashsales/ReplacementRules.h"

#include "cashsales/Cents.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Rounding.h"

#include <cmath>

namespace cashsales {

double RoundPrice(double price, double step)
{
    // Work in cents so that 20.25 stays 20.25 and 36.90 becomes 37.
    const qint64 whole = qint64(std::floor(price));
    const qint64 fraction = cents(price) - whole * 100;
    const qint64 stepCents = cents(step);
    if (fraction <= 0 || stepCents <= 0)
        return double(cents(price)) / 100;
    const qint64 up = (fraction + stepCents - 1) / stepCents * stepCents;
    return double(whole * 100 + up) / 100;
}

double replacementAmount(double quantity, double unitPrice)
{
    return RoundPrice(vb::roundHalfAway(quantity * unitPrice, 2), 0.25);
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

double receiptTotal(const std::vector<ReceiptLine>& lines)
{
    double total = 0;
    for (const ReceiptLine& l : lines)
        total += l.amount;
    return total;
}

double newTotal(const ReplacementLines& lines)
{
    double total = 0;
    for (const ReplacementLine& l : lines)
        if (l.priced)
            total += l.amount;
    return total;
}

QString receiptTotalText(double total)
{
    return vb::format(total, QStringLiteral("#########.00"));
}

QString newTotalText(double total)
{
    return vb::format(total, QStringLiteral("##,###,##0.00"));
}

QString amountCellText(const ReplacementLine& line)
{
    if (!line.priced)
        return {};
    return line.repriced ? vb::format(line.amount, QStringLiteral("#######0.00")) : vb::cstr(line.amount);
}

std::vector<ReplacementRefusal> saveRefusals(const ReplacementLines& lines, bool receiptLookedUp, double receiptTotal)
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
    if (cents(receiptTotal) < cents(newTotal(lines)))
        refusals.push_back({QStringLiteral("Total amount must be equal or lesser to the amount of receipts listed on top."),
                            QStringLiteral("WARNING"), vb::vbCritical});
    return refusals;
}

} // namespace cashsales
