#pragma once
// "List of Corrected Items": an item (typed, or found with the item look-up)
// and a period for the corrected-items report (code 95). The period runs
// from the first moment of its first day to the last moment of its last.
// The dialog stays open for the next report.
#include "reports/ReportDialogParts.h"

namespace reports {

class frmReportFilter : public ui::Form {
    Q_OBJECT
public:
    frmReportFilter();

    void cmdItemSearch_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { unload(); }

    QPointer<QLineEdit> txtItemCode;
    QPointer<QLineEdit> txtItemName;
    QPointer<ui::DatePicker> dpStartDate;
    QPointer<ui::DatePicker> dpEndDate;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace reports
