#pragma once
// "Drugs Consumption Report": one item, found by its code or picked by its
// name, and a period; "&Generate Report" asks for the drug distribution
// report of that item.
#include "platform/ui/ControlArray.h"
#include "reports/ReportDialogParts.h"

namespace reports {

class frmPostedDrugs : public ReportRequestDialog {
    Q_OBJECT
public:
    frmPostedDrugs();

    // The item title of the last successful search: name, description and,
    // when there is one, the supplier in brackets.
    QString strDrugName;

    void cmdFind_Click();
    void cmdGenerate_Click() override;

    QPointer<QLineEdit> txtFind;
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QLabel> lblDrugName{QStringLiteral("lblDrugName")}; // name, description, generic, on hand
    QPointer<ui::DatePicker> dpStart;
    QPointer<ui::DatePicker> dpEnd;
    QPointer<QCheckBox> chkAllDrugs;
    QPointer<QCheckBox> chkLogbook;
    QPointer<QCheckBox> chkJOV;

protected:
    void buildControls(ui::FormWindow& window) override;

private:
    // The item code the search ends with: the box's code when the drug
    // component knows it, else (for a name) the one picked; "" for none.
    QString findItem();
    void showItem();
};

} // namespace reports
