/*
 * Implements the list rules as functions that read only the lines passed to them. canSaveLine
 * builds on isBlank, and both canSave and closingLosesWork build on canSaveLine. The checks
 * against the listed snapshot compare lines by index. A line beyond the snapshot therefore never
 * counts as unchanged.
 */
#include "unitdose/UnitDoseRules.h"

#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/UnitPrice.h"

#include <algorithm>

namespace unitdose {

bool isBlank(const UnitDoseLine& line)
{
    // Only an Open line can be blank, so a by-passed, NotCharged or discontinued line never counts
    // as blank.
    return line.state == LineState::Open && vb::trim(line.code).isEmpty() && vb::trim(line.description).isEmpty()
        && vb::trim(line.dosage).isEmpty() && !line.requested && vb::trim(line.quantityText).isEmpty()
        && vb::trim(line.amountText).isEmpty() && vb::trim(line.remarks).isEmpty()
        && vb::trim(line.requestNumber).isEmpty() && line.stock == 0 && line.unitPrice == 0;
}

bool canSaveLine(const UnitDoseLine& line)
{
    // A discontinued line is saved whatever its cells hold, because saving it closes its order.
    if (line.state == LineState::Discontinued)
        return true;
    // The isOpen() check keeps by-passed and NotCharged lines out of the save.
    return line.isOpen() && !isBlank(line) && line.quantity > 0 && !vb::trim(line.dosage).isEmpty()
        && !vb::trim(line.code).isEmpty();
}

bool canSave(const UnitDoseLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), canSaveLine);
}

bool closingLosesWork(const UnitDoseLines& lines, const UnitDoseLines& listed)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const UnitDoseLine& line = lines[i];
        if (!canSaveLine(line) || line.posted)
            continue;
        // Issued today and untouched: leaving it loses nothing.
        if (line.isOpen() && line.issuedToday && i < listed.size() && line == listed[i])
            continue;
        return true;
    }
    return false;
}

bool listingAgainLosesWork(const UnitDoseLines& lines, const UnitDoseLines& listed)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].posted && (i >= listed.size() || lines[i] != listed[i]))
            return true;
    return false;
}

bool allByPassed(const UnitDoseLines& lines)
{
    // The empty check is needed because std::all_of alone is true for an empty range.
    return !lines.empty() && std::all_of(lines.begin(), lines.end(), [](const UnitDoseLine& l) {
        return l.state == LineState::NotCharged || l.state == LineState::ByPassed;
    });
}

QString totalCharges(const UnitDoseLines& lines)
{
    double total = 0;
    for (const UnitDoseLine& l : lines) {
        // By-passed and discontinued lines show fillers worth nothing.
        if (l.isOpen())
            total += l.amount;
    }
    return vb::amountText(total);
}

int firstIncompleteLine(const UnitDoseLines& lines)
{
    // Returns 1 so that the single blank row the grid shows is reported as incomplete.
    if (lines.empty())
        return 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const UnitDoseLine& l = lines[i];
        // The result is 1-based: if only the third line has a quantity of 0, this returns 3.
        if (l.isOpen() && (l.quantity == 0 || l.amount == 0 || l.dosage.isEmpty()))
            return int(i) + 1;
    }
    return 0;
}

double amountOf(const UnitDoseLine& line, double quantity)
{
    // No rounding is done here; a unit price of 2.5 and a quantity of 4 give 10.
    return line.unitPrice * quantity;
}

double unitDosePrice(const hospital::DrugItem& item)
{
    return item.Invent.SellingPriceIn;
}

bool isOnAnotherLine(const UnitDoseLines& lines, int index, const QString& code)
{
    const QString wanted = vb::trim(code);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line at index is skipped so that its own code does not count. Codes are compared
        // trimmed but case-sensitive.
        if (int(i) != index && vb::trim(lines[i].code) == wanted)
            return true;
    }
    return false;
}

} // namespace unitdose
