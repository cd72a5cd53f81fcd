#pragma once
// The location and date-range dialog of the fast- and slow-moving drug,
// expiring-drug and consumption reports. ReportType is the report code
// itself (83 to 86, 88 to 91), set by the menu, which also retitles the
// dialog and hides or shows its location and classification choices. Only
// the location reports (83, 85) list the locations; every request carries
// "20" as the location at site X4TU. The dialog stays open for the next
// report.
#include "platform/ui/DataCombo.h"
#include "reports/ReportDialogParts.h"

namespace reports {

class frmLocDateRange : public ui::Form {
    Q_OBJECT
public:
    frmLocDateRange();

    qint16 ReportType = 0;

    void FillLocationList();
    void FillClassificationList();
    void chkClassification_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { unload(); }

    QPointer<QGroupBox> FrameLoc;
    QPointer<ui::DataCombo> cbLocation;
    QPointer<QCheckBox> chkClassification;
    QPointer<QGroupBox> frameClassification;
    QPointer<ui::DataCombo> cbClassification;
    QPointer<ui::DatePicker> dpStartdate;
    QPointer<ui::DatePicker> dpEndDate;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace reports
