// The opening and the change of patient both manual posting forms share.
#include "posting/ManualPostingForm.h"

#include "platform/vb/MsgBox.h"

namespace posting {

void ManualPostingForm::openEntry(int colouredHeightTwips)
{
    openGrid();
    blnSaved = false;
    blnPrinted = false;
    blnPrintMode = false;
    showLegendWhenColoured(colouredHeightTwips);
}

bool ManualPostingForm::mayTakePatient(const QString& id, const QString& linesPatient)
{
    if (!hasUnpostedLine(lines_) || id == linesPatient)
        return true;
    if (vb::askBeforeLosing(QStringLiteral("The lines entered for the previous patient are not saved. Discard them?"),
                            vb::vbQuestion | vb::vbYesNo)
        != vb::vbYes) {
        showTakenPatient();
        return false;
    }
    setUpEntryGrid();
    return true;
}

} // namespace posting
