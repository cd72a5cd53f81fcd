#include "posting/ManualLine.h"

#include "platform/vb/Money.h"

#include <QStringList>

namespace posting {

void ManualLine::chargeQuantity(double q)
{
    quantity = q;
    amount = (chargedPrice() * q).cents();
    amountBeforeDiscount = amount;
    // A discount no longer in the amount is no longer the line's.
    discount = vb::Money();
    discounted = false;
}

bool isBlank(const ManualLine& l)
{
    return l.code.trimmed().isEmpty() && l.description.trimmed().isEmpty() && l.dosage.trimmed().isEmpty()
        && !l.quantity && !l.stock && !l.amount && l.remarks.trimmed().isEmpty() && !l.unitPrice && !l.regularPrice
        && l.overStockChoice.isEmpty() && !l.posted;
}

bool isComplete(const ManualLine& l)
{
    return !isBlank(l) && l.qty() > 0 && l.value() > vb::Money() && !l.dosage.trimmed().isEmpty()
        && !l.code.trimmed().isEmpty();
}

bool anyComplete(const ManualLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), isComplete);
}

vb::Money totalCharges(const ManualLines& lines)
{
    vb::Money total;
    for (const ManualLine& l : lines)
        total += l.value();
    return total;
}

bool hasZeroValueLine(const ManualLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const ManualLine& l) {
        return !l.code.isEmpty() && (l.qty() == 0 || l.value().isZero());
    });
}

bool hasUnpostedLine(const ManualLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const ManualLine& l) { return !l.code.isEmpty() && !l.posted; });
}

bool holdsCodeElsewhere(const ManualLines& lines, const QString& code, int except)
{
    const QString wanted = code.trimmed();
    for (int i = 0; i < lines.size(); ++i) {
        if (i != except && lines[i].code.trimmed() == wanted)
            return true;
    }
    return false;
}

QStringList itemCodes(const ManualLines& lines)
{
    QStringList codes;
    for (const ManualLine& l : lines)
        codes << l.code.trimmed();
    return codes;
}

} // namespace posting
