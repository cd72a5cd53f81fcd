#pragma once
// "Employee Medicines": a hospital employee's purchase charged to the
// employee's company account as an out-patient charge. The pharmacist names
// the employee (an out-patient visit typed or picked, an employee registered
// from the employee list, or a master patient record posted as a new visit),
// answers whether the purchase is a fringe benefit, chooses the account,
// enters the lines at the employee prices, applies the employee discount and
// saves or prints: every line of a save goes on one charge slip, after the
// account and its credit limit are checked. Print prints
// OPDChargeSlip_Emp.rpt once the slip is posted.
//
// The manual posting form configured: the grid, editor, item and quantity
// entry, posting passes and slip print are the shared ones; what differs is
// said through its hooks. The main window shows it modally without setting
// anything and reads nothing back. Members are defined in frmEmployee.cpp
// (window, opening, employee, account), frmEmployee_Lines.cpp (prices,
// discounts, totals) and frmEmployee_Save.cpp (checks, posting, slip).
#include "company/EmployeeAccountLookup.h"
#include "company/EmployeePricing.h"
#include "entry/OutpatientLookup.h"
#include "entry/TypeABPanel.h"
#include "posting/ManualPostingForm.h"

#include <QCheckBox>
#include <QHash>
#include <QSet>
#include <QRadioButton>

namespace company {

class frmEmployee : public posting::ManualPostingForm {
    Q_OBJECT
public:
    frmEmployee();

    // An OPD number to show when the form opens (no caller sets it).
    QString PatientID;

    // Controls (valid while loaded).
    QPointer<QLineEdit> txtHospNum;
    QPointer<QPushButton> cmdHospNum;
    QPointer<QCheckBox> chkFringe;
    QPointer<QLineEdit> txtAcctNum;
    QPointer<QPushButton> cmdAcctNum;
    ui::ControlArray<QLabel> lblAccount{QStringLiteral("lblAccount")}; // 0 company, 1 date employed, 2 charge slip
    QPointer<QLabel> lblDiscountCaption;
    QPointer<QLineEdit> txtDiscount;
    QPointer<QLabel> lblPercent;
    QPointer<QLabel> lblGross;
    QPointer<QLabel> lblDiscount;
    QPointer<QLabel> lblNet;
    QPointer<QLabel> lblCreditLimit; // "Credit Limit:"
    QPointer<QLabel> lblCredit;
    QPointer<QLabel> lblCreditTotal; // "Total Medicine Charges:"
    QPointer<QLabel> lblTotalCredit;
    entry::TypeABPanel* discountPanel = nullptr;
    QPointer<QGroupBox> Frame5; // "Price Basis"
    QPointer<QRadioButton> optUnitCost;
    QPointer<QRadioButton> optIN;

    // The person is a master patient record: the lines post as a new visit.
    bool blnMasterPatient = false;

    // The person accepted on the form, as the look-up captured it.
    using Person = entry::AcceptedOutpatient;
    const Person& person() const { return person_; }

    void cmdHospNum_Click();
    void cmdAcctNum_Click();
    void cmdPosted_Click() override;
    // Cancel Request: the lines below the cancelled one move up; row 1 becomes current.
    void clearLine(int row) override;
    void placeCursorAfterClear() override;
    void ClearAll() override;
    // Account validation of Save and Print: the account box normalised to the
    // account of its kind, refused with "Invalid Account Number!".
    bool ValidateAccount();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

    const posting::ManualColumns& columns() const override;
    int gridWidthTwips() const override { return kGridWidth; }
    QString patientId() const override { return person_.accepted ? person_.id : QString(); }
    bool hasPatient() const override { return person_.accepted; }
    void focusPatientBox() override;
    entry::ItemPickRules pickRules() const override;
    entry::QuantityCheckRules quantityRules() const override;
    void priceItem(posting::ManualLine& line, const hospital::DrugItem& item, bool substitute) override;
    void showTotal(TotalEvent event) override;
    bool savesLine(const posting::ManualLine& line) const override;
    bool offersPriceChange() const override { return false; }
    bool dosageReplacesQuantity() const override { return true; }
    bool limitsTypedLength() const override { return false; }

    void cmdDocCode_Click() override {}
    // The account stands where the other forms pass the requesting doctor.
    QString doctorCode() const override;
    QString doctorCaption() const override;
    void focusDoctorBox() override;
    bool checksPrescriber() const override { return false; }
    bool formChecksPass() override;
    int maxLinesPerSlip() const override { return posting::kManualLineCount; }
    posting::ManualPostingRequest postingRequest() override;
    QString shownSlip() const override;
    void showSlip(const QString& slip) override;
    QString printPatientId() const override;
    void PrintChargeSlip(const QString& slip) override;

private:
    static constexpr int kGridWidth = 10290;
    void buildHeader(ui::FormWindow& window);
    void buildDiscountsAndBasis(ui::FormWindow& window, int top);
    void connectControls(ui::FormWindow& window);
    void takeVisit(const hospital::OPDPatientInfo& visit);
    void takeMasterRecord(const entry::MasterPatient& master);
    void lockPerson();
    void setPersonLabels(const QString& name, const QString& hospitalNumber, const QString& sex, const QString& age);
    // "Is this a fringe benefit?": Yes ticks the box, No unticks it.
    bool askFringeBenefit();
    void accountEntered();
    void fringeChanged();
    void showCredit(const std::optional<CreditFigures>& credit);
    EmployeePriceSettings priceSettings() const;
    double discountPercent() const;
    // The employee discount of site KVT on every line.
    void computeKvtDiscounts();
    // The price basis of site VELSKA: every line re-priced at its unit cost
    // or at its selling price.
    void ApplyPrice();
    void applyTypeA();
    void removeTypeA();
    // The lines priced less the discount box's rate (a senior citizen's item
    // picked after an Apply) back at the price the rate came off, before the
    // rate is applied again or taken off.
    void restoreRegularPrices();
    void priceLinesAwaitingQuantity();
    // A discounted line whose quantity was committed again takes the type A
    // rate applied (the box stays ticked, the line stays discounted).
    void reapplyTypeA();
    // The three totals: the net the save posts, the lines' discounts, and
    // the gross that is their sum.
    struct Totals {
        vb::Money gross;
        vb::Money discount;
        vb::Money net;
    };
    Totals totals() const;
    // The amount of the lines that can be saved (what the save posts).
    vb::Money netAmount() const;
    void showHiddenColumns();

    // What a posted line records on the stock card: the price it was charged
    // at before its discount, and that discount.
    EmployeeCardFigures cardFigures(const posting::ManualLine& line) const;

    Person person_;
    // The mark-up group's figures of each item priced by the group formula.
    QHash<QString, MarkUpGroupFigures> groupFigures_;
    // The price a rate came off, of each item priced less it.
    QHash<QString, vb::Money> undiscountedPrices_;
    // The lines (0-based) that carried a type A discount at the last total.
    QSet<int> discountedLines_;
};

} // namespace company
