#pragma once
// "List of Posted Medicines ( OUT-PATIENT )": the in-patient list's design for
// one out-patient visit (employee purchases included), found by OPD number.
// The out-patient forms open it with the visit's number in IDNum; the main
// window's menu opens it with IDNum empty.
#include "posted/PostedList.h"

namespace posted {

class frmListPostedOP : public PostedList {
    Q_OBJECT
public:
    frmListPostedOP();

protected:
    std::optional<ListedPatient> findPatient() override { return findVisit(); }
    // A failed look-up shows its error; there is no retry question.
    bool retriesOnError() const override { return false; }
};

} // namespace posted
