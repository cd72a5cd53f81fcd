#include "reports/frmReportViewer.h"

#include "platform/report/ReportViewer.h"
#include "reports/ReportLaunch.h"

#include <QVBoxLayout>

namespace reports {

void frmReportViewer::buildControls(ui::FormWindow& window)
{
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    viewer_ = new report::ReportViewer(&window);
    viewer_->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(viewer_);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void frmReportViewer::Form_Load()
{
    window()->setWindowTitle(Caption);
    if (!gReport) return;
    viewer_->setDocument(reports::PrepareDocument(*gReport));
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
