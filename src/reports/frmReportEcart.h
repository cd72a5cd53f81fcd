#pragma once
// "E-Cart Income Report": a period and the patients (all, in-patients or
// out-patients) of the emergency-cart income report (code 80). The dialog
// stays open for the next report; "&Close" is its only way out.
#include "platform/ui/ControlArray.h"
#include "reports/ReportDialogParts.h"

#include <QRadioButton>

namespace reports {

class frmReportEcart : public ReportRequestDialog {
    Q_OBJECT
public:
    frmReportEcart();

    // Set by the menu (11); the dialog does not read it.
    qint16 ReportType = 0;

    void cmdGenerate_Click() override;

    QPointer<ui::DatePicker> dpStartDate;
    QPointer<ui::DatePicker> dpEndDate;
    ui::ControlArray<QRadioButton> optPType{QStringLiteral("optPType")}; // 0 "ALL", 1 "IPD", 2 "OPD"

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace reports
