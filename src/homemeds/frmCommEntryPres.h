#pragma once
// "Communication File Entry" for take-home medicines: the pending take-home
// (or refill) requests of one patient, priced as an in-patient's ward
// request, checked against the quantity left for refill, posted on charge
// slips with the take-home requests marked, and printed as charge slips and
// doctors' prescriptions.
//
// It is the ward request form configured: its own opening (no billing
// check, no MDRP price, the requests from the take-home queue), the refill
// question before the stock check, its save checks, the take-home queue in
// the posting (the slip kept on the patient's take-home rows, the requests
// marked and withdrawn there), and the prescriptions after Print/Save.
//
// The main window sets isHomeMed, RequestedStationID and PatientID, shows the
// form modally and, once it has closed, reloads its list unless
// CancelledForm.
#include "requests/RequestQueries.h"
#include "requests/frmCommEntry.h"

#include <QHash>

namespace homemeds {

class frmCommEntryPres : public requests::frmCommEntry {
    Q_OBJECT
public:
    frmCommEntryPres();

    // Public property besides those of the ward request form: take-home
    // (true) or refill requests.
    bool isHomeMed = false;

    QPointer<QPushButton> cmdPrintPrescription;
    QPointer<QPushButton> cmdPinrtPresSave;

    // Prints one prescription per take-home request of the patient and doctor.
    void cmdPrintPrescription_Click();
    void cmdPinrtPresSave_Click() { cmdPrintSave_Click(); }

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

    const QList<requests::SaveCheck>& savePlan() const override;
    const QList<requests::SaveCheck>& printSavePlan() const override;
    void configurePosting(requests::PostingRequest& request) const override;
    void beforePrintSave() override;
    void afterPrintSave() override;
    bool quantityAllowed(int row, double quantity) override;
    std::optional<QString> aboveStockRefusal() const override;
    bool withdrawRequest(const requests::RequestLine& line) override;
    QString slipStationName() const override { return {}; }

private:
    bool openHomeMedicines();
    QString queuePatient() const;

    // What was left to refill of each listed request (by its number) when
    // the form listed it.
    QHash<QString, double> listedLeft_;
    // At site ZQ, the prescriptions of the orders Print/Save dispenses, read
    // while they still wait: its save dispenses them before they print.
    QList<requests::PrescriptionRow> printSavePrescriptions_;
    QString printSavePatient_; // whose prescriptions those are
};

} // namespace homemeds
