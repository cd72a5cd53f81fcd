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

vb::Money totalCharges(const ManualLines& lines)
{
    vb::Money total;
    for (const ManualLine& l : lines)
        total += l.value();
    return total;
}

QStringList zeroValueLines(const ManualLines& lines)
{
    QStringList zero;
    for (int i = 0; i < lines.size(); ++i) {
        const ManualLine& l = lines[i];
        if (l.code.isEmpty() || (l.qty() != 0 && !l.value().isZero()))
            continue;
        const QString line = QStringLiteral("Line %1 %2: ").arg(i + 1).arg(l.code.trimmed());
        if (l.qty() == 0)
            zero << line + QStringLiteral("no quantity");
        else if (l.discounted && l.discount > vb::Money())
            zero << line + QStringLiteral("0.00 once its discount of %1 is taken off").arg(l.discount.text(2));
        else
            zero << line + QStringLiteral("amount 0.00");
    }
    return zero;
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
