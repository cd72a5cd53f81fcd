#include "reports/ReportDialogs.h"

#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

void ReportDialog::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(caption());
    auto* column = new QVBoxLayout(&window);
    auto* area = new QWidget(&window);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area);
    addControls(*area);
    auto* close = new QPushButton(QStringLiteral("&Close"), &window);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, [this] { unload(); });
    window.setCancelButton(close);
    column->addWidget(close, 0, Qt::AlignRight);
}

namespace {

template <class W>
W* add(QWidget& area, W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    area.layout()->addWidget(widget);
    return widget;
}

// The per-shift check box and the shift list of the daily and range dialogs.
void addShiftControls(QWidget& area, bool withList)
{
    auto* frame = add(area, new QGroupBox(QStringLiteral("Shift"), &area), "Frame1");
    auto* row = new QHBoxLayout(frame);
    auto* perShift = new QCheckBox(QStringLiteral("PER SHIFT"), frame);
    perShift->setObjectName(QStringLiteral("chkShift"));
    perShift->setEnabled(false);
    row->addWidget(perShift);
    if (withList) {
        auto* label = new QLabel(QStringLiteral("&Shift"), frame);
        label->setObjectName(QStringLiteral("Label1"));
        auto* shifts = new ui::ComboBox(frame);
        shifts->setObjectName(QStringLiteral("cboShift"));
        shifts->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        label->setBuddy(shifts);
        row->addWidget(label);
        row->addWidget(shifts);
    }
}

QCheckBox* addSummary(QWidget& area)
{
    return add(area, new QCheckBox(QStringLiteral("Summary"), &area), "chkSummary");
}

} // namespace

frmReports::frmReports() : ReportDialog(QStringLiteral("frmReports")) {}

QString frmReports::caption() const
{
    switch (ReportType) {
    case 1: return QStringLiteral("Daily Income Report");
    case 2: return QStringLiteral("Daily Discharge Report");
    case 3: return QStringLiteral("Patients for Discharge");
    case 4: return QStringLiteral("OPD Daily Income Report");
    case 6: return QStringLiteral("Daily Income Report Summarized");
    case 7: return QStringLiteral("OPD Daily Income Report Summarized");
    default: return QStringLiteral("Reports");
    }
}

void frmReports::addControls(QWidget& area)
{
    add(area, new QDateEdit(&area), "dtpDate");
    addShiftControls(area, true);
}

frmReportsRange::frmReportsRange() : ReportDialog(QStringLiteral("frmReportsRange")) {}

QString frmReportsRange::caption() const
{
    return ReportType == 1 ? QStringLiteral("Income Summary Report") : QStringLiteral("Reports");
}

void frmReportsRange::addControls(QWidget& area)
{
    addShiftControls(area, false);
    addSummary(area)->hide();
}

} // namespace reports
