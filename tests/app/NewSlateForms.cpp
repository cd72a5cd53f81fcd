#include "NewSlateForms.h"

#include "assessment/AssessmentLayout.h"
#include "assessment/frmCashEntry.h"
#include "assessment/frmChargeslip.h"
#include "assessment/frmSurcharge.h"
#include "assessment/frmSurchargeList.h"
#include "cashsales/frmReturnCash.h"
#include "company/frmEmployee.h"
#include "core/Globals.h"
#include "company/frmEntryMarkup.h"
#include "company/frmEntryOPMarkUp.h"
#include "dialogs/frmDeletePassword.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/FlexGrid.h"
#include "posting/frmEntry.h"
#include "posting/frmEntryOP.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"
#include "support/PostedReceiptLines.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QHash>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace slate {

using namespace testsupport;

const char* nameOf(Ending ending)
{
    switch (ending) {
    case Ending::Save: return "Save";
    case Ending::Print: return "Print";
    case Ending::Clear: return "Clear";
    case Ending::Revoke: return "Revoke";
    }
    return "?";
}

void signInAsSupervisor()
{
    typeKeys(QStringLiteral("PH002"));
    pressEnter();
    typeKeys(QStringLiteral("super1"));
    pressEnter();
}

const char* buttonOf(Ending ending)
{
    for (const EndingButton& e : kEndingButtons)
        if (e.ending == ending)
            return e.button;
    return "";
}

namespace {

// The drug picker, if it comes, takes the item the text finds (the first
// one without a text). Site ZQ first asks which pharmacy's list: the
// regular one.
ModalDriver drugPicker(const QString& item = {})
{
    return ModalDriver::forName(QStringLiteral("frmListDrugs"), [item](QDialog& d) {
               if (qobject_cast<ui::FormWindow*>(&d))
                   pressEnter();
               else
                   chooseByKeys(item);
           })
        .optional();
}

// The last entry of a list, picked with the mouse.
void pickLast(QComboBox* list)
{
    ASSERT_GT(list->count(), 0) << qPrintable(list->objectName()) << " lists nothing";
    pickItem(list, list->itemText(list->count() - 1));
}

// The supervisor signs a save in where the site asks for it.
ModalDriver supervisorSignsIn()
{
    return ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) { signInAsSupervisor(); })
        .optional();
}

// A cell clicked and what it holds typed over, or, for the purchase's last
// figure where the customer says so, typed and left there.
void lastFigure(Customer& customer, ui::FlexGrid* grid, QLineEdit* editor, int row, int col, const QString& text)
{
    activate(grid->window());
    if (!customer.lastFigureTyped) {
        typeIntoCell(grid, editor, row, col, text);
        return;
    }
    clickCell(grid, row, col);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(text);
}

// ---- The assessment: a walk-in's line with the box, the class or the
// option the site offers all changed from what the opening chose.

void fillAssessment(ui::Form& form, Customer& customer)
{
    auto& f = dynamic_cast<assessment::frmCashEntry&>(form);
    QWidget* w = f.window();
    if (f.chkDialysis->isVisibleTo(w))
        clickOn(f.chkDialysis);
    {
        const ModalDriver picker = drugPicker();
        typeIntoCell(f.flexMSEntry, f.txtEntry.data(), 1, assessment::column::Code, QStringLiteral("PAR500"));
    }
    lastFigure(customer, f.flexMSEntry, f.txtEntry.data(), 1, assessment::column::Quantity, QStringLiteral("2"));
    if (customer.lastFigureTyped)
        return;
    if (f.chkTypeA->isVisibleTo(w)) {
        if (!f.chkTypeA->isChecked())
            clickOn(f.chkTypeA);
        pickLast(f.cboClass);
        pickLast(f.cmbA);
        clickOn(f.cmdApplyA);
    } else if (customer.site == QLatin1String("KRB")) {
        clickOn(f.optManu); // GSIS Dependent, with the member's number
        retype(f.txtGSISNumber, QStringLiteral("GS-0001"));
    } else if (f.optManual->isVisibleTo(w)) {
        clickOn(f.optManual);
        pickLast(f.cboOthers);
        clickOn(f.cmdComputeDisc);
    } else {
        clickOn(f.optSeniorCitizen);
    }
    activate(w);
}

