#include "reports/frmDispReport.h"

#include "core/Components.h"
#include "dialogs/KeyFilters.h"
#include "hospital/components/Dispensers.h"
#include "reports/ReportDialogQueries.h"
#include "reports/frmView.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace reports {

frmDispReport::frmDispReport() : ReportRequestDialog(QStringLiteral("frmDispReport")) {}

void frmDispReport::buildControls(ui::FormWindow& window)
{
    auto* column = new QVBoxLayout(&window);

    auto* frame = new QGroupBox(QStringLiteral("Enter Dispenser Code and Report Date"), &window);
    auto* grid = new QGridLayout(frame);
    txtIssued = addCodeBox(*frame, "txtIssued");
    cmdSearch = addSearchButton(*frame, "cmdSearch");
    lblIssued = new QLabel(frame);
    lblIssued->setObjectName(QStringLiteral("lblIssued"));
    lblIssued->setFrameShape(QFrame::Box);
    lblIssued->setAutoFillBackground(true);
    QPalette white = lblIssued->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    lblIssued->setPalette(white);
    lblIssued->setMinimumWidth(260);
    dpReportDate = addDatePicker(*frame, "dpReportDate");
    lblTo = new QLabel(QStringLiteral("to"), frame);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    dpEndDate = addDatePicker(*frame, "dpEndDate");
    lblTo->hide();
    dpEndDate->hide();
    startAtToday({dpReportDate, dpEndDate});
    grid->addWidget(txtIssued, 0, 0);
    grid->addWidget(cmdSearch, 0, 1);
    grid->addWidget(lblIssued, 0, 2, 1, 3);
    grid->addWidget(dpReportDate, 1, 0, 1, 2);
    grid->addWidget(lblTo, 1, 2);
    grid->addWidget(dpEndDate, 1, 3);
    column->addWidget(frame);

    chkShift = new QCheckBox(QStringLiteral("Shift"), &window);
    chkShift->setObjectName(QStringLiteral("chkShift"));
    fraShift = new QGroupBox(&window);
    fraShift->setObjectName(QStringLiteral("fraShift"));
    fraShift->setEnabled(false);
    auto* shifts = new QHBoxLayout(fraShift);
    optFirst = new QRadioButton(QStringLiteral("7 am - 3 pm"), fraShift);
    optFirst->setObjectName(QStringLiteral("optFirst"));
    optSecond = new QRadioButton(QStringLiteral("3 pm - 11 pm"), fraShift);
    optSecond->setObjectName(QStringLiteral("optSecond"));
    optThird = new QRadioButton(QStringLiteral("11 pm - 7 am"), fraShift);
    optThird->setObjectName(QStringLiteral("optThird"));
    for (QRadioButton* o : {optFirst.data(), optSecond.data(), optThird.data()})
        shifts->addWidget(o);
    column->addWidget(chkShift);
    column->addWidget(fraShift);

    auto* kinds = new QHBoxLayout;
    auto* kindGroup = new QButtonGroup(&window);
    kinds->addWidget(optDaily.add(0, new QRadioButton(QStringLiteral("Daily"), &window)));
    kinds->addWidget(optDaily.add(1, new QRadioButton(QStringLiteral("Range (Distribution)"), &window)));
    kindGroup->addButton(optDaily[0], 0);
    kindGroup->addButton(optDaily[1], 1);
    optDaily[0]->setChecked(true);
    kinds->addStretch();
    column->addLayout(kinds);

    addCommandButtons(window, *column);

    connect(cmdSearch, &QPushButton::clicked, this, &frmDispReport::cmdSearch_Click);
    connect(chkShift, &QCheckBox::toggled, this, &frmDispReport::chkShift_Click);
    connect(kindGroup, &QButtonGroup::idClicked, this, &frmDispReport::optDaily_Click);
    connect(txtIssued, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSearch->setEnabled(!text.isEmpty()); });
    dialogs::onEnter(txtIssued, [this] { cmdSearch_Click(); });
    window.setCancelButton(cmdClose); // Esc anywhere closes the dialog
    makeReportDialog(window, QStringLiteral("Dispenser Report"));
}

void frmDispReport::Form_Load()
{
    LoadShift();
}

void frmDispReport::LoadShift()
{
    // Without a row the options keep their own captions.
    const auto captions = ShiftCaptions();
    if (!captions)
        return;
    optFirst->setText((*captions)[0]);
    optSecond->setText((*captions)[1]);
    optThird->setText((*captions)[2]);
}

void frmDispReport::ClearShift()
{
    // Exclusive options cannot all be cleared one by one.
    for (QRadioButton* o : {optFirst.data(), optSecond.data(), optThird.data()})
        o->setAutoExclusive(false);
    for (QRadioButton* o : {optFirst.data(), optSecond.data(), optThird.data()}) {
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void frmDispReport::chkShift_Click()
{
    fraShift->setEnabled(chkShift->isChecked());
    if (chkShift->isChecked())
        optFirst->setChecked(true);
    else
        ClearShift();
}

void frmDispReport::optDaily_Click(int index)
{
    const bool range = index == 1;
    dpEndDate->setVisible(range);
    lblTo->setVisible(range);
}

void frmDispReport::cmdSearch_Click()
{
    const QString code = txtIssued->text().trimmed();
    if (gDispensers && gDispensers->search(code)) {
        lblIssued->setText(gDispensers->DispenserName());
    } else {
        // A dispenser the list does not give, or a cancelled list, ends the search.
        const QString picked = gDispenserList && gDispensers ? gDispenserList->ShowList(code).trimmed() : QString();
        if (picked.isEmpty() || !gDispensers->search(picked))
            return;
        txtIssued->setText(QLatin1Char(' ') + gDispensers->Code());
        lblIssued->setText(QLatin1Char(' ') + gDispensers->DispenserName());
    }
    cmdGenerate->setFocus();
}

QString frmDispReport::shift() const
{
    if (optFirst->isChecked())
        return QStringLiteral("1");
    if (optSecond->isChecked())
        return QStringLiteral("2");
    if (optThird->isChecked())
        return QStringLiteral("3");
    return QString();
}

void frmDispReport::cmdGenerate_Click()
{
    frmView& view = ui::defaultForm<frmView>();
    view.DispenserCode = txtIssued->text().trimmed();
    int code = 11;
    if (optDaily[0]->isChecked()) {
        view.ReportDate = dpReportDate->value();
    } else {
        // The range goes to the report as "MM/dd/yyyy", whatever the desktop's
        // regional settings, so the month is never read as the day.
        RequestDays(view, *dpReportDate, *dpEndDate);
        code = 20;
    }
    view.Shift = shift();
    view.WhatReport = qint16(code);
    view.Request(window());
}

} // namespace reports
