#include "unitdose/UnitDoseLine.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

namespace unitdose {

QString UnitDoseLine::shownDosage() const
{
    switch (state) {
    case LineState::NotCharged:
        return kNotCharged;
    case LineState::ByPassed:
        return kByPassed;
    case LineState::Discontinued:
        return kDiscontinued;
    case LineState::Open:
        break;
    }
    return dosage;
}

QString UnitDoseLine::shownRemarks() const
{
    switch (state) {
    case LineState::ByPassed:
        return kByPassed;
    case LineState::Discontinued:
        return kDiscontinuedRemark;
    case LineState::NotCharged:
    case LineState::Open:
        break;
    }
    return remarks;
}

void setQuantity(UnitDoseLine& line, const QString& text)
{
    line.quantityText = text;
    line.quantity = vb::val(text);
}

void setAmount(UnitDoseLine& line, double amount, const QString& pattern)
{
    line.amountText = vb::format(amount, pattern);
    // The number the text shows, so that what is totalled and posted is
    // what the pharmacist saw.
    line.amount = vb::val(line.amountText);
}

void byPass(UnitDoseLine& line)
{
    line.state = LineState::ByPassed;
}

void discontinue(UnitDoseLine& line)
{
    line.state = LineState::Discontinued;
}

} // namespace unitdose
