#include "reports/frmPDEA.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportDialogQueries.h"
#include "reports/frmItemSearch.h"
#include "reports/frmView.h"

#include <QGridLayout>
#include <QLabel>

namespace reports {

frmPDEA::frmPDEA() : ui::Form(QStringLiteral("frmPDEA")) {}

void frmPDEA::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("PDEA REPORT"));
    auto* grid = new QGridLayout(&window);
    auto* label = new QLabel(QStringLiteral("Drug Name/Code:"), &window);
    grid->addWidget(label, 0, 0);
    txtDRUG = new QLineEdit(&window);
    txtDRUG->setObjectName(QStringLiteral("txtDRUG"));
    txtDRUG->setMinimumWidth(320);
    label->setBuddy(txtDRUG);
    grid->addWidget(txtDRUG, 0, 1, 1, 3);
    auto* search = addButton(window, QStringLiteral("..."), "cmdSearch");
    grid->addWidget(search, 0, 4);
    dtStartDate = addDatePicker(window, "dtStartDate");
    DTEndDate = addDatePicker(window, "DTEndDate");
    addPeriodRow(window, *grid, 1, QString(), dtStartDate, QStringLiteral("to"), DTEndDate);
    auto* ok = addButton(window, QStringLiteral("Generate Report"), "cmdOK");
    grid->addWidget(ok, 2, 3, 1, 2);

    connect(search, &QPushButton::clicked, this, &frmPDEA::cmdSearch_Click);
    connect(ok, &QPushButton::clicked, this, &frmPDEA::cmdOK_Click);
    connect(txtDRUG, &QLineEdit::returnPressed, this, &frmPDEA::cmdSearch_Click);
    // An edit of the box lets go of the item a search chose.
    connect(txtDRUG, &QLineEdit::textChanged, this, [this] {
        if (!choosing_) tag_.clear();
    });
}

void frmPDEA::Form_Load()
{
    tag_.clear();
    startAtNow({dtStartDate, DTEndDate});
}

void frmPDEA::ChooseItem(const QString& code, const QString& text)
{
    choosing_ = true;
    txtDRUG->setText(text);
    choosing_ = false;
    tag_ = code;
}

bool frmPDEA::FindItemByCode(const QString& code)
{
    const auto drug = DangerousDrugByCode(code);
    if (!drug)
        return false;
    ChooseItem(drug->itemId, drug->itemName + u' ' + drug->itemDesc);
    return true;
}

void frmPDEA::openItemSearch(const QString& text)
{
    frmItemSearch& search = ui::defaultForm<frmItemSearch>();
    search.strITEMCODE = text;
    search.showModal(window());
}

void frmPDEA::cmdSearch_Click()
{
    const QString text = txtDRUG->text().trimmed();
    if (text.isEmpty() || !vb::isNumeric(text) || !FindItemByCode(text))
        openItemSearch(text);
}

void frmPDEA::cmdOK_Click()
{
    // A typed text that names no chosen item is no item either.
    if (txtDRUG->text().trimmed().isEmpty() || tag_.isEmpty()) {
        vb::MsgBox(QStringLiteral("No item selected!"), vb::vbExclamation);
        return;
    }
    if (dtStartDate->value().date() > DTEndDate->value().date()) {
        vb::MsgBox(QStringLiteral("Invalid date!"), vb::vbExclamation);
        return;
    }
    frmView& view = ui::defaultForm<frmView>();
    view.WhatReport = 87;
    RequestDays(view, *dtStartDate, *DTEndDate);
    view.itemid = tag_;
    view.ItemName = txtDRUG->text();
    QWidget* owner = window() ? window()->parentWidget() : nullptr;
    unload();
    view.Request(owner);
}

} // namespace reports
