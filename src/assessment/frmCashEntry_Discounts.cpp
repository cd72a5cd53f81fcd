// The assessment form's discount choice: the class-and-percent panel, the
// option panel and which engine each choice runs at the site. The engines
// themselves are pure (StandardDiscount, KvtDiscount, InsurerPricing,
// FixedPriceDiscount); here the form hands them its lines and settings and
// shows the result.
#include "assessment/AssessmentQueries.h"
#include "assessment/DialysisRepricing.h"
#include "assessment/InsurerPricing.h"
#include "assessment/KvtDiscount.h"
#include "assessment/StandardDiscount.h"
#include "assessment/frmCashEntry.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/SiteSettings.h"
#include "platform/ui/FigureBox.h"
#include "platform/vb/NumberFormat.h"
#include "session/UntrappedErrors.h"

#include <QSignalBlocker>

namespace assessment {

namespace {

constexpr DiscountOption kOptions[] = {DiscountOption::optNone,   DiscountOption::optCash,
                                      DiscountOption::optSeniorCitizen, DiscountOption::optManu,
                                      DiscountOption::optOthers, DiscountOption::optEmployee,
                                      DiscountOption::optManual};

} // namespace

QRadioButton* frmCashEntry::optionButton(DiscountOption option) const
{
    switch (option) {
    case DiscountOption::optNone:
        return this->optNone;
    case DiscountOption::optCash:
        return this->optCash;
    case DiscountOption::optSeniorCitizen:
        return this->optSeniorCitizen;
    case DiscountOption::optManu:
        return this->optManu;
    case DiscountOption::optOthers:
        return this->optOthers;
    case DiscountOption::optEmployee:
        return this->optEmployee;
    case DiscountOption::optManual:
        return this->optManual;
    }
    return nullptr;
}

DiscountSettings frmCashEntry::discountSettings() const
{
    DiscountSettings s;
    s.site = gClientName;
    s.optionPanel = gIsPharmaOptDiscountType;
    s.vatRate = gVATRate;
    s.vatExempt = gIsVatExempt;
    s.exDiscCashSupply = gExDiscCashSupply;
    s.seniorDiscount = gSeniorCitizenDiscount;
    s.cashDiscount = gCashDiscount;
    s.employeeDiscount = gEmployeeDiscount;
    s.gsisMember = gGSISMember;
    s.gsisDependent = gGSISDependent;
    s.validateCardNumber = gIsValidateCardNumber;
    return s;
}

DiscountChoice frmCashEntry::discountChoice() const
{
    DiscountChoice c;
    for (DiscountOption o : kOptions) {
        if (QRadioButton* b = optionButton(o); b && b->isChecked())
            c.option = o;
    }
    c.othersText = cboOthers->currentText();
    c.rateText = txtDscRate->text();
    c.classText = cboClass->currentText();
    c.percentText = cmbA->currentText();
    c.typeA = chkTypeA->isChecked();
    c.dialysis = chkDialysis->isChecked();
    c.cardNumber = txtKemzoCard->text();
    c.editorText = txtEntry->text();
    return c;
}

bool frmCashEntry::standardEngineReprices() const
{
    return gIsPharmaOptDiscountType || chkTypeA->isChecked();
}

void frmCashEntry::recomputeDiscounts()
{
    using enum DiscountOption;
    if (standardEngineReprices()) {
        ComputeAllDiscounts();
        return;
    }
    // Elsewhere the discount shown as chosen is the discount a line just
    // priced gets, by the engine its option ran when it was chosen: at site
    // KVT the site's own (the standard one for Senior Citizen), at site KRB
    // the insurer pricing of the GSIS options.
    const std::optional<DiscountOption> chosen = discountChoice().option;
    if (core::atSite({"KVT"})) {
        if (chosen == optSeniorCitizen)
            ComputeAllDiscounts();
        else if (chosen != optManual)
            runKvtEngine();
    } else if (core::atSite({"KRB"}) && (chosen == optManu || chosen == optEmployee)) {
        DiscountGSISItems(chosen == optEmployee);
    }
}

void frmCashEntry::ComputeAllDiscounts()
{
    ItemDiscountFacts facts;
    facts.mdrpPricing = core::GetSwitch(core::SwitchMdrpPricing, core::kPharmaSwitchTable);
    facts.isSupply = [](const QString& code) { return isSupplyItem(code); };
    facts.isPharmaDiscountItem = [](const QString& code) { return core::IsPharmaDiscountItem(code); };
    computeAllDiscounts(lines_, discountSettings(), discountChoice(), facts);
    showAllLines();
    refreshTotals();
}

void frmCashEntry::RemoveDiscounts()
{
    removeDiscounts(lines_, chkDialysis->isChecked());
    showAllLines();
    refreshTotals();
}

void frmCashEntry::runKvtEngine()
{
    computeKvtDiscounts(lines_, discountSettings(), discountChoice(),
                        gIsMarkUpGroup ? KvtPricing::MarkUpGroup : KvtPricing::Percent);
    showAllLines();
    refreshTotals();
}

void frmCashEntry::DiscountGSISItems(bool member)
{
    priceInsuredLines(lines_, member ? InsurerCover::Member : InsurerCover::Dependent);
    showAllLines();
    refreshTotals();
}

void frmCashEntry::ComputeDialysisPatient()
{
    const bool inPatientPrice = chkDialysis->isChecked() || (core::atSite({"TROQ"}) && chkInPatient->isChecked());
    repriceForDialysis(lines_, inPatientPrice);
    if (chkTypeA->isChecked())
        ComputeAllDiscounts();
    else
        RemoveDiscounts();
}

void frmCashEntry::refreshCardPercents()
{
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row) {
        AssessmentLine& line = lines_.at(row);
        if (!line.hasCode())
            continue;
        line.cardDiscountPercent = LineNumber::plain(core::GetCardDiscount(
            txtKemzoCard->text().trimmed(), line.code.trimmed(), lblCardTypeID->text().trimmed()));
    }
}

