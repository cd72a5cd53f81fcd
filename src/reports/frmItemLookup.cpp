#include "reports/frmItemLookup.h"

#include "core/Globals.h"
#include "dialogs/KeyFilters.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "reports/StockCardQueries.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace reports {

namespace {

constexpr int kSelect = 1;
constexpr int kClose = 0;

} // namespace

frmItemLookup::frmItemLookup()
    : ui::Form(QStringLiteral("frmItemLookup"))
{
}

void frmItemLookup::buildControls(ui::FormWindow& window)
{
    cmdOptions.clear();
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
    auto* searchLabel = new QLabel(QStringLiteral("&Search"), frame);
    txtSearch = new QLineEdit(frame);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchLabel->setBuddy(txtSearch);
    dialogs::upperCaseInput(txtSearch);
    cmdSearch = new QToolButton(frame);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(window.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    grid->addWidget(locationLabel, 0, 0);
    grid->addWidget(txtLocation, 0, 1, 1, 2);
    grid->addWidget(searchLabel, 1, 0);
    grid->addWidget(txtSearch, 1, 1);
    grid->addWidget(cmdSearch, 1, 2);
    layout->addWidget(frame);

    grdLookup = new ui::BoundGrid(&window);
    grdLookup->setObjectName(QStringLiteral("grdLookup"));
    grdLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLookup->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grdLookup, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* select = cmdOptions.add(kSelect, new QPushButton(QStringLiteral("&Select"), &window));
    auto* close = cmdOptions.add(kClose, new QPushButton(QStringLiteral("&Close"), &window));
    buttons->addWidget(select);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    select->setDefault(true);
    window.setCancelButton(close);

    connect(cmdSearch, &QToolButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(select, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { unload(); });
    connect(grdLookup, &QAbstractItemView::doubleClicked, this, [this] {
        if (cmdOptions[kSelect]->isEnabled())
            cmdSelect_Click();
    });
    wireKeys();
}

// Enter searches from the search box and selects from the grid; in the grid
// Backspace shortens the search text and a letter starts a new one.
void frmItemLookup::wireKeys()
{
    dialogs::onEnter(txtSearch, [this] { cmdSearch_Click(); });
    dialogs::onEnter(grdLookup, [this] {
        if (cmdOptions[kSelect]->isEnabled())
            cmdSelect_Click();
    });
    dialogs::onFocusIn(txtSearch, [this] { cmdOptions[kSelect]->setDefault(false); });
    dialogs::onFocusIn(grdLookup, [this] { cmdOptions[kSelect]->setDefault(true); });
    dialogs::onKeyPress(grdLookup, [this](int key, const QString& text) {
        if (key == Qt::Key_Backspace) {
            const QString search = vb::trim(txtSearch->text());
            if (!search.isEmpty())
                txtSearch->setText(vb::left(txtSearch->text(), search.size() - 1));
            return true;
        }
        const QString letter = text.toUpper();
        if (letter.size() == 1 && letter[0] >= QLatin1Char('A') && letter[0] <= QLatin1Char('Z')) {
            txtSearch->setFocus();
            txtSearch->setText(letter);
            txtSearch->setCursorPosition(1);
            return true;
        }
        return false;
    });
}

void frmItemLookup::Form_Load()
{
    gLookupValue = QString();
    txtLocation->setText(LocationName);
    txtSearch->setText(SearchString);
    SearchItems(SearchString);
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
    grdLookup->setEnabled(found);
    cmdOptions[kSelect]->setEnabled(found);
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

void frmItemLookup::cmdSearch_Click()
{
    if (SearchItems(txtSearch->text()))
        grdLookup->setFocus();
    else
        txtSearch->setFocus();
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
