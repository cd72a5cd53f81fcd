#include "reports/ReportDialogs.h"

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

} // namespace reports
