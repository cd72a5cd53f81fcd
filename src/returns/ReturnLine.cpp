/*
 * Reads each number of a return line back from the text the grid shows, through vb::val, and maps
 * the ReturnOrAdjustment code onto the document kind.
 */
#include "returns/ReturnLine.h"

#include "platform/vb/Conversions.h"

namespace returns {

double ReturnLine::issued() const
{
    return vb::val(issuedText);
}

double ReturnLine::quantity() const
{
    return vb::val(quantityText);
}

double ReturnLine::amount() const
{
    return vb::val(amountText);
}

double ReturnLine::unitAmount() const
{
    return vb::val(unitAmountText);
}

ReturnDocument documentOf(int returnOrAdjustment)
{
    return returnOrAdjustment == 1 ? ReturnDocument::CreditMemo : ReturnDocument::AdjustmentSlip;
}

} // namespace returns
