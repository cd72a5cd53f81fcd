#include "homemeds/HomeMedicineRules.h"

#include "platform/vb/NumberFormat.h"

namespace homemeds {

std::optional<QString> refillQuestion(double leftForRefill, double toIssue)
{
    if (!(leftForRefill < toIssue))
        return std::nullopt;
    return QStringLiteral("Quantity of item to be dispensed is more than the number of item left for refill. "
                          "Patient  has ") +
           vb::cstr(leftForRefill) + QStringLiteral(" item/s left for refill. DO YOU WANT TO CONTINUE?");
}

PassSlip slipOfPass(int pass, const std::optional<QString>& homeMedicineNumber)
{
    if (pass == 0 && homeMedicineNumber && !homeMedicineNumber->trimmed().isEmpty())
        return {SlipSource::HomeMedicineRow, homeMedicineNumber->trimmed()};
    return {SlipSource::Counter, {}};
}

RequestMark requestMark(const QString& postedItem, const QString& requestedItem, double issued, double requested)
{
    const QString asked = requestedItem.trimmed();
    return {asked.isEmpty() ? postedItem.trimmed() : asked, issued >= requested};
}

} // namespace homemeds
