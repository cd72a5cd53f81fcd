// What watches over the main window besides its own controls: the indicator
// strip with its polls and characters, the idle lock, and the shift every
// posting is stamped with. Built in the constructor, since start-up loads
// the window right after building it.
#include "shell/frmPharma.h"

#include "core/Globals.h"
#include "homemeds/frmListPharmaCommunication.h"
#include "homemeds/frmRequestQELT.h"
#include "platform/ui/Form.h"
#include "platform/ui/Widgets.h"
#include "session/frmShift.h"
#include "session/IdleLock.h"
#include "session/PostingShift.h"
#include "shell/DischargeNotices.h"
#include "shell/PendingWorkPolling.h"
#include "shell/ReportMenuCommands.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidgetItem>

namespace shell {

void frmPharma::buildWatchers()
{
    polling_ = new shell::PendingWorkPolling(this);
    // The strip gets a toolbar row of its own under the buttons: beside them
    // it would not fit and the toolbar would fold it away out of sight.
    addToolBarBreak(Qt::TopToolBarArea);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbrIndicators"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, bar);
    bar->addWidget(polling_->strip());
    // The cash label opens the cash lists (its click is the window's).
    if (QWidget* cashPatient = indicator(QStringLiteral("lblCashPatient")))
        cashPatient->installEventFilter(this);

    shell::PendingWorkPolling::Actions& actions = polling_->actions();
    actions.inPatient = [this] { runCommand([this] { CheckPending(1); }); };
    actions.outPatient = [this] { runCommand([this] { CheckPending(2); }); };
    actions.erPatient = [this] { runCommand([this] { CheckPending(3); }); };
    actions.packageRequests = [this] {
        runCommand([this] { showWorkForm(ui::defaultForm<homemeds::frmRequestQELT>()); });
    };
    actions.wardCommunication = [this] {
        runCommand([this] { showWorkForm(ui::defaultForm<homemeds::frmListPharmaCommunication>()); });
    };
    actions.postReturnsBranch = [this](const QString& key) {
        runCommand([this, key] { openPostReturnsBranch(key); });
    };
    // The notices and the stock alerts open windows of their own: the main
    // window activates again after them, as after any command.
    actions.dischargeNotices = [this] { runCommand([this] { OpenDischargeNotices(polling_, this); }); };
    actions.stockReport = [this](int report) { runCommand([this, report] { RequestViewerReport(report, this); }); };
    connect(this, &frmPharma::nodeSelected, polling_, [this] { polling_->onNodeSelected(); });

    lock_ = new session::IdleLock(this);
    lock_->userChanged = [this] { showUserAndShift(); };
    lock_->screenClosed = [this] { Form_Activate(); };

    // Postings record the shift chosen in the shift dialog.
    session::setShiftSource([] { return ui::defaultForm<session::frmShift>().Shift; });
}

void frmPharma::openPostReturnsBranch(const QString& key)
{
    QTreeWidgetItem* returns = treCategory->node(QStringLiteral("_7"));
    QTreeWidgetItem* branch = treCategory->node(key);
    const QString first = key + QStringLiteral(".1");
    QTreeWidgetItem* node = treCategory->node(first);
    if (!returns || !branch || !node)
        return;
    returns->setExpanded(true);
    branch->setExpanded(true);
    selectingFromCode_ = true;
    treCategory->setCurrentItem(node);
    selectingFromCode_ = false;
    treCategory->setFocus();
    NodeClick(first);
}

void frmPharma::showUserAndShift()
{
    panel(1)->setText(QLatin1Char(' ') + gEmployeeName);
    const QString caption = session::ShiftCaption(ui::defaultForm<session::frmShift>().Shift);
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

} // namespace shell