// The clearing selects its own discount option, the opening the site's
// default: where the two differ, the form as it opened is cleared once.
void assessmentAsCleared(ui::Form& form)
{
    auto& f = dynamic_cast<assessment::frmCashEntry&>(form);
    const assessment::DiscountOption cleared = assessment::clearedDiscountOption(gClientName);
    if (!gIsPharmaOptDiscountType || cleared == assessment::defaultDiscountOption(gClientName, gDefaultDiscount))
        return;
    clickOn(f.cmdClearAll);
    EXPECT_TRUE(f.control<QRadioButton>(assessment::optionControlName(cleared))->isChecked())
        << "the clearing chose another option than its own";
}

std::vector<ModalDriver> assessmentAnswers(Ending ending, Customer&)
{
    std::vector<ModalDriver> answers;
    if (ending == Ending::Save || ending == Ending::Print) {
        answers.push_back(supervisorSignsIn());
        // Not on a pre-numbered slip, whose number is the one in the box.
        answers.push_back(
            ModalDriver::forForm<assessment::frmChargeslip>([](assessment::frmChargeslip& d) { clickOn(d.cmdOK); })
                .optional());
    }
    return answers;
}

// ---- The manual postings: a patient found, a line typed, the discount
// ticked and applied where the form offers one.

// A cell clicked, the text typed over what it holds, and Enter.
void commit(ui::FlexGrid* grid, QLineEdit* editor, int row, int col, const QString& text)
{
    activate(grid->window()); // after a picker
    typeIntoCell(grid, editor, row, col, text);
}

// A line of the manual postings' grid: the item picked by name, its dosage
// and its quantity.
void postingLine(posting::ManualPostingForm& f, const QString& item, const QString& dosage, const QString& quantity,
                 Customer& customer)
{
    {
        const ModalDriver drugs = drugPicker(item);
        commit(f.flexMSEntry, f.txtEntry.data(), 1, 1, item);
    }
    commit(f.flexMSEntry, f.txtEntry.data(), 1, 3, dosage);
    lastFigure(customer, f.flexMSEntry, f.txtEntry.data(), 1, 4, quantity);
}

// The type A discount ticked, its last percent chosen and applied, where
// the form shows the panel.
void typeADiscount(ui::Form& f)
{
    auto* tick = f.control<QCheckBox>(QStringLiteral("chkTypeA"));
    if (!tick || !tick->isVisibleTo(f.window()) || !tick->isEnabled())
        return;
    if (!tick->isChecked())
        clickOn(tick);
    pickLast(f.control<QComboBox>(QStringLiteral("cmbA")));
    clickOn(f.control<QAbstractButton>(QStringLiteral("cmdApplyA")));
}

// The requesting doctor, where the form asks for one.
void doctor(ui::Form& f)
{
    auto* box = f.control<QLineEdit>(QStringLiteral("txtDocCode"));
    if (!box || !box->isVisibleTo(f.window()) || !box->isEnabled())
        return;
    retype(box, QStringLiteral("D001"));
    pressEnter();
}

void fillInpatientPosting(ui::Form& form, Customer& customer)
{
    auto& f = dynamic_cast<posting::frmEntry&>(form);
    retype(f.txtFind, QStringLiteral("24000101"));
    pressEnter();
    ASSERT_TRUE(f.patient().accepted);
    if (customer.lastFigureTyped)
        doctor(f); // nothing follows the last figure
    if (auto* markUp = dynamic_cast<company::frmEntryMarkup*>(&f)) {
        retype(markUp->txtMarkUp, QStringLiteral("20"));
        postingLine(f, QStringLiteral("Losartan"), QStringLiteral("OD"), QStringLiteral("10"), customer);
    } else {
        postingLine(f, QStringLiteral("Paracetamol"), QStringLiteral("TID"), QStringLiteral("6"), customer);
    }
    if (customer.lastFigureTyped)
        return;
    doctor(f);
    typeADiscount(f);
    activate(f.window());
}

