#include "dialogs/LookupForm.h"

#include "dialogs/KeyFilters.h"
#include "platform/ui/GridKeys.h"
#include "platform/vb/Text.h"

#include <QHBoxLayout>
#include <QStyle>

namespace dialogs {

namespace {

constexpr int kSelect = 1;
constexpr int kClose = 0;

} // namespace

LookupForm::LookupForm(const QString& name, LookupKeys keys)
    : ui::Form(name)
    , keys_(keys)
{
}

void LookupForm::makeSearchBox(QWidget* parent)
{
    txtSearch = new QLineEdit(parent);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    upperCaseInput(txtSearch);
    cmdSearch = new QToolButton(parent);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
}

void LookupForm::makeRowsAndButtons(ui::FormWindow& window, QBoxLayout* layout, const QString& closeCaption)
{
    grdLookup = new ui::BoundGrid(&window);
    grdLookup->setObjectName(QStringLiteral("grdLookup"));
    grdLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLookup->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grdLookup, 1);

    cmdOptions.clear();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* select = cmdOptions.add(kSelect, new QPushButton(QStringLiteral("&Select"), &window));
    auto* close = cmdOptions.add(kClose, new QPushButton(closeCaption, &window));
    buttons->addWidget(select);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    if (keys_.selectIsDefaultAtOpening)
        select->setDefault(true);
    window.setCancelButton(close);

    connect(cmdSearch, &QToolButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(select, &QPushButton::clicked, this, [this] { selectRow(); });
    connect(close, &QPushButton::clicked, this, [this] { unload(); });
    connect(grdLookup, &QAbstractItemView::doubleClicked, this, [this] {
        if (cmdOptions[kSelect]->isEnabled())
            selectRow();
    });
    wireKeys();
}

void LookupForm::wireKeys()
{
    onEnter(txtSearch, [this] { cmdSearch_Click(); });
    if (keys_.downGoesToRows) {
        onKeyPress(txtSearch, [this](int key, const QString&) {
            if (key != Qt::Key_Down || !hasRows())
                return false;
            grdLookup->setFocus();
            return true;
        });
    }
    ui::enterPresses(*grdLookup, *cmdOptions[kSelect]);
    auto rowKey = [this](int key, const QString& text) { return takeRowKey(key, text); };
    if (keys_.rowKeysOnRelease)
        onKeyRelease(grdLookup, rowKey);
    else
        onKeyPress(grdLookup, rowKey);
    onFocusIn(txtSearch, [this] { setSelectDefault(false); });
    onFocusIn(grdLookup, [this] { setSelectDefault(true); });
}

// Backspace shortens the search text to its trimmed length less one (no
// search runs); a letter A to Z becomes the whole search text, typed on.
bool LookupForm::takeRowKey(int key, const QString& text)
{
    if (key == Qt::Key_Backspace) {
        const QString search = vb::trim(txtSearch->text());
        if (!search.isEmpty())
            txtSearch->setText(vb::left(txtSearch->text(), search.size() - 1));
        return true;
    }
    const QString letter = text.toUpper();
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('Z'))
        return false;
    txtSearch->setFocus();
    txtSearch->setText(letter);
    txtSearch->setCursorPosition(1);
    return true;
}

void LookupForm::setSelectDefault(bool on)
{
    cmdOptions[kSelect]->setDefault(on);
    cmdOptions[kClose]->setDefault(false);
}

bool LookupForm::hasRows() const
{
    return grdLookup && grdLookup->recordset()->rowCount() > 0;
}

void LookupForm::enableRows(bool found)
{
    grdLookup->setEnabled(found);
    cmdOptions[kSelect]->setEnabled(found);
}

void LookupForm::cmdSearch_Click()
{
    if (searchRows(txtSearch->text()))
        grdLookup->setFocus();
    else
        txtSearch->setFocus();
}

} // namespace dialogs
