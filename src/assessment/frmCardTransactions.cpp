#include "core/ServerDate.h"
#include "assessment/frmCardTransactions.h"

#include "assessment/CardRecords.h"
#include "reports/frmView.h"
#include "session/UntrappedErrors.h"

#include <QGridLayout>

namespace assessment {

frmCardTransactions::frmCardTransactions() : reports::ReportRequestDialog(QStringLiteral("frmCardTransactions")) {}

void frmCardTransactions::buildControls(ui::FormWindow& window)
{
    auto* grid = new QGridLayout(&window);
    dpStartDate = reports::addDatePicker(window, "dpStartDate");
    dpEndDate = reports::addDatePicker(window, "dpEndDate");
    txtCardTypeID = reports::addCodeBox(window, "txtCardTypeID");
    cmdSearchCardType = reports::addSearchButton(window, "cmdSearchCardType");
    txtCardType = new QLineEdit(&window);
    txtCardType->setObjectName(QStringLiteral("txtCardType"));
    txtCardType->setReadOnly(true);
    txtKemzoCard = new QLineEdit(&window);
    txtKemzoCard->setObjectName(QStringLiteral("txtKemzoCard"));
    txtKemzoCard->setEnabled(false);
    cmdSearchCard = reports::addSearchButton(window, "cmdSearchCard");
    txtCardHolder = new QLineEdit(&window);
    txtCardHolder->setObjectName(QStringLiteral("txtCardHolder"));
    txtCardHolder->setEnabled(false);
    txtCardHolder->setMinimumWidth(260);

    int row = reports::addStartEndRows(window, *grid, 0, dpStartDate, dpEndDate);
    grid->addWidget(new QLabel(QStringLiteral("Card Type:"), &window), row, 0);
    grid->addWidget(txtCardTypeID, row, 1);
    grid->addWidget(cmdSearchCardType, row, 2);
    grid->addWidget(txtCardType, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Card # : "), &window), row, 0);
    grid->addWidget(txtKemzoCard, row, 1);
    grid->addWidget(cmdSearchCard, row, 2);
    grid->addWidget(txtCardHolder, row++, 3);
    makeCommandButtons(window);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, row, 0, 1, 4);
    window.setCancelButton(cmdClose);
    reports::makeReportDialog(window, QStringLiteral("Card Transactions"));

    connect(cmdSearchCardType, &QPushButton::clicked, this,
            [this] { session::RunTrapped([this] { cmdSearchCardType_Click(); }); });
    connect(cmdSearchCard, &QPushButton::clicked, this,
            [this] { session::RunTrapped([this] { cmdSearchCard_Click(); }); });
}

void frmCardTransactions::Form_Load()
{
    const QDate today = core::ServerNowElseWorkstation().date();
    dpStartDate->setValue(today);
    dpEndDate->setValue(today);
    for (QLineEdit* b : {txtCardTypeID.data(), txtCardType.data(), txtKemzoCard.data(), txtCardHolder.data()})
        b->clear();
}

void frmCardTransactions::cmdSearchCardType_Click()
{
    clsCardType type;
    if (!type.SearchCardType(txtCardTypeID->text().trimmed()))
        return;
    txtCardTypeID->setText(QString::number(type.Code));
    txtCardType->setText(type.Description);
}

void frmCardTransactions::cmdSearchCard_Click()
{
    clsCardNumber card;
    if (!card.SearchCardType(txtKemzoCard->text().trimmed()))
        return;
    txtKemzoCard->setText(card.Code);
    txtCardHolder->setText(card.Description);
}

void frmCardTransactions::cmdGenerate_Click()
{
    reports::frmView& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 59;
    reports::RequestDays(view, *dpStartDate, *dpEndDate);
    view.CardNum = txtKemzoCard->text().trimmed();
    view.CardTypeID = txtCardTypeID->text().trimmed();
    view.Request(window());
}

} // namespace assessment
