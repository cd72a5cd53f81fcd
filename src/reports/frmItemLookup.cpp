#include "reports/frmItemLookup.h"

#include "core/Globals.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Twips.h"
#include "reports/StockCardQueries.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace reports {

frmItemLookup::frmItemLookup()
    : dialogs::LookupForm(QStringLiteral("frmItemLookup"), {.selectIsDefaultAtOpening = true})
{
}

void frmItemLookup::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Product Search"));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setSizeGripEnabled(true);
    window.resize(vb::twipsToPixels(11000), vb::twipsToPixels(6000));
    auto* layout = new QVBoxLayout(&window);

    auto* frame = new QGroupBox(&window);
    auto* grid = new QGridLayout(frame);
    auto* locationLabel = new QLabel(QStringLiteral("Location"), frame);
    txtLocation = new QLineEdit(frame);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    txtLocation->setReadOnly(true);
    auto* searchLabel = new QLabel(QStringLiteral("S&earch"), frame);
    makeSearchBox(frame);
    searchLabel->setBuddy(txtSearch);
    grid->addWidget(locationLabel, 0, 0);
    grid->addWidget(txtLocation, 0, 1, 1, 2);
    grid->addWidget(searchLabel, 1, 0);
    grid->addWidget(txtSearch, 1, 1);
    grid->addWidget(cmdSearch, 1, 2);
    layout->addWidget(frame);

    makeRowsAndButtons(window, layout, QStringLiteral("&Close"));
}

void frmItemLookup::Form_Load()
{
    gLookupValue = QString();
    txtLocation->setText(LocationName);
    txtSearch->setText(SearchString);
    // The keys start where the search button leaves them: on the rows found,
    // else on the search text.
    if (SearchItems(SearchString))
        grdLookup->setFocus();
    else
        txtSearch->setFocus();
}

bool frmItemLookup::SearchItems(const QString& text)
{
    db::Recordset rs;
    try {
        rs = SearchItemRows(text, LocationCode);
    } catch (const vb::AppError& error) {
        // A failed search lists nothing; the user learns why.
        vb::MsgBox(error.description(), vb::vbExclamation);
    }
    const bool found = rs.isOpen() && rs.recordCount() > 0;
    enableRows(found);
    if (!found) {
        grdLookup->recordset()->clear();
        return false;
    }
    grdLookup->bind(rs);
    for (const auto& [col, twips] : {std::pair{0, 1000}, {1, 3000}, {2, 2000}, {3, 3000}, {4, 2000}, {5, 2000}})
        grdLookup->setColWidth(col, twips);
    // The classification keeps the grid's own width, wide enough for its heading.
    grdLookup->resizeColumnToContents(6);
    grdLookup->setCurrentIndex(grdLookup->model()->index(0, 0));
    return true;
}

void frmItemLookup::cmdSelect_Click()
{
    const int row = grdLookup->currentRowIndex();
    if (row < 0)
        return;
    gLookupValue = grdLookup->textAt(row, 0);
    ItemName = grdLookup->textAt(row, 1);
    unload();
}

} // namespace reports
