#include "reports/frmReportDateRange.h"

#include "reports/frmView.h"

#include <QGridLayout>
#include <QLabel>

namespace reports {

frmReportDateRange::frmReportDateRange() : ReportRequestDialog(QStringLiteral("frmReportDateRange")) {}

int frmReportDateRange::ReportCodeFor(int reportType, bool summary)
{
    switch (reportType) {
    case 1: return summary ? 55 : 54;
    case 2: return summary ? 52 : 53;
    case 3: return summary ? 51 : 50;
    case 4: return 62;
    case 5: return 63;
    case 6: return 77;
    default: return 0;
    }
}

void frmReportDateRange::buildControls(ui::FormWindow& window)
{
    auto* grid = new QGridLayout(&window);
    chkSummary = new QCheckBox(QStringLiteral("Summary"), &window);
    chkSummary->setObjectName(QStringLiteral("chkSummary"));
    chkSummary->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(chkSummary, 0, 1);
    dpStartDate = addDatePicker(window, "dpStartDate");
    dpEndDate = addDatePicker(window, "dpEndDate");
    int row = addStartEndRows(window, *grid, 1, dpStartDate, dpEndDate);
    makeCommandButtons(window);
    grid->addWidget(cmdGenerate, row, 0);
    grid->addWidget(cmdClose, row, 1);
    window.setCancelButton(cmdClose);
    makeReportDialog(window, QStringLiteral("Date Range"));
}

void frmReportDateRange::Form_Load()
{
    startAtNow({dpStartDate, dpEndDate});
    // The work starts at the first date, also where the Summary box shows above it.
    dpStartDate->setFocus();
}

void frmReportDateRange::cmdGenerate_Click()
{
    const int code = ReportCodeFor(ReportType, chkSummary->isChecked());
    if (code == 0)
        return;
    frmView& view = ui::defaultForm<frmView>();
    RequestDays(view, *dpStartDate, *dpEndDate);
    view.WhatReport = qint16(code);
    view.Request(window());
}

} // namespace reports
