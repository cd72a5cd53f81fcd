#include "reports/frmReportDateRange.h"

#include "reports/ReportDialogDates.h"
#include "reports/frmView.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace reports {

frmReportDateRange::frmReportDateRange() : ui::Form(QStringLiteral("frmReportDateRange")) {}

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
    window.setWindowTitle(QStringLiteral("Date Range"));
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(&window);
    chkSummary = new QCheckBox(QStringLiteral("Summary"), &window);
    chkSummary->setObjectName(QStringLiteral("chkSummary"));
    chkSummary->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(chkSummary, 0, 1);
    auto addDate = [&](int row, const QString& caption, const QString& name) {
        auto* label = new QLabel(caption, &window);
        auto* picker = new ui::DatePicker(&window);
        picker->setObjectName(name);
        label->setBuddy(picker);
        grid->addWidget(label, row, 0);
        grid->addWidget(picker, row, 1);
        return picker;
    };
    dpStartDate = addDate(1, QStringLiteral("&Starting Date"), QStringLiteral("dpStartDate"));
    dpEndDate = addDate(2, QStringLiteral("&Ending Date"), QStringLiteral("dpEndDate"));
    auto* generate = new QPushButton(QStringLiteral("&Generate Report"), &window);
    generate->setObjectName(QStringLiteral("cmdGenerate"));
    auto* close = new QPushButton(QStringLiteral("&Close"), &window);
    close->setObjectName(QStringLiteral("cmdClose"));
    grid->addWidget(generate, 3, 0);
    grid->addWidget(close, 3, 1);
    window.setCancelButton(close);
    connect(generate, &QPushButton::clicked, this, &frmReportDateRange::cmdGenerate_Click);
    connect(close, &QPushButton::clicked, this, &frmReportDateRange::cmdClose_Click);
}

void frmReportDateRange::Form_Load()
{
    const QDateTime now = DialogNow();
    dpStartDate->setValue(now);
    dpEndDate->setValue(now);
}

void frmReportDateRange::cmdGenerate_Click()
{
    const int code = ReportCodeFor(ReportType, chkSummary->isChecked());
    if (code == 0)
        return;
    frmView& view = ui::defaultForm<frmView>();
    view.StartDate = MonthDayYear(dpStartDate->value().date());
    view.EndDate = MonthDayYear(dpEndDate->value().date());
    view.WhatReport = qint16(code);
    view.Request(window());
}

} // namespace reports
