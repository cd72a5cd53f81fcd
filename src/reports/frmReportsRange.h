#pragma once
// "Reports" for a date range: a start and an end date, "PER SHIFT" with its
// shift, "Summary" and "New Format" where the menu shows them, the in- or
// out-patient choice, and the item classification of the consumption
// report. The menu item writes ReportType first. "&Generate Report" rebuilds
// the income summary first where the report needs it.
#include "reports/ReportDialogParts.h"

#include <QRadioButton>

namespace reports {

class frmReportsRange : public ReportRequestDialog {
    Q_OBJECT
public:
    frmReportsRange();

    qint16 ReportType = 0;

    void cmdGenerate_Click() override;

    QPointer<ui::DatePicker> dpStartDate;
    QPointer<ui::DatePicker> dpEndDate;
    QPointer<QCheckBox> chkType;
    QPointer<QCheckBox> chkSummary;
    QPointer<QCheckBox> chkShift;
    QPointer<QGroupBox> Frame1;
    QPointer<QLabel> Label1;
    QPointer<ui::ComboBox> cboShift;
    QPointer<QGroupBox> Frame2;
    QPointer<QRadioButton> optIPD;
    QPointer<QRadioButton> optOPD;
    QPointer<QCheckBox> chkClass;
    QPointer<QLabel> lblClassification;
    QPointer<ui::ComboBox> cboClass;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    // The classification the consumption report asks for: "%" for all, else
    // the id at the end of the chosen entry.
    QString classification() const;

    ShiftChoice shift_;
};

} // namespace reports
