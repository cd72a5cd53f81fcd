#include "cashsales/CreditAdvicePrint.h"

#include "cashsales/CashSaleQueries.h"

#include "core/Globals.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportLaunch.h"

namespace cashsales {

void PrintCreditAdviceSlip(const QString& orNumber, const QString& adviceNumber)
{
    const QVector<report::NamedValue> values{
        {QStringLiteral("@ORNUMBER"), orNumber},
        {QStringLiteral("@ADVISENO"), adviceNumber},
        {QStringLiteral("HOSPNAME"), gHospitalName},
    };
    reports::PrintReportByName(QStringLiteral("CashCM_Slip.rpt"), values, 1);
}

bool ReprintCreditAdvice(const QString& orNumber, const QString& adviceNumber)
{
    if (!isSaveInStockcard(orNumber, adviceNumber)) {
        vb::MsgBox(QStringLiteral("Not successfully saved. pls check the encoded data."),
                   vb::vbCritical | vb::vbInformation, QStringLiteral("Message"));
        return false;
    }
    PrintCreditAdviceSlip(orNumber, adviceNumber);
    return true;
}

} // namespace cashsales
