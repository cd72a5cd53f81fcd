#pragma once
// "Dispenser Report": a dispenser (a pharmacy user, found by code or picked
// by name), a day or a range of days, and optionally a shift. "&Generate
// Report" asks for the list of what the dispenser posted that day (code 11)
// or the distribution over the range (code 20). Esc closes it.
#include "platform/ui/ControlArray.h"
#include "reports/ReportDialogParts.h"

#include <QRadioButton>

namespace reports {

class frmDispReport : public ReportRequestDialog {
    Q_OBJECT
public:
    frmDispReport();

    void cmdSearch_Click();
    void cmdGenerate_Click() override;
    void chkShift_Click();
    void optDaily_Click(int index);

    QPointer<QLineEdit> txtIssued;
    QPointer<QPushButton> cmdSearch;
    QPointer<QLabel> lblIssued;
    QPointer<ui::DatePicker> dpReportDate;
    QPointer<QLabel> lblTo;
    QPointer<ui::DatePicker> dpEndDate;
    QPointer<QCheckBox> chkShift;
    QPointer<QGroupBox> fraShift;
    QPointer<QRadioButton> optFirst;
    QPointer<QRadioButton> optSecond;
    QPointer<QRadioButton> optThird;
    ui::ControlArray<QRadioButton> optDaily{QStringLiteral("optDaily")}; // 0 Daily, 1 Range (Distribution)

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    void LoadShift();
    void ClearShift();
    // "1", "2" or "3" for the shift chosen, "" for none.
    QString shift() const;
};

} // namespace reports