void fillOutpatientPosting(ui::Form& form, Customer& customer)
{
    auto& f = dynamic_cast<posting::frmEntryOP&>(form);
    retype(f.txtHospNum, QStringLiteral("1001A"));
    pressEnter();
    ASSERT_TRUE(f.patient().accepted);
    if (auto* markUp = dynamic_cast<company::frmEntryOPMarkUp*>(&f))
        retype(markUp->txtMarkUp, QStringLiteral("20"));
    if (customer.lastFigureTyped)
        doctor(f);
    postingLine(f, QStringLiteral("Metformin"), QStringLiteral("BID"), QStringLiteral("10"), customer);
    if (customer.lastFigureTyped)
        return;
    doctor(f);
    typeADiscount(f);
    activate(f.window());
}

void fillEmployeePurchase(ui::Form& form, Customer& customer)
{
    auto& f = dynamic_cast<company::frmEmployee&>(form);
    const ModalDriver accounts = ModalDriver::forName(QStringLiteral("clsCompanyList"), [](QDialog&) {
                                     chooseByKeys(QStringLiteral("DELA ROSA"));
                                 }).optional();
    retype(f.txtHospNum, QStringLiteral("1003B")); // DELA ROSA, CARLO, an employee with a visit today
    customer.boxes.answer(vb::vbNo);               // not a fringe benefit
    pressEnter();
    ASSERT_FALSE(f.txtAcctNum->text().isEmpty());
    for (QRadioButton* basis : {f.optUnitCost.data(), f.optIN.data()})
        if (basis && basis->isVisibleTo(f.window()) && basis->isEnabled() && !basis->isChecked()) {
            clickOn(basis);
            break;
        }
    if (customer.lastFigureTyped)
        doctor(f);
    postingLine(f, QStringLiteral("Metformin"), QStringLiteral("BID"), QStringLiteral("10"), customer);
    if (customer.lastFigureTyped)
        return;
    doctor(f);
    typeADiscount(f);
    activate(f.window());
}

// ---- Returns: the patient's first issued medicine, one of it back.

void fillReturn(ui::Form& form, Customer& customer)
{
    auto& f = dynamic_cast<returns::frmReturn&>(form);
    const bool outPatient = dynamic_cast<returns::frmReturnOP*>(&f) != nullptr;
    retype(f.txtFind, outPatient ? QStringLiteral("1002A") : QStringLiteral("24000101"));
    pressEnter();
    ASSERT_TRUE(f.patient().loaded);
    activate(f.window());
    {
        const ModalDriver issued = ModalDriver::forName(QStringLiteral("clsIssuedMedicines"), [](QDialog& d) {
            QTableWidget* list = static_cast<hospital::PickerDialog&>(d).resultGrid();
            clickAt(list->viewport(), list->visualItemRect(list->item(0, 0)).center());
            pressEnter();
        });
        clickCell(f.flexMSEntry, 1, 1);
        clickOn(f.cmdEntry);
    }
    if (!customer.lastFigureTyped)
        commit(f.flexMSEntry, f.txtEntry.data(), 1, 4, QStringLiteral("1"));
    retype(f.txtDocCode, QStringLiteral("D001"));
    retype(f.txtRemarks, QStringLiteral("returned unopened"));
    if (customer.lastFigureTyped)
        lastFigure(customer, f.flexMSEntry, f.txtEntry.data(), 1, 4, QStringLiteral("1"));
    activate(f.window());
}

// ---- A paid receipt's line taken back on a credit advice.

