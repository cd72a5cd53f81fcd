#pragma once
// The pharmacy's dispensers (its employees), looked up by code: the checker
// of the shift dialog and the cash assessment, the dispenser report.
#include "hospital/components/Component.h"

namespace hospital {

// The department whose employees dispense: the pharmacy.
inline const QString kPharmacyDepartment = QStringLiteral("15");

class Dispensers : public Component {
public:
    // Finds the active pharmacy employee with that code. False (not found,
    // or an empty code) leaves the previous dispenser in place.
    bool search(const QString& code);

    QString Code() const { return code_; }
    QString DispenserName() const { return name_; }

private:
    QString code_;
    QString name_;
};

// The dispenser picker: the active pharmacy employees whose code or name
// begins with the text typed.
class DispenserList : public Component {
public:
    // The chosen dispenser's code; "" when the user cancels.
    QString ShowList(const QString& text = {});
};

} // namespace hospital
