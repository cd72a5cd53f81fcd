// The popup commands of the cash lists: reprint an assessment printout and
// revoke an unpaid assessment; and the "CASH Patient" notice's click.
#include "shell/frmPharma.h"

#include "core/clsCashInfo.h"
#include "core/Globals.h"
#include "shell/ShellQueries.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportLaunch.h"

namespace shell {

void frmPharma::mnuReprintAssess_Click()
{
    int step = 0;
    try {
        const bool paid = parentKey().startsWith(QLatin1String("_4.1"));
        const QString refNum = paid ? cell(7) : cell(0);
        const QString name = paid ? cell(2) : cell(1);
        const QVector<queries::AssessmentReprintLine> lines = queries::assessmentReprintLines(refNum);
        if (lines.isEmpty()) {
            // Nothing to print: an empty slip would carry another
            // assessment's doctor.
            vb::MsgBox(QStringLiteral("No items were found for assessment ") + refNum + QLatin1Char('.'),
                       vb::vbInformation, QStringLiteral("Message"));
            return;
        }
        const QString userId = lines.first().userId;
        reprintDoctor_ = lines.first().doctor;
        queries::writeAssessmentPrintJob(userId, refNum, lines, step);
        step = 5;
        PrintAssessSlip(name, userId, refNum);
        step = 6;
    } catch (const vb::AppError& e) {
        vb::MsgBox(e.description() + QString::number(step));
    }
}

void frmPharma::PrintAssessSlip(const QString& name, const QString& userId, const QString& refNum)
{
    const QVector<report::NamedValue> values{
        {QStringLiteral("NAME"), name.trimmed()},
        {QStringLiteral("ADMNUM"), QStringLiteral("CASH")},
        {QStringLiteral("HOSPNUM"), QString()},
        {QStringLiteral("ROOM"), QString()},
        {QStringLiteral("ISSUEDBY"), QString()},
        {QStringLiteral("TRANSTYPE"), QString()},
        {QStringLiteral("ENCODER"), gEmployeeName},
        {QStringLiteral("INPUTUSERID"), userId},
        {QStringLiteral("REFNUM"), refNum},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("DOCTOR"), reprintDoctor_},
        {QStringLiteral("POSITION"), gEmployeePosition},
    };
    reports::PrintReportByName(QStringLiteral("AssessSlip.rpt"), values, 1);
}

void frmPharma::mnuRevokeAssess_Click()
{
    RevokeAssessment(cell(0));
}

void frmPharma::RevokeAssessment(const QString& StrREfnum)
{
    if (StrREfnum.isEmpty())
        return;
    // Column 0 is an assessment number only on an unpaid list; elsewhere it
    // is a hospital number and nothing may be revoked by it.
    if (listKind_ != ListKind::Unpaid)
        return;
    if (vb::MsgBox(QStringLiteral("Are you sure to revoke this request?"), vb::vbQuestion | vb::vbYesNo,
                   QStringLiteral("Message")) == vb::vbYes)
        core::gCashInfo().Revoke_Assessment(StrREfnum);
    ClickTreeView();
}

void frmPharma::lblCashPatient_Click()
{
    // The Cash branch by its key: its place among the nodes differs by site.
    QTreeWidgetItem* cash = treCategory->node(QStringLiteral("_4"));
    if (!cash || cash->childCount() == 0)
        return;
    cash->setExpanded(true);
    selectingFromCode_ = true;
    treCategory->setCurrentItem(cash->child(0));
    selectingFromCode_ = false;
    treCategory->setFocus();
    NodeClick(QStringLiteral("_4"));
}

} // namespace shell
