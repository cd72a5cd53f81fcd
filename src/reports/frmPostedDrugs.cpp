#include "reports/frmPostedDrugs.h"

#include "core/Components.h"
#include "dialogs/KeyFilters.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportCatalogue.h"
#include "reports/frmView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace reports {

frmPostedDrugs::frmPostedDrugs() : ReportRequestDialog(QStringLiteral("frmPostedDrugs")) {}

void frmPostedDrugs::buildControls(ui::FormWindow& window)
{
    auto* column = new QVBoxLayout(&window);

    auto* item = new QGroupBox(QStringLiteral("Enter Drug Name or Drug Code"), &window);
    auto* itemGrid = new QGridLayout(item);
    txtFind = addCodeBox(*item, "txtFind");
    dialogs::upperCaseInput(txtFind);
    dialogs::selectAllOnFocus(txtFind);
    cmdFind = addSearchButton(*item, "cmdFind");
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(txtFind, 1);
    findRow->addWidget(cmdFind);
    itemGrid->addLayout(findRow, 0, 0, 1, 3);
    const char* captions[] = {"Drug Name:", "Description:", "Generic:", "On Hand:"};
    for (int i = 0; i < 4; ++i) {
        itemGrid->addWidget(new QLabel(QString::fromLatin1(captions[i]), item), i + 1, 0);
        auto* value = lblDrugName.add(i, new QLabel(i == 3 ? QStringLiteral("0") : QString(), item));
        value->setMinimumWidth(260);
        itemGrid->addWidget(value, i + 1, 1, 1, 2);
    }
    column->addWidget(item);

    auto* dates = new QGroupBox(QStringLiteral("Cut-off dates"), &window);
    auto* dateRow = new QHBoxLayout(dates);
    auto* startLabel = new QLabel(QStringLiteral("&Start"), dates);
    dpStart = addDatePicker(*dates, "dpStart");
    startLabel->setBuddy(dpStart);
    auto* endLabel = new QLabel(QStringLiteral("&End"), dates);
    dpEnd = addDatePicker(*dates, "dpEnd");
    endLabel->setBuddy(dpEnd);
    startAtToday({dpStart, dpEnd});
    dateRow->addWidget(startLabel);
    dateRow->addWidget(dpStart);
    dateRow->addWidget(endLabel);
    dateRow->addWidget(dpEnd);
    column->addWidget(dates);

    // Kept hidden and clear: this dialog asks only for the distribution report.
    chkAllDrugs = new QCheckBox(QStringLiteral("Print All Drugs"), &window);
    chkAllDrugs->setObjectName(QStringLiteral("chkAllDrugs"));
    chkLogbook = new QCheckBox(QStringLiteral("Print Logbook (With Doctor)"), &window);
    chkLogbook->setObjectName(QStringLiteral("chkLogbook"));
    chkJOV = new QCheckBox(QStringLiteral("JOV Pharmacy Report"), &window);
    chkJOV->setObjectName(QStringLiteral("chkJOV"));
    for (QCheckBox* hidden : {chkAllDrugs.data(), chkLogbook.data(), chkJOV.data()}) {
        hidden->hide();
        column->addWidget(hidden);
    }

    addCommandButtons(window, *column);
    cmdGenerate->setEnabled(false); // until an item is found

    connect(cmdFind, &QPushButton::clicked, this, &frmPostedDrugs::cmdFind_Click);
    dialogs::onEnter(txtFind, [this] { cmdFind_Click(); });
    // The report is of the item found: a code typed after the search is
    // searched before it can be reported.
    connect(txtFind, &QLineEdit::textEdited, this, [this] { cmdGenerate->setEnabled(false); });
    makeReportDialog(window, QStringLiteral("Drugs Consumption Report"));
}

QString frmPostedDrugs::findItem()
{
    if (!gDrug || !gListDrugs)
        return QString();
    hospital::DrugObject& drug = gDrug->Drug();
    // The stock shown and printed is that of the location the report covers
    // (Generate always asks for the main pharmacy's).
    const QString stockAt = DistributionLocation(false);
    const QString typed = txtFind->text().trimmed();
    if (drug.SearchDrug(typed, std::nullopt, std::nullopt, stockAt))
        return typed;
    // A number is a code that does not exist; a name is picked from the list.
    if (vb::isNumeric(typed))
        return QString();
    const QString picked = gListDrugs->ShowList(typed).trimmed();
    if (picked.isEmpty()) {
        txtFind->setFocus();
        return QString();
    }
    // An item the picker offers but the drug component cannot load is not found.
    return drug.SearchDrug(picked, std::nullopt, std::nullopt, stockAt) ? picked : QString();
}

void frmPostedDrugs::cmdFind_Click()
{
    if (findItem().isEmpty()) {
        vb::MsgBox(QStringLiteral("Drug code not found!"), vb::vbExclamation, QStringLiteral("MESSAGE"));
        txtFind->setFocus();
        return;
    }
    showItem();
    cmdGenerate->setEnabled(true);
    cmdGenerate->setFocus();
}

void frmPostedDrugs::showItem()
{
    const hospital::DrugObject& drug = gDrug->Drug();
    txtFind->setText(drug.DrugCode());
    lblDrugName[0]->setText(drug.DrugName());
    lblDrugName[1]->setText(drug.Description());
    lblDrugName[2]->setText(drug.GenericName());
    lblDrugName[3]->setText(vb::cstr(drug.Invent().StockOnHand));
    strDrugName = drug.DrugName() + QLatin1Char(' ') + drug.Description();
    if (!drug.Supplier().SupplierName.isEmpty())
        strDrugName += QStringLiteral(" (") + drug.Supplier().SupplierName + QLatin1Char(')');
}

void frmPostedDrugs::cmdGenerate_Click()
{
    frmView& view = ui::defaultForm<frmView>();
    view.WhatReport = 7;
    view.DrugCode = txtFind->text().trimmed();
    RequestDays(view, *dpStart, *dpEnd);
    view.DrugName = strDrugName;
    view.OnHand = lblDrugName[3]->text().trimmed();
    view.Checked = false;
    view.Request(window());
}

} // namespace reports
