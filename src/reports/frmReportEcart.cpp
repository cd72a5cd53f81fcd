#include "reports/frmReportEcart.h"

#include "reports/frmView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace reports {

namespace {
const char* const kPatientTypes[] = {"ALL", "IPD", "OPD"};
} // namespace

frmReportEcart::frmReportEcart() : ReportRequestDialog(QStringLiteral("frmReportEcart")) {}

void frmReportEcart::buildControls(ui::FormWindow& window)
{
    auto* grid = new QGridLayout(&window);
    dpStartDate = addDatePicker(window, "dpStartDate");
    dpEndDate = addDatePicker(window, "dpEndDate");
    grid->addWidget(new QLabel(QStringLiteral("Start Date :"), &window), 0, 0);
    grid->addWidget(dpStartDate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("End Date :"), &window), 1, 0);
    grid->addWidget(dpEndDate, 1, 1);
    auto* types = new QGroupBox(&window);
    auto* row = new QHBoxLayout(types);
    for (int i = 0; i < 3; ++i)
        row->addWidget(optPType.add(i, new QRadioButton(QString::fromLatin1(kPatientTypes[i]), types)));
    grid->addWidget(types, 2, 0, 1, 2);
    makeCommandButtons(window);
    grid->addWidget(cmdGenerate, 3, 0);
    grid->addWidget(cmdClose, 3, 1);
    makeReportDialog(window, QStringLiteral("E-Cart Income Report"), false);
}

void frmReportEcart::Form_Load()
{
    startAtNow({dpStartDate, dpEndDate});
    optPType[0]->setChecked(true);
}

void frmReportEcart::cmdGenerate_Click()
{
    QString patientType = QString::fromLatin1(kPatientTypes[0]);
    for (int i = 0; i < 3; ++i)
        if (optPType[i]->isChecked()) patientType = QString::fromLatin1(kPatientTypes[i]);
    frmView& view = ui::defaultForm<frmView>();
    RequestDays(view, *dpStartDate, *dpEndDate);
    view.WhatReport = 80;
    view.PatientType = patientType;
    view.Request(window());
}

} // namespace reports
