#include "reports/frmLocDateRange.h"

#include "core/Globals.h"
#include "platform/ui/Controls.h"
#include "reports/ReportDialogQueries.h"
#include "reports/frmView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace reports {

namespace {
// List entries carry their id in the last 100 characters.
constexpr int kIdWidth = 100;

// A list whose entries are a name, 100 blanks and an id, in which the user
// may also type an id: an entry chosen shows from its name on.
ui::DataCombo* newIdList(QWidget* parent, const char* name)
{
    auto* list = new ui::DataCombo(parent);
    list->setObjectName(QString::fromLatin1(name));
    ui::makeTypable(*list);
    list->setMinimumContentsLength(30);
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list] { list->lineEdit()->setCursorPosition(0); });
    return list;
}
} // namespace

frmLocDateRange::frmLocDateRange() : ui::Form(QStringLiteral("frmLocDateRange")) {}

void frmLocDateRange::buildControls(ui::FormWindow& window)
{
    auto* grid = new QGridLayout(&window);

    FrameLoc = new QGroupBox(&window);
    FrameLoc->setObjectName(QStringLiteral("FrameLoc"));
    auto* locRow = new QHBoxLayout(FrameLoc);
    auto* locLabel = new QLabel(QStringLiteral("&Location:"), FrameLoc);
    locLabel->setObjectName(QStringLiteral("Label1"));
    cbLocation = newIdList(FrameLoc, "cbLocation");
    locLabel->setBuddy(cbLocation);
    locRow->addWidget(locLabel);
    locRow->addWidget(cbLocation, 1);
    grid->addWidget(FrameLoc, 0, 0, 1, 4);

    chkClassification = new QCheckBox(QStringLiteral("&Filter by Classification"), &window);
    chkClassification->setObjectName(QStringLiteral("chkClassification"));
    chkClassification->hide();
    grid->addWidget(chkClassification, 1, 0, 1, 4);
    frameClassification = new QGroupBox(&window);
    frameClassification->setObjectName(QStringLiteral("frameClassification"));
    auto* classRow = new QHBoxLayout(frameClassification);
    auto* classLabel = new QLabel(QStringLiteral("&Classification:"), frameClassification);
    classRow->addWidget(classLabel);
    cbClassification = newIdList(frameClassification, "cbClassification");
    classLabel->setBuddy(cbClassification);
    classRow->addWidget(cbClassification, 1);
    frameClassification->hide();
    grid->addWidget(frameClassification, 2, 0, 1, 4);

    dpStartdate = addDatePicker(window, "dpStartdate");
    dpEndDate = addDatePicker(window, "dpEndDate");
    addPeriodRow(window, *grid, 3, QStringLiteral("&Date Range:"), dpStartdate, QStringLiteral("&to"), dpEndDate);

    const OkCancel buttons = addOkCancel(window, *grid, 4, 2);
    connect(buttons.ok, &QPushButton::clicked, this, &frmLocDateRange::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmLocDateRange::cmdCancel_Click);
    connect(chkClassification, &QCheckBox::toggled, this, &frmLocDateRange::chkClassification_Click);
    makeReportDialog(window, QStringLiteral("Reports"));
}

void frmLocDateRange::Form_Load()
{
    startAtNow({dpStartdate, dpEndDate});
    const bool byLocation = ReportType == 83 || ReportType == 85;
    cbLocation->setEnabled(byLocation);
    if (byLocation)
        FillLocationList();
    FillClassificationList();
    // A classification is chosen, or typed, only to filter by it.
    frameClassification->setEnabled(chkClassification->isChecked());
}

void frmLocDateRange::FillLocationList()
{
    const db::Recordset rs = LocationEntries();
    if (rs.recordCount() > 0)
        cbLocation->setRowSource(rs, QStringLiteral("Location"));
}

void frmLocDateRange::FillClassificationList()
{
    cbClassification->setRowSource(DrugClassificationEntries(), QStringLiteral("Classification"));
}

void frmLocDateRange::chkClassification_Click()
{
    frameClassification->setEnabled(chkClassification->isChecked());
}

void frmLocDateRange::cmdOK_Click()
{
    frmView& view = ui::defaultForm<frmView>();
    view.ItemClassificationID =
        chkClassification->isChecked() ? cbClassification->trailingId(kIdWidth) : QStringLiteral("%");
    view.LocationID = gClientName == QLatin1String("X4TU") ? QStringLiteral("20") : cbLocation->trailingId(kIdWidth);
    RequestDays(view, *dpStartdate, *dpEndDate);
    view.WhatReport = ReportType;
    view.Request(window());
}

} // namespace reports
