#include "returns/WardReturnLoading.h"

#include "core/Components.h"
#include "hospital/components/clsIssuedMedicines.h"

namespace returns {

WardReturnLines loadWardReturn(const WardMemoKey& ward)
{
    WardReturnLines lines = wardReturnLines(ward.hospNum, ward.idNum, ward.memo);
    readSlipLines(lines, ward.idNum);
    return lines;
}

void readSlipLines(WardReturnLines& lines, const QString& idNum)
{
    // What each line's slip holds of its item, read for all lines at once;
    // the unit amount each slip charged is the hospital's procedure's, asked
    // only of a slip line that charged this patient.
    QList<QPair<QString, QString>> slipItems;
    for (const WardReturnLine& line : lines)
        slipItems.append({line.chargeSlip, line.itemId});
    const auto slipLines = gIssuedMedicines->Returnables(idNum, slipItems);
    for (WardReturnLine& line : lines) {
        const hospital::clsIssuedMedicines::SlipItemLeft slipLine =
            slipLines.value(hospital::clsIssuedMedicines::slipItemKey(line.chargeSlip, line.itemId));
        line.unitAmount = slipLine.charged ? unitAmountOfSlip(line.chargeSlip, line.itemId) : 0;
        creditWardLine(line, slipLine.left);
    }
}

} // namespace returns
