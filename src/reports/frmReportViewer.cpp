#include "reports/frmReportViewer.h"

#include "platform/report/ReportViewer.h"
#include "reports/ReportLaunch.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

void frmReportViewer::buildControls(ui::FormWindow& window)
{
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    viewer_ = new report::ReportViewer(&window);
    viewer_->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(viewer_);
    // The viewer's toolbar prints and exports; its Close (and Esc) closes.
    viewer_->setCloseButtonVisible(true);
    window.setCancelButton(viewer_->closeButton());
    connect(viewer_, &report::ReportViewer::closeRequested, this, [this] { unload(); });
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void frmReportViewer::Form_Load()
{
    window()->setWindowTitle(Caption);
    if (!gReport) return;
    // Cancelled, the load fails quietly (ShowReport says nothing of it).
    viewer_->setDocument(reports::PrepareWithProgress(*gReport));
    viewer_->setGroupTreeVisible(ShowGroupTree);
    viewer_->setPageWidthZoom();
    if (DirectPrint) viewer_->printReport();
}

void frmReportViewer::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    gReport.reset();
}

} // namespace reports
