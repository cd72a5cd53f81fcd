#pragma once
// The admission picker: admissions found by number or by the patient's name.
#include "hospital/components/Component.h"

#include <optional>

namespace hospital {

class PatientList : public Component {
public:
    // Mode 2 also lists discharged admissions (the posted-medicine lists look
    // at past stays); otherwise only patients still admitted are listed.
    static constexpr int kWithDischarged = 2;

    // Opens the picker seeded with text (an admission or hospital number, or
    // the start of "LAST, FIRST"). The chosen admission number; "" when the
    // user cancels.
    QString ShowList(const QString& text = {}, std::optional<int> mode = std::nullopt);

    // The rows the picker lists for text: Admission #, Hospital #,
    // Patient Name, Station, Room, Admitted, Discharged.
    db::Recordset find(const QString& text, std::optional<int> mode = std::nullopt);
};

} // namespace hospital
