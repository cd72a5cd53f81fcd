#pragma once
// "Reports": one report date, and the shift for the per-shift reports. The
// menu item that opens it writes ReportType (the kind of report) first and
// enables "PER SHIFT" where it offers a per-shift report.
#include "reports/ReportDialogParts.h"

namespace reports {

class frmReports : public ReportRequestDialog {
    Q_OBJECT
public:
    frmReports();

    qint16 ReportType = 0;

    void cmdGenerate_Click() override;

    QPointer<ui::DatePicker> dpReportDate;
    QPointer<QCheckBox> chkShift;
    QPointer<QGroupBox> Frame1;
    QPointer<QLabel> Label1;
    QPointer<ui::ComboBox> cboShift;

protected:
    void buildControls(ui::FormWindow& window) override;

private:
    ShiftChoice shift_;
};

} // namespace reports
