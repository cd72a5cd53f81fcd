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

QCheckBox* addSummary(QWidget& area)
{
    return add(area, new QCheckBox(QStringLiteral("Summary"), &area), "chkSummary");
}

} // namespace

frmReportDateRange::frmReportDateRange() : ReportDialog(QStringLiteral("frmReportDateRange")) {}

void frmReportDateRange::addControls(QWidget& area)
{
    addSummary(area);
}

frmReportEcart::frmReportEcart() : ReportDialog(QStringLiteral("frmReportEcart")) {}

frmLocDateRange::frmLocDateRange() : ReportDialog(QStringLiteral("frmLocDateRange")) {}

void frmLocDateRange::addControls(QWidget& area)
{
    auto* frame = add(area, new QGroupBox(&area), "FrameLoc");
    auto* row = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Location:"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    auto* locations = new ui::ComboBox(frame);
    locations->setObjectName(QStringLiteral("cbLocation"));
    // Only the moving-drug summaries offer a choice of location.
    locations->setEnabled(ReportType == 83 || ReportType == 85);
    row->addWidget(label);
    row->addWidget(locations);
    add(area, new QCheckBox(QStringLiteral("Filter by Classification"), &area), "chkClassification")->hide();
    add(area, new QGroupBox(&area), "frameClassification")->hide();
}

} // namespace reports