void frmCashEntry::optionChosen(DiscountOption option)
{
    using enum DiscountOption;
    const bool kvt = core::atSite({"KVT"});
    const bool krb = core::atSite({"KRB"});
    // The in-patient price box of site WIRM follows the option the
    // pharmacist chooses. The lines are repriced for it; they stay, and so
    // does the option chosen.
    if (core::atSite({"WIRM"}) && !boxChoosesOption_) {
        const bool before = chkDialysis->isChecked();
        bool after = before;
        if (option == optEmployee)
            after = true;
        else if (option == optNone || option == optCash || option == optManu || option == optOthers)
            after = false;
        if (after != before) {
            const QSignalBlocker quiet(chkDialysis);
            chkDialysis->setChecked(after);
            ComputeDialysisPatient();
        }
    }
    // The "Others" controls.
    fraOthers->setEnabled(option == optOthers || option == optManual);
    txtDscRate->setVisible(option == optManual);
    cmdComputeDisc->setVisible(option == optManual);
    if (option == optManual)
        cboOthers->show();
    // The discount-card controls.
    if (option == optManu || option == optOthers) {
        if (gIsValidateCardNumber) {
            for (QWidget* w : {static_cast<QWidget*>(txtKemzoCard.data()), static_cast<QWidget*>(cmdSearchCard.data()),
                               static_cast<QWidget*>(cmdCard.data())})
                w->setEnabled(true);
        }
    } else if (option != optManual) {
        for (QWidget* w : {static_cast<QWidget*>(txtKemzoCard.data()), static_cast<QWidget*>(cmdSearchCard.data()),
                           static_cast<QWidget*>(cmdCard.data())})
            w->setEnabled(false);
    }
    if (option == optOthers && gIsValidateCardNumber && cboOthers->count() > 1)
        cboOthers->setCurrentIndex(1);
    // The insurer number of site KRB.
    if (krb) {
        if (option == optNone || option == optCash) {
            lblGSISNumber->hide();
            txtGSISNumber->hide();
            blnGSISNumberRequired = false;
        } else if (option == optManu || option == optEmployee) {
            lblGSISNumber->show();
            txtGSISNumber->show();
            blnGSISNumberRequired = true;
        }
    }
    // The computation.
    switch (option) {
    case optManual:
        refreshTotals();
        return;
    case optSeniorCitizen:
        ComputeAllDiscounts();
        return;
    case optOthers:
        if (kvt) {
            refreshCardPercents();
            runKvtEngine();
        } else {
            ComputeAllDiscounts();
        }
        return;
    case optManu:
    case optEmployee:
        // The insurer pricing stands only where nothing prices the lines
        // again: where the save does, the lines show what it stores.
        if (kvt)
            runKvtEngine();
        else if (krb && !standardEngineReprices())
            DiscountGSISItems(option == optEmployee);
        else
            ComputeAllDiscounts();
        return;
    case optNone:
    case optCash:
        if (kvt)
            runKvtEngine();
        else
            ComputeAllDiscounts();
        return;
    }
}

