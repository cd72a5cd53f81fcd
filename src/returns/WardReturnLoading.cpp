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

namespace {

// What each line's slip holds of its item, read for all lines at once.
QHash<QString, hospital::clsIssuedMedicines::SlipItemLeft> slipsOf(const WardReturnLines& lines,
                                                                    const QString& idNum)
{
    QList<QPair<QString, QString>> slipItems;
    for (const WardReturnLine& line : lines)
        if (!line.itemId.isEmpty())
            slipItems.append({line.chargeSlip, line.itemId});
    return gIssuedMedicines->Returnables(idNum, slipItems);
}

hospital::clsIssuedMedicines::SlipItemLeft slipOf(
    const QHash<QString, hospital::clsIssuedMedicines::SlipItemLeft>& slips, const WardReturnLine& line)
{
    return slips.value(hospital::clsIssuedMedicines::slipItemKey(line.chargeSlip, line.itemId));
}

} // namespace

void readSlipLines(WardReturnLines& lines, const QString& idNum)
{
    // The unit amount each slip charged is the hospital's procedure's, asked
    // only of a slip line that charged this patient.
    const auto slips = slipsOf(lines, idNum);
    for (WardReturnLine& line : lines) {
        const hospital::clsIssuedMedicines::SlipItemLeft slipLine = slipOf(slips, line);
        line.unitAmount = slipLine.charged ? unitAmountOfSlip(line.chargeSlip, line.itemId) : 0;
        creditWardLine(line, slipLine.left);
    }
}

void creditFromSlips(WardReturnLines& lines, const QString& idNum)
{
    const auto slips = slipsOf(lines, idNum);
    for (WardReturnLine& line : lines)
        if (!line.itemId.isEmpty())
            creditWardLine(line, slipOf(slips, line).left);
}

} // namespace returns
