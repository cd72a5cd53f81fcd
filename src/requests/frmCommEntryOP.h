#pragma once
// "Communication File Entry ( OUT-PATIENT )": the pending ward requests of
// one out-patient. It works as the in-patient form does (editor, line
// commit, item entry, save checks, posting, barcode verification) and
// differs in its opening (the out-patient record and its company account),
// its pricing by the company's out-patient price flag, its charge slip
// (read back from the posted lines) and its prescriptions.
//
// The main window sets StationName, RequestedStationID and PatientID (in this
// order), shows the form modally and, once it has closed, reloads its list
// unless CancelledForm.
//
// Its members are defined in frmCommEntryOP.cpp and frmCommEntryOP_Print.cpp.
#include "hospital/components/OPDPatient.h"
#include "requests/OutpatientPricing.h"
#include "requests/frmCommEntry.h"

namespace requests {

class frmCommEntryOP : public frmCommEntry {
    Q_OBJECT
public:
    frmCommEntryOP();

    static constexpr int kColumns = 27;

    // Public property besides those of the in-patient form.
    QString StationName;

    // Form state.
    QString PatientAccount; // the out-patient's company account

    QPointer<QLabel> lblPrice;
    QPointer<QTimer> TimerPrice;
    QPointer<QPushButton> cmdPrintPrescription;
    QPointer<QPushButton> cmdPrintPresSave;

    // True when the company account takes the out-patient price.
    bool isForOutPrice(const QString& accountNumber) const;

    void cmdPrintSave_Click() override;
    void cmdPrintPresSave_Click() { cmdPrintSave_Click(); }
    void cmdPrintPrescription_Click();
    void cmdPosted_Click() override;
    void PrintChargeSlip() override;
    void TimerPrice_Timer();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void writeItemPrices(int row, const hospital::DrugItem& item) override;
    void fillChangedLine(int row) override;
    hospital::StockCardLine stockCardLine(int row, const QString& slip, double amount, const QString& when) override;
    double fallbackUnitPrice() override;
    QString chargePrintUser() const override;
    bool entryNeedsUsableCode() const override { return false; }
    bool cancelledScanShowsWrong() const override { return true; }
    void gridFocusHandled() override;

private:
    void setUpOutpatientGrid();
    bool openOutpatient();
    void loadOutpatientLines(db::Recordset& pending);
    OutpatientPriceRules priceRules(bool changeRequest = false) const;
    bool searchRequestedItem(const QString& code);
    QString lineDescription(const hospital::DrugItem& item) const;

    hospital::OPDPatientInfo outpatient_;
    bool changeRequestPricing_ = false;
};

} // namespace requests
