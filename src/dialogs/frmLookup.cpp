/*
 * Runs the code look-up that the record classes reach through LookupCode. Form_Load clears the
 * results and searches SearchString at once. LoadLookup binds the rows to the grid. When exactly
 * one row comes back, it marks an exact match and replaces SearchString with that row's code.
 * LookupCode then takes the code without showing the window, or shows the window modally so
 * selectRow can set gLookupValue.
 */
#include "dialogs/frmLookup.h"

#include "core/FieldValues.h"
#include "core/Globals.h"
#include "dialogs/DialogQueries.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// These are the columns of the bound rows read on selection: the code is in 1 and, for card
// numbers, the card type is in 2.
constexpr int kCodeColumn = 1;
constexpr int kCardTypeColumn = 2;

QString captionOf(int type)
{
    switch (type) {
    case frmLookup::CardType:
        return QStringLiteral("Card Type");
    case frmLookup::CardNumber:
        return QStringLiteral("Card Number");
    case frmLookup::BusinessClass:
        return QStringLiteral("Business Class");
    default:
        return {};
    }
}

} // namespace

frmLookup::frmLookup()
    : LookupForm(QStringLiteral("frmLookup"), {.downGoesToRows = true, .rowKeysOnRelease = true})
{
}

void frmLookup::buildControls(ui::FormWindow& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setSizeGripEnabled(true);
    window.resize(460, 340);
    auto* layout = new QVBoxLayout(&window);
    auto* top = new QHBoxLayout;
    lblSearch = new QLabel(QStringLiteral("Search"), &window);
    makeSearchBox(&window);
    cmdSearch->setToolTip(QStringLiteral("Search"));
    top->addWidget(lblSearch);
    top->addWidget(txtSearch, 1);
    top->addWidget(cmdSearch);
    layout->addLayout(top);
    makeRowsAndButtons(window, layout, QStringLiteral("&Cancel"));
}

void frmLookup::Form_Load()
{
    blnExactMatch = false;
    gLookupValue = QString();
    window()->setWindowTitle(captionOf(LookupType));
    txtSearch->setText(SearchString);
    LoadLookup(SearchString);
}

void frmLookup::Form_Activate()
{
    txtSearch->setFocus();
}

bool frmLookup::LoadLookup(const QString& text)
{
    db::Recordset rs;
    try {
        rs = queries::lookupRows(LookupType, text);
    } catch (const vb::AppError& error) {
        vb::MsgBox(error.description());
        // An empty recordset after a failed query follows the same path as a search with no match.
        rs = db::Recordset();
    }
    const bool found = core::field::hasRow(rs);
    enableRows(found);
    if (found && rs.recordCount() == 1) {
        rs.moveFirst();
        blnExactMatch = true;
        SearchString = core::field::textOr(rs, QStringLiteral("Code"));
        if (LookupType == CardNumber)
            CardTypeID = core::field::textOr(rs, QStringLiteral("CardTypeID"));
    }
    grdLookup->bind(rs);
    grdLookup->setColWidth(0, 4200);
    if (found)
        grdLookup->setCurrentIndex(grdLookup->model()->index(0, 0));
    return found;
}

void frmLookup::selectRow()
{
    // With no current row, the first row is taken.
    const int row = std::max(0, grdLookup->currentRowIndex());
    gLookupValue = grdLookup->textAt(row, kCodeColumn);
    if (LookupType == CardNumber)
        CardTypeID = grdLookup->textAt(row, kCardTypeColumn);
    unload();
}

bool LookupCode(int lookupType, const QString& text)
{
    frmLookup& form = ui::defaultForm<frmLookup>();
    // Unloading first makes load() run Form_Load again, which clears the previous result and
    // searches the new text.
    if (form.isLoaded())
        form.unload();
    form.SearchString = text;
    form.LookupType = lookupType;
    form.load();
    if (form.blnExactMatch) {
        gLookupValue = form.SearchString;
        form.unload();
    } else {
        form.showModal();
    }
    // For example, text "GO" with one matching row coded "G01" returns true with gLookupValue
    // "G01", and no window is shown. If no row is chosen, gLookupValue stays as Form_Load cleared
    // it and the result is false.
    return !gLookupValue.toString().isEmpty();
}

} // namespace dialogs
