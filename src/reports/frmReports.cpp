#include "reports/frmReports.h"

#include "reports/ReportDialogRules.h"
#include "reports/frmView.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace reports {

frmReports::frmReports() : ReportRequestDialog(QStringLiteral("frmReports")) {}

void frmReports::buildControls(ui::FormWindow& window)
{
    auto* column = new QVBoxLayout(&window);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    auto* label = new QLabel(QStringLiteral("&Report Date"), &window);
    dpReportDate = addDatePicker(window, "dpReportDate");
    startAtToday({dpReportDate});
    label->setBuddy(dpReportDate);
    grid->addWidget(label, 0, 0);
    grid->addWidget(dpReportDate, 0, 1, 1, 2);

    shift_ = addShiftChoice(window, *grid, 1);
    chkShift = shift_.chkShift;
    Frame1 = shift_.Frame1;
    Label1 = shift_.Label1;
    cboShift = shift_.cboShift;
    chkShift->setEnabled(false); // the menus that offer per-shift reports enable it

    addCommandButtons(window, *column);
    makeReportDialog(window, dailyCaption(ReportType));
}

void frmReports::cmdGenerate_Click()
{
    const auto request = dailyRequest(ReportType, chkShift->isChecked());
    if (!request)
        return; // a type no report belongs to
    if (request->checksPerShift)
        chkShift->setChecked(true);
    frmView& view = ui::defaultForm<frmView>();
    const QDateTime picked = dpReportDate->value();
    view.ReportDate = request->dateThroughText ? QDateTime(picked.date(), QTime(0, 0)) : picked;
    if (request->writesShift)
        view.Shift = shift_.shift();
    view.WhatReport = qint16(request->code);
    view.Request(window());
}

} // namespace reports
