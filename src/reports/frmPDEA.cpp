#include "reports/frmPDEA.h"

#include "core/ServerDate.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportListQueries.h"
#include "reports/frmItemSearch.h"
#include "reports/frmView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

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
    auto* search = new QPushButton(QStringLiteral("..."), &window);
    search->setObjectName(QStringLiteral("cmdSearch"));
    search->setAutoDefault(false);
    grid->addWidget(search, 0, 4);
    dtStartDate = new ui::DatePicker(&window);
    dtStartDate->setObjectName(QStringLiteral("dtStartDate"));
    grid->addWidget(dtStartDate, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), &window), 1, 2, Qt::AlignCenter);
    DTEndDate = new ui::DatePicker(&window);
    DTEndDate->setObjectName(QStringLiteral("DTEndDate"));
    grid->addWidget(DTEndDate, 1, 3);
    auto* ok = new QPushButton(QStringLiteral("Generate Report"), &window);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);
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
    const QDateTime today(core::ServerNow().date(), QTime(0, 0));
    dtStartDate->setValue(today);
    DTEndDate->setValue(today);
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
    view.StartDate = QLocale::c().toString(dtStartDate->value().date(), QStringLiteral("MM/dd/yyyy"));
    view.EndDate = QLocale::c().toString(DTEndDate->value().date(), QStringLiteral("MM/dd/yyyy"));
    view.itemid = tag_;
    view.ItemName = txtDRUG->text();
    QWidget* owner = window() ? window()->parentWidget() : nullptr;
    unload();
    view.Request(owner);
}

} // namespace reports
