#include "entry/DoctorLookup.h"

#include "core/Components.h"
#include "hospital/components/Doctor.h"
#include "platform/vb/MsgBox.h"

namespace entry {

DoctorLookup lookUpDoctor(const QString& typed)
{
    DoctorLookup result;
    const QString code = gDoctor->search(typed) ? typed : gDoctorList->ShowList(typed);
    if (code.isEmpty())
        return result;
    if (!gDoctor->search(code)) {
        vb::MsgBox(QStringLiteral("Doctor's code is not found."), vb::vbExclamation);
        result.outcome = DoctorLookup::Outcome::NotFound;
        return result;
    }
    result.outcome = DoctorLookup::Outcome::Found;
    result.code = gDoctor->DoctorCode();
    result.name = gDoctor->DoctorName();
    return result;
}

} // namespace entry
