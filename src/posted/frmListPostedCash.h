#pragma once
// "List Posted Cash": the paid cash purchases (pharmacy lines of paid
// assessments) of an in-patient or an out-patient, in the in-patient list's
// design. "&Reprint" prints the purchase's assessment slip; the flags are
// shown only through the senior-citizen card and list. Opened from the main
// window's menu only.
#include "posted/PostedList.h"

namespace posted {

class frmListPostedCash : public PostedList {
    Q_OBJECT
public:
    frmListPostedCash();

    void ComputeTotals() override;
    void SCDiscounter(bool apply) override;

protected:
    std::optional<ListedPatient> findPatient() override;
    PostedLines loadLines(const ListedPatient& patient) override;
    // The in-patient look-up asks to retry; the out-patient one shows the error.
    bool retriesOnError() const override;
    void reprintIssued(const PostedLine& line) override;
};

} // namespace posted
