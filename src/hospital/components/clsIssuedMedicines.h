#pragma once
// The issued-medicine pickers of the returns (gIssuedMedicines): the items
// issued to a patient, on every slip or on one. Chargeslip and IssuedQuantity
// describe the latest choice; a pick that chooses nothing clears them, so a
// line never takes another pick's slip or quantity.
#include "hospital/components/Component.h"

#include <QString>

namespace hospital {

class clsIssuedMedicines : public Component {
public:
    // Every item issued to the patient, one row per slip and item; the chosen
    // item code, "" when nothing is chosen.
    QString ListIssuedbyDrugs(const QString& patientId);
    // The items of one slip of the patient.
    QString ShowList(const QString& patientId, const QString& chargeSlip, const QString& patientName);

    const QString& Chargeslip() const { return chargeslip_; }
    double IssuedQuantity() const { return issuedQuantity_; }

private:
    QString pick(const QString& patientId, const QString& chargeSlip, const QString& title);

    QString chargeslip_;
    double issuedQuantity_ = 0;
};

} // namespace hospital
