#include "assessment/DialysisRepricing.h"

namespace assessment {

void repriceForDialysis(AssessmentLines& lines, bool inPatientPrice)
{
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row) {
        AssessmentLine& line = lines[row];
        if (line.code.isEmpty())
            continue;
        const LineNumber price = LineNumber::cents((inPatientPrice ? line.inPatientPrice : line.outPatientPrice).money());
        line.unitPrice = price;
        line.basePrice = price;
        line.ownPrice = price;
        line.priceBeforeVat = {};
        line.regularPrice = {};
        // The cash price a card's discount is stored against follows too.
        line.cashPrice = price;
        line.amount = LineNumber::cents(price.money() * line.quantity.value());
        line.grossAmount = line.amount;
    }
}

} // namespace assessment
