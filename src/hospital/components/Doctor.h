#pragma once
// The doctor component (gDoctor) and its picker (gDoctorList).
#include "hospital/components/Component.h"

#include <QString>

namespace hospital {

class Doctor : public Component {
public:
    // True when the code (blanks around it ignored) is a doctor's; DoctorCode
    // and DoctorName then describe that doctor. False keeps the previous one.
    bool search(const QString& code);
    const QString& DoctorCode() const { return code_; }
    const QString& DoctorName() const { return name_; } // "LAST, FIRST MIDDLE"

private:
    QString code_;
    QString name_;
};

class clsDoctorList : public Component {
public:
    // The doctor picker, seeded with text (code or name); the chosen doctor's
    // code, "" when the user cancels.
    QString ShowList(const QString& text);
};

} // namespace hospital
