#include "dialogs/frmLookup.h"

#include "core/FieldValues.h"
#include "core/Globals.h"
#include "dialogs/DialogQueries.h"
#include "dialogs/KeyFilters.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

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
    : ui::Form(QStringLiteral("frmLookup"))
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
    txtSearch = new QLineEdit(&window);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    upperCaseInput(txtSearch);
    cmdSearch = new QToolButton(&window);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(window.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    top->addWidget(lblSearch);
    top->addWidget(txtSearch, 1);
    top->addWidget(cmdSearch);
    layout->addLayout(top);
    grdLookup = new ui::BoundGrid(&window);
    grdLookup->setObjectName(QStringLiteral("grdLookup"));
    grdLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLookup->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grdLookup, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* select = cmdOptions.add(1, new QPushButton(QStringLiteral("&Select"), &window));
    auto* cancel = cmdOptions.add(0, new QPushButton(QStringLiteral("&Cancel"), &window));
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    window.setCancelButton(cancel);

    QObject::connect(cmdSearch, &QToolButton::clicked, this, [this] { cmdSearch_Click(); });
    QObject::connect(select, &QPushButton::clicked, this, [this] { this->select(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { unload(); });
    QObject::connect(grdLookup, &QAbstractItemView::doubleClicked, this, [this] {
        if (cmdOptions[1]->isEnabled())
            this->select();
    });

    // Search box: Enter searches, Down goes to the rows.
    onEnter(txtSearch, [this] { cmdSearch_Click(); });
    onKeyPress(txtSearch, [this](int key, const QString&) {
        if (key != Qt::Key_Down || !gridHasRows())
            return false;
        grdLookup->setFocus();
        return true;
    });
    // Grid: Enter selects; Backspace shortens the search text; a letter
    // starts a new search text in the search box.
    onEnter(grdLookup, [this] {
        if (cmdOptions[1]->isEnabled())
            this->select();
    });
    onKeyRelease(grdLookup, [this](int key, const QString& text) {
        if (key == Qt::Key_Backspace) {
            const QString trimmed = vb::trim(txtSearch->text());
            txtSearch->setText(vb::left(trimmed, std::max<qsizetype>(0, trimmed.size() - 1)));
            return true;
        }
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            txtSearch->setFocus();
            txtSearch->setText(text.isEmpty() ? QString(QChar(key)) : text.toUpper());
            txtSearch->setCursorPosition(txtSearch->text().size());
            return true;
        }
        return false;
    });
    // The default button follows the focus: Search in the box, Select in the grid.
    onFocusIn(txtSearch, [this] { setDefaultButton(nullptr); });
    onFocusIn(grdLookup, [this] { setDefaultButton(cmdOptions[1]); });
}

void frmLookup::setDefaultButton(QPushButton* button)
{
    for (int i : {0, 1})
        cmdOptions[i]->setDefault(cmdOptions[i] == button);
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

bool frmLookup::gridHasRows() const
{
    return grdLookup && grdLookup->recordset()->rowCount() > 0;
}

bool frmLookup::LoadLookup(const QString& text)
{
    db::Recordset rs;
    try {
        rs = queries::lookupRows(LookupType, text);
    } catch (const vb::AppError& error) {
        vb::MsgBox(error.description());
        rs = db::Recordset();
    }
    const bool found = core::field::hasRow(rs);
    grdLookup->setEnabled(found);
    cmdOptions[1]->setEnabled(found);
    if (found && rs.recordCount() == 1) {
        rs.moveFirst();
        blnExactMatch = true;
        SearchString = core::field::textOr(rs.field(QStringLiteral("Code")));
        if (LookupType == CardNumber)
            CardTypeID = core::field::textOr(rs.field(QStringLiteral("CardTypeID")));
    }
    grdLookup->bind(rs);
    grdLookup->setColWidth(0, 4200);
    if (found)
        grdLookup->setCurrentIndex(grdLookup->model()->index(0, 0));
    return found;
}

void frmLookup::cmdSearch_Click()
{
    if (LoadLookup(txtSearch->text()))
        grdLookup->setFocus();
    else
        txtSearch->setFocus();
}

void frmLookup::select()
{
    const int row = std::max(0, grdLookup->currentRowIndex());
    gLookupValue = grdLookup->textAt(row, kCodeColumn);
    if (LookupType == CardNumber)
        CardTypeID = grdLookup->textAt(row, kCardTypeColumn);
    unload();
}

bool LookupCode(int lookupType, const QString& text)
{
    frmLookup& form = ui::defaultForm<frmLookup>();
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
    return !gLookupValue.toString().isEmpty();
}

} // namespace dialogs
