#include "reports/frmReportFilter.h"

#include "core/Globals.h"
#include "reports/ReportDates.h"
#include "reports/ReportDialogParts.h"
#include "reports/frmItemLookup.h"
#include "reports/frmView.h"

#include <QGridLayout>
#include <QLabel>

namespace reports {

frmReportFilter::frmReportFilter() : ui::Form(QStringLiteral("frmReportFilter")) {}

void frmReportFilter::buildControls(ui::FormWindow& window)
{
    auto* grid = new QGridLayout(&window);
    auto* label = new QLabel(QStringLiteral("Item:"), &window);
    grid->addWidget(label, 0, 0);
    txtItemCode = new QLineEdit(&window);
    txtItemCode->setObjectName(QStringLiteral("txtItemCode"));
    label->setBuddy(txtItemCode);
    grid->addWidget(txtItemCode, 0, 1);
    auto* search = addButton(window, QStringLiteral("..."), "cmdItemSearch");
    grid->addWidget(search, 0, 2);
    txtItemName = new QLineEdit(&window);
    txtItemName->setObjectName(QStringLiteral("txtItemName"));
    txtItemName->setReadOnly(true);
    txtItemName->setMinimumWidth(300);
    grid->addWidget(txtItemName, 1, 1, 1, 4);
    dpStartDate = addDatePicker(window, "dpStartDate");
    dpEndDate = addDatePicker(window, "dpEndDate");
    addPeriodRow(window, *grid, 2, QStringLiteral("Date Range:"), dpStartDate, QStringLiteral("TO"), dpEndDate);
    const OkCancel buttons = addOkCancel(window, *grid, 3, 3);
    connect(search, &QPushButton::clicked, this, &frmReportFilter::cmdItemSearch_Click);
    connect(txtItemCode, &QLineEdit::returnPressed, this, &frmReportFilter::cmdItemSearch_Click);
    connect(buttons.ok, &QPushButton::clicked, this, &frmReportFilter::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmReportFilter::cmdCancel_Click);
    makeReportDialog(window, QStringLiteral("List of Corrected Items"));
}

void frmReportFilter::Form_Load()
{
    startAtNow({dpStartDate, dpEndDate});
}

void frmReportFilter::cmdItemSearch_Click()
{
    frmItemLookup& lookup = ui::defaultForm<frmItemLookup>();
    lookup.LocationCode = gLocationID;
    lookup.SearchString = txtItemCode->text();
    // Only what this look-up chooses counts, never a choice left from another.
    gLookupValue.clear();
    lookup.showModal(window());
    const QString chosen = gLookupValue.toString();
    if (chosen.isEmpty())
        return;
    txtItemCode->setText(chosen);
    txtItemName->setText(lookup.ItemName);
}

void frmReportFilter::cmdOK_Click()
{
    frmView& view = ui::defaultForm<frmView>();
    view.itemid = txtItemCode->text();
    // The whole of both days, whatever time of day the dialog opened at.
    view.StartDate = DayStart(dpStartDate->value().date());
    view.EndDate = DayEnd(dpEndDate->value().date());
    view.WhatReport = 95;
    view.Request(window());
}

} // namespace reports
