#pragma once
// "Manual Posting ( OUT-PATIENT )": the pharmacy charges medicines by hand
// to an out-patient. The pharmacist picks the out-patient visit (or, at sites
// DALVO and KVT, a master patient record that the posting registers as a new
// visit), the form takes the visit's company account and doctor, the lines
// are typed into the entry grid and priced by the out-patient rules, and Save
// or Print posts them on charge slips of at most gMaximumReceiptEntry lines;
// Print also prints OPDChargeSlip.rpt for each slip. The form is cleared for
// the next patient after a posting.
//
// The main window shows it modally without setting anything and reads
// nothing back. Members are defined in frmEntryOP.cpp (window, opening,
// patient, account, doctor) and frmEntryOP_Save.cpp (Save, Print, the slip).
#include "entry/OutpatientLookup.h"
#include "entry/TypeABPanel.h"
#include "platform/ui/Widgets.h"
#include "posting/ManualPostingForm.h"

namespace posting {

class frmEntryOP : public ManualPostingForm {
    Q_OBJECT
public:
    frmEntryOP();

    // Controls (valid while loaded).
    QPointer<QLineEdit> txtHospNum;
    QPointer<QPushButton> cmdHospNum;
    QPointer<QLineEdit> txtAcctNum;
    QPointer<QPushButton> cmdAcctNum;
    QPointer<QLabel> lblAccount;
    QPointer<QLabel> lblDoctor;
    QPointer<QLabel> lblChargeSlip;
    QPointer<QLabel> lblNet;
    QPointer<QLabel> lblGross;
    QPointer<QLabel> lblDiscount;
    QPointer<QLineEdit> txtDiscount;
    QPointer<ui::BlinkingLabel> lblPrice; // "OUT PATIENT PRICE", blinking while the account pays out-patient prices
    entry::TypeABPanel* discountPanel = nullptr;

    // Form state (it outlives a closing).
    bool blnNewOPD = false;   // the patient is a master record: posted as a new visit
    QString strAccountNum;    // the registered visit's account

    // The patient accepted on the form, as its look-up captured it.
    using Patient = entry::AcceptedOutpatient;
    const Patient& patient() const { return patient_; }

    void cmdHospNum_Click();
    void cmdAcctNum_Click();
    void cmdDocCode_Click() override;
    void cmdPosted_Click() override;
    void ClearAll() override;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

    const ManualColumns& columns() const override { return outpatientColumns(); }
    int gridWidthTwips() const override { return kGridWidth; }
    QString patientId() const override { return patient_.accepted ? patient_.id : QString(); }
    bool hasPatient() const override { return patient_.accepted; }
    void focusPatientBox() override;
    void showTakenPatient() override;
    entry::ItemPickRules pickRules() const override { return {}; }
    void priceItem(ManualLine& line, const hospital::DrugItem& item, bool substitute) override;
    void showTotal(TotalEvent event) override;
    QString doctorCode() const override;
    QString doctorCaption() const override;
    void focusDoctorBox() override;
    ManualPostingRequest postingRequest() override;
    QString shownSlip() const override;
    void showSlip(const QString& slip) override;
    QString printPatientId() const override;
    void PrintChargeSlip(const QString& slip) override;
    // The out-patient look-up's rules (who the picker offers, the billing checks).
    virtual entry::OutpatientLookupRules outpatientLookupRules() const { return {}; }
    // The supervisor who allowed charges to this visit at its look-up.
    QString approvedBy() const override { return approvedBy_; }
    // The header's texts carry their blank before them (else after them).
    virtual bool blankBeforeHeaderTexts() const { return false; }
    // Whether a visit taken moves the focus to the account box (else it stays).
    virtual bool focusesAccountAfterVisit() const { return false; }
    // The station the printed slip names ("" for none).
    virtual QString slipStation() const { return {}; }
    // How many copies of the slip print (at ZEK the copies dialog asks).
    virtual int chargeSlipCopyCount() { return chargeSlipCopies(true); }
    QString withBlank(const QString& text) const;
    bool discountsConfirmed() override { return discountPanel->confirmAppliedBeforeSave(); }
    // The lines are charged only to the account the box took from the visit,
    // the master record or a look-up: another text typed there is refused,
    // naming how to take it.
    bool formChecksPass() override;
    bool limitsTypedLength() const override { return false; }

private:
    static constexpr int kGridWidth = 10290;
    void buildHeader(ui::FormWindow& window);
    void takeVisit(const hospital::OPDPatientInfo& visit);
    void takeMasterRecord(const entry::MasterPatient& master);
    void dropPatient();
    void showOutPrice(bool on);
    void setPatientLabels(const QString& name, const QString& hospitalNumber, const QString& sex, const QString& age);

    Patient patient_;
    QString linesPatient_; // the patient the grid's lines were entered for
    QString approvedBy_;
    entry::ChargedAccount account_; // the visit's billing checks, asked again at save
    QString takenAccount_;          // the account the box last took (not typed)
};

} // namespace posting
