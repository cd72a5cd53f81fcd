#include "assessment/SurchargeSaving.h"

#include "assessment/AssessmentSaving.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/vb/NumberFormat.h"
#include "reports/ReportLaunch.h"

namespace assessment {

vb::Money surchargeAmount(vb::Money itemsPrice, double percent)
{
    return itemsPrice.percent(percent).units();
}

QString saveSurcharge(vb::Money itemsPrice, double percent, vb::Money amount, const QString& userId)
{
    db::Connection& connection = core::SQLConnection();
    db::TransactionScope save(connection);
    const QString refNum = takeAssessmentNumber(QStringLiteral("SU"));
    connection.execute(QStringLiteral("exec inventory..sp_Pharma_SaveSurcharge ?, ?, ?, ?, ?"),
                       {refNum, itemsPrice.toString(), vb::cstr(percent), amount.toString(), userId});
    save.commit();
    return refNum;
}

void printSurchargeSlip(const QString& refNum, const QString& reprintText)
{
    reports::SlipTables tables;
    tables.database = QStringLiteral("Billing");
    reports::PrintReportByName(QStringLiteral("surchargeSlip.rpt"),
                               {{QStringLiteral("ENCODER"), gEmployeeName},
                                {QStringLiteral("REFNUM"), refNum},
                                {QStringLiteral("REPRINT"), reprintText}},
                               1, tables);
}

db::Recordset searchSurcharges(SurchargeState state, const QString& search)
{
    const QString tag = state == SurchargeState::Paid ? QStringLiteral("1")
        : state == SurchargeState::Revoked            ? QStringLiteral("R")
                                                      : QString();
    return core::SQLConnection().execute(QStringLiteral("inventory..sp_Pharma_SearchSurcharge ?, ?"),
                                         {tag, search.trimmed()});
}

core::RevokeOutcome revokeSurcharge(const QString& refNum)
{
    // The statement revokes whatever the number holds: a surcharge paid
    // since the list was read is not sent to it.
    return core::revokeCashDocument(refNum, QStringLiteral("surcharge"), false, [&refNum] {
        core::SQLConnection().execute(
            QStringLiteral("Update billing..tbcashassessment set recordstatus = 'R' where refnum = ? "), {refNum});
    });
}

} // namespace assessment
