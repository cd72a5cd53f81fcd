#pragma once
// "List of Posted Medicines ( IN-PATIENT )": what the pharmacy issued, took
// back and corrected for one admission. The ward request, home-medicine,
// unit-dose, posting, company and return forms open it with the admission in
// IDNum; the main window's menu opens it with IDNum empty.
#include "posted/PostedList.h"

namespace posted {

// The in-patient list's design, which the cash list changes in places.
PostedListDesign inPatientListDesign();

class frmListPosted : public PostedList {
    Q_OBJECT
public:
    frmListPosted();

    // The printed patient's category, loaded by GetParameters for the drug
    // profile (empty when the admission has none).
    QString Age;
    QString Sex;
    QString SR;
    QString PM;
    QString CASH;

    void GetParameters(const QString& admission);
    void cmdDrugProfile_Click() override;

protected:
    std::optional<ListedPatient> findPatient() override { return findAdmission(); }
};

} // namespace posted