void fillCashReturn(ui::Form& form, Customer& customer)
{
    auto& f = dynamic_cast<cashsales::frmReturnCash&>(form);
    retype(f.txtORNumber, QStringLiteral("OR-0004501"));
    pressEnter();
    {
        const ModalDriver lines = ModalDriver::forForm<cashsales::frmPostedOR>([](cashsales::frmPostedOR& p) {
            clickReceiptLine(p, QStringLiteral("PAR500"));
            clickOn(p.cmdSelect);
        });
        pressEnter();
    }
    activate(f.window());
    typeKeys(QStringLiteral("1"));
    if (customer.lastFigureTyped)
        return;
    pressEnter();
    activate(f.window());
}

// ---- A surcharge: a new one priced; Revoke takes back the first unpaid.

void fillSurcharge(ui::Form& form, Customer& customer)
{
    auto& f = dynamic_cast<assessment::frmSurcharge&>(form);
    if (customer.ending == Ending::Revoke)
        return; // the surcharge revoked is one saved before
    clickOn(f.cmdNew);
    typeKeys(QStringLiteral("250"));
    pickLast(f.cbPercent);
    activate(f.window());
}

std::vector<ModalDriver> surchargeAnswers(Ending ending, Customer& customer)
{
    std::vector<ModalDriver> answers;
    if (ending == Ending::Save)
        answers.push_back(
            ModalDriver::forForm<assessment::frmChargeslip>([](assessment::frmChargeslip& d) { clickOn(d.cmdOK); }));
    if (ending == Ending::Revoke)
        answers.push_back(ModalDriver::forForm<assessment::frmSurchargeList>([&customer](assessment::frmSurchargeList& l) {
            clickCell(l.fgSurchargeList, 1, 1);
            customer.boxes.answer(vb::vbOK).expect(QStringLiteral("Surcharge revoked."));
            clickOn(l.cmdRevoke);
            activate(l.window());
            pressEscape();
        }));
    return answers;
}

std::vector<ModalDriver> signInIfAsked(Ending, Customer&)
{
    std::vector<ModalDriver> answers;
    answers.push_back(supervisorSignsIn());
    return answers;
}

const QHash<QString, FormFiller>& fillers()
{
    static const QHash<QString, FormFiller> all{
        {QStringLiteral("frmCashEntry"), {nullptr, fillAssessment, assessmentAnswers, {}, assessmentAsCleared}},
        {QStringLiteral("frmEntry"), {nullptr, fillInpatientPosting, signInIfAsked}},
        {QStringLiteral("frmEntryMarkup"), {nullptr, fillInpatientPosting, signInIfAsked}},
        {QStringLiteral("frmEntryOP"), {nullptr, fillOutpatientPosting, signInIfAsked}},
        {QStringLiteral("frmEntryOPMarkUp"), {nullptr, fillOutpatientPosting, signInIfAsked}},
        {QStringLiteral("frmEmployee"), {nullptr, fillEmployeePurchase, signInIfAsked}},
        {QStringLiteral("frmReturn"), {nullptr, fillReturn, signInIfAsked}},
        {QStringLiteral("frmReturnOP"), {nullptr, fillReturn, signInIfAsked}},
        // Reprint CM reprints the advice just saved.
        {QStringLiteral("frmReturnCash"), {nullptr, fillCashReturn, signInIfAsked, {QStringLiteral("cmdReprint")}}},
        {QStringLiteral("frmSurcharge"), {nullptr, fillSurcharge, surchargeAnswers}},
        // Opened for the requests of the list's patient, which its Save and
        // Print post; both close it.
        {QStringLiteral("frmCommEntry"), {"its endings close it"}},
        {QStringLiteral("frmCommEntryOP"), {"its endings close it"}},
        {QStringLiteral("frmUDEntry"), {"its endings close it"}},
        {QStringLiteral("frmBuildDiscount"), {"a setting of the hospital, whose Save closes it"}},
    };
    return all;
}

} // namespace

const FormFiller* fillerOf(const QString& formName)
{
    const auto found = fillers().constFind(formName);
    return found == fillers().cend() ? nullptr : &*found;
}

} // namespace slate
