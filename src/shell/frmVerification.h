#pragma once
// "Verification": a billing document's reference number, checked against
// the billing database when the box is left, then printed as report
// ReportType (18) by the viewer. The dialog stays open for the next number.
#include "platform/ui/FocusValidator.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace shell {

class frmVerification : public ui::Form {
    Q_OBJECT
public:
    frmVerification();

    qint16 ReportType = 0;

    // optOptions(0) "&OK", optOptions(1) "&Cancel".
    void optOptions_Click(int Index);
    // The number check run when the box is left: true when the document exists.
    bool txtRefNum_Validate();

    QPointer<QLineEdit> txtRefNum;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    QPointer<ui::FocusValidator> validator_;
};

} // namespace shell
