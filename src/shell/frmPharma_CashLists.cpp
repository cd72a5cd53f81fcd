// The popup commands of the cash lists: reprint an assessment printout and
// revoke an unpaid assessment; and the "CASH Patient" notice's click.
#include "shell/frmPharma.h"

#include "core/clsCashInfo.h"
#include "core/Globals.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/MsgBox.h"
#include "reports/AssessSlipReprint.h"

namespace shell {

void frmPharma::mnuReprintAssess_Click()
{
    const bool paid = parentKey().startsWith(QLatin1String("_4.1"));
    reports::ReprintAssessment(paid ? cell(7) : cell(0), paid ? cell(2) : cell(1));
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
    if (vb::askBeforeLosing(QStringLiteral("Are you sure to revoke this request?"), vb::vbQuestion | vb::vbYesNo,
                            QStringLiteral("Message"))
        == vb::vbYes)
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
