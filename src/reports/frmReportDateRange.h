#pragma once
// "Date Range": a period, and for the income reports by transaction date a
// summary choice, for the reports the main window's menu picks by
// ReportType: income by transaction date of in-patients (1), out-patients
// (2) and cash sales (3), the senior-citizen logbook (4), antibiotic
// monitoring (5) and the admission list of a period (6). The dialog stays
// open for the next report.
#include "reports/ReportDialogParts.h"

namespace reports {

class frmReportDateRange : public ReportRequestDialog {
    Q_OBJECT
public:
    frmReportDateRange();

    qint16 ReportType = 0;

    // The report code of ReportType and the summary choice; 0 for none.
    static int ReportCodeFor(int reportType, bool summary);

    void cmdGenerate_Click() override;

    QPointer<QCheckBox> chkSummary;
    QPointer<ui::DatePicker> dpStartDate;
    QPointer<ui::DatePicker> dpEndDate;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace reports
