#include "reports/frmItemSearch.h"

#include "reports/ReportDialogParts.h"
#include "reports/ReportDialogQueries.h"
#include "reports/frmPDEA.h"

#include "platform/ui/GridKeys.h"

#include <QGridLayout>

namespace reports {

namespace {
// Name and description columns, as wide as the old grid's.
constexpr int kNameWidth = 3345;
} // namespace

frmItemSearch::frmItemSearch() : ui::Form(QStringLiteral("frmItemSearch")) {}

void frmItemSearch::buildControls(ui::FormWindow& window)
{
    auto* grid = new QGridLayout(&window);
    txtItemCode = new QLineEdit(&window);
    txtItemCode->setObjectName(QStringLiteral("txtItemCode"));
    grid->addWidget(txtItemCode, 0, 0);
    auto* search = addButton(window, QStringLiteral("Search"), "cmdSearch");
    grid->addWidget(search, 0, 1);
    fgItems = new ui::FlexGrid(&window);
    fgItems->setObjectName(QStringLiteral("fgItems"));
    fgItems->setMinimumSize(560, 300);
    grid->addWidget(fgItems, 1, 0, 1, 2);
    auto* select = addButton(window, QStringLiteral("Select"), "cmdSELECT");
    grid->addWidget(select, 2, 1);

    connect(search, &QPushButton::clicked, this, &frmItemSearch::cmdSearch_Click);
    connect(txtItemCode, &QLineEdit::returnPressed, this, &frmItemSearch::cmdSearch_Click);
    connect(select, &QPushButton::clicked, this, &frmItemSearch::cmdSELECT_Click);
    connect(fgItems, &ui::FlexGrid::DblClick, this, [this] { cmdSELECT_Click(); });
    ui::enterPresses(*fgItems, *select);
    makeReportDialog(window, QStringLiteral("Item Search"));
}

void frmItemSearch::Form_Load()
{
    txtItemCode->setText(strITEMCODE);
    cmdSearch_Click();
}

void frmItemSearch::cmdSearch_Click()
{
    const QVector<DangerousDrug> drugs = FindDangerousDrugs(txtItemCode->text());
    fgItems->clearGrid();
    fgItems->setFixedCols(0);
    fgItems->setFixedRows(1);
    fgItems->setCols(3);
    // No drug: the header and one empty row.
    fgItems->setRows(qMax(2, int(drugs.size()) + 1));
    fgItems->setFormatString(QStringLiteral("<itemid|<ItemName|<ItemDesc"));
    for (int i = 0; i < drugs.size(); ++i) {
        fgItems->setTextMatrix(i + 1, 0, drugs[i].itemId);
        fgItems->setTextMatrix(i + 1, 1, drugs[i].itemName);
        fgItems->setTextMatrix(i + 1, 2, drugs[i].itemDesc);
    }
    fgItems->setColWidth(1, kNameWidth);
    fgItems->setColWidth(2, kNameWidth);
    fgItems->setCurrentCellRC(1, 0);
}

void frmItemSearch::cmdSELECT_Click()
{
    const int row = fgItems->row();
    const QString code = fgItems->textMatrix(row, 0);
    if (row < 1 || code.isEmpty())
        return;
    ui::defaultForm<frmPDEA>().ChooseItem(code, fgItems->textMatrix(row, 1) + u' ' + fgItems->textMatrix(row, 2));
    unload();
}

} // namespace reports
