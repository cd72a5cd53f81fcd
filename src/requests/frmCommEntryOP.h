#pragma once
// "Communication File Entry ( OUT-PATIENT )": the pending ward requests of
// one out-patient. It works as the in-patient form does (editor, line
// commit, item entry, save checks, posting, barcode verification) and
// differs in its opening (the out-patient record and its company account),
// its request kind (pricing by the company's out-patient price flag, the
// out-patient's stock-card slots), its charge slip (read back from the posted
// lines) and its prescriptions.
//
// The main window sets StationName, RequestedStationID and PatientID (in this
// order), shows the form modally and, once it has closed, reloads its list
// unless CancelledForm.
//
// Its members are defined in frmCommEntryOP.cpp and frmCommEntryOP_Print.cpp.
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
    QPointer<ui::Blink> TimerPrice; // the out-patient price label's blink
    QPointer<QPushButton> cmdPrintPrescription;
    QPointer<QPushButton> cmdPrintPresSave;

    void cmdPrintSave_Click() override;
    void cmdPrintPresSave_Click() { cmdPrintSave_Click(); }
    void cmdPrintPrescription_Click();
    void cmdPosted_Click() override;
    void PrintChargeSlip(const QString& slip) override;
    void TimerPrice_Timer();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    bool entryNeedsUsableCode() const override { return false; }
    bool cancelledScanShowsWrong() const override { return true; }
    bool saveNeedsScannedCurrentLine() const override { return false; }

private:
    void setUpOutpatientGrid();
    bool openOutpatient();
    QString lineDescription(const hospital::DrugItem& item) const;
};

} // namespace requests
