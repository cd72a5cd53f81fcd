#pragma once
// The requesting doctor of a posting: the typed code, or the doctor picker
// when it is not a doctor's.
#include <QString>

namespace entry {

struct DoctorLookup {
    enum class Outcome {
        NothingChosen, // the picker was cancelled
        NotFound,      // "Doctor's code is not found."
        Found,
    };
    Outcome outcome = Outcome::NothingChosen;
    QString code;
    QString name;

    bool found() const { return outcome == Outcome::Found; }
};

DoctorLookup lookUpDoctor(const QString& typed);

} // namespace entry
