#pragma once
// The dosage component (gDosage) and its picker (gDosageList).
#include "hospital/components/Component.h"

#include <QString>

namespace hospital {

class clsDosage : public Component {
public:
    // True when the text (blanks around it ignored) is a dosage code, or
    // else a dosage's wording; DosageID, Dosage and Frequency then describe
    // it. False keeps the previous one.
    bool GetInfo(const QString& text);
    const QString& DosageID() const { return id_; }
    const QString& Dosage() const { return dosage_; }
    int Frequency() const { return frequency_; } // the usual quantity of the dosage

private:
    QString id_;
    QString dosage_;
    int frequency_ = 0;
};

class clsDosageList : public Component {
public:
    // The dosage picker; the chosen dosage code, "" when the user cancels.
    QString ShowList(const QString& text = {});
};

} // namespace hospital
