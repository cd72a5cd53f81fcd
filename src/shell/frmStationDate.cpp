#include "shell/frmStationDate.h"

#include "core/ServerDate.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Text.h"
#include "reports/frmView.h"
#include "shell/ReportMenuCommands.h"
#include "shell/ShellQueries.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace shell {

namespace {

// Station ids are at most this long.
constexpr int kStationIdWidth = 10;

} // namespace

frmStationDate::frmStationDate() : ui::Form(QStringLiteral("frmStationDate")) {}

void frmStationDate::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Census Station"));
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(&window);
    grid->addWidget(new QLabel(QStringLiteral("Station : "), &window), 0, 0);
    cboStation = new ui::ComboBox(&window);
    cboStation->setObjectName(QStringLiteral("cboStation"));
    cboStation->setEditable(false);
    cboStation->setMinimumContentsLength(30);
    grid->addWidget(cboStation, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Date :"), &window), 1, 0);
    dpStartDate = new ui::DatePicker(&window);
    dpStartDate->setObjectName(QStringLiteral("dpStartDate"));
    grid->addWidget(dpStartDate, 1, 1);
    auto* generate = new QPushButton(QStringLiteral("&Generate Report"), &window);
    generate->setObjectName(QStringLiteral("cmdGenerate"));
    auto* close = new QPushButton(QStringLiteral("&Close"), &window);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(generate, &QPushButton::clicked, this, &frmStationDate::cmdGenerate_Click);
    connect(close, &QPushButton::clicked, this, &frmStationDate::cmdClose_Click);
    grid->addWidget(generate, 2, 1);
    grid->addWidget(close, 2, 2);
}

void frmStationDate::Form_Load()
{
    dpStartDate->setValue(core::ServerNow().date());
    // Each entry is the name, 100 blanks and the id: the list shows the name
    // and keeps the whole entry, whose last characters are the id.
    for (const QString& entry : queries::activeStationEntries())
        cboStation->addItem(vb::rtrim(QStringView(entry).left(entry.size() - kStationIdWidth)), entry);
    if (cboStation->count() > 0)
        cboStation->setListIndex(0);
}

void frmStationDate::cmdGenerate_Click()
{
    reports::frmView& view = ui::defaultForm<reports::frmView>();
    view.StartDate = QLocale::c().toString(dpStartDate->value().date(), QStringLiteral("MM/dd/yyyy"));
    view.Station = cboStation->currentData().toString().right(kStationIdWidth).trimmed();
    shell::RequestViewerReport(32, window());
}

} // namespace shell
