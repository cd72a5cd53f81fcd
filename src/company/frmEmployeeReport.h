#pragma once
// "REPORT OPTIONS" of the employee medicine report: a period, one company
// account or one business class, and in-patients, out-patients or both. OK
// shows the summary in the report viewer; the dialog stays open.
#include "platform/ui/ControlArray.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace company {

inline const QString kNoBusinessClass = QStringLiteral("Business Class doesn't exists.");

class frmEmployeeReport : public ui::Form {
    Q_OBJECT
public:
    frmEmployeeReport();

    // The template and the eight values OK hands the report, by position.
    struct ReportRequest {
        QString templateName;
        QVariantList values;
    };
    ReportRequest request() const;

    void chkBC_Click();
    void validateAccount();
    void validateBusinessClass();
    void cmdOK_Click();
    void cmdCancel_Click() { unload(); }

    QPointer<ui::DatePicker> dtpBeginningDate;
    QPointer<ui::DatePicker> dtpEndDate;
    ui::ControlArray<QLineEdit> txtAccount{QStringLiteral("txtAccount")};
    QPointer<QToolButton> cmdFind;
    QPointer<QToolButton> cmdBC;
    QPointer<QCheckBox> chkBC;
    QPointer<QRadioButton> optInPatient;
    QPointer<QRadioButton> optOutPatient;
    QPointer<QRadioButton> optAll;
    ui::ControlArray<QPushButton> optOptions{QStringLiteral("optOptions")};

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void setBusinessClassMode(bool on);
    QPointer<ui::FocusValidator> validator_;
};

} // namespace company
