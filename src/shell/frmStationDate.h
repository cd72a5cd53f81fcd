#pragma once
// "Census Station": a nursing station and a date for the census report (32).
// The dialog stays open for the next report.
#include "platform/ui/Controls.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QPushButton;

namespace shell {

class frmStationDate : public ui::Form {
    Q_OBJECT
public:
    frmStationDate();

    void cmdGenerate_Click();
    void cmdClose_Click() { unload(); }

    QPointer<ui::ComboBox> cboStation;
    QPointer<ui::DatePicker> dpStartDate;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace shell