void frmCashEntry::chkTypeA_Click()
{
    const bool on = chkTypeA->isChecked();
    TypeA->setEnabled(on);
    cmdApplyA->setEnabled(on);
    if (!on)
        RemoveDiscounts();
    if (core::atSite({"ZEK"})) {
        cboClass->setCurrentIndex(cboClass->findText(QStringLiteral("CF-SENIOR CITIZENS DISCOUNT")));
        cmbA->setEditText(QStringLiteral("20.00"));
    } else {
        cmbA->setEditText(QStringLiteral("10.00"));
    }
    if (on)
        ComputeAllDiscounts();
}

void frmCashEntry::cboClass_Click()
{
    const std::optional<double> rate = discountCodeRate(cboClass->currentText().left(2));
    cmbA->setEditText(rate ? vb::cstr(*rate) : QString());
}

void frmCashEntry::cboOthers_Click()
{
    const std::optional<double> rate = discountCodeRate(cboOthers->currentText().left(2));
    txtDscRate->setText(rate ? vb::cstr(*rate) : QStringLiteral(" "));
}

void frmCashEntry::cmdApplyA_Click()
{
    // The percent typed is held to its figure rule (none applies none).
    if (!ui::figureIn(cmbA->lineEdit()).taken())
        return;
    ComputeAllDiscounts();
}

bool frmCashEntry::classPercentTaken()
{
    if (!chkTypeA->isChecked() || core::atSite({"KVT"}) || gIsPharmaOptDiscountType)
        return true;
    return ui::figureIn(cmbA->lineEdit()).taken();
}

void frmCashEntry::cmdComputeDisc_Click()
{
    ComputeAllDiscounts();
}

void frmCashEntry::connectDiscountControls()
{
    for (DiscountOption o : kOptions) {
        connect(optionButton(o), &QRadioButton::toggled, this, [this, o](bool on) {
            if (on)
                session::RunTrapped([&] { optionChosen(o); });
        });
    }
    auto on = [this](auto* sender, auto signal, void (frmCashEntry::*handler)()) {
        connect(sender, signal, this, [this, handler](auto&&...) { session::RunTrapped([&] { (this->*handler)(); }); });
    };
    on(chkTypeA.data(), &QCheckBox::toggled, &frmCashEntry::chkTypeA_Click);
    on(cboClass.data(), &QComboBox::activated, &frmCashEntry::cboClass_Click);
    on(cboOthers.data(), &QComboBox::currentIndexChanged, &frmCashEntry::cboOthers_Click);
    on(cmdApplyA.data(), &QPushButton::clicked, &frmCashEntry::cmdApplyA_Click);
    on(cmdComputeDisc.data(), &QPushButton::clicked, &frmCashEntry::cmdComputeDisc_Click);
}

} // namespace assessment
