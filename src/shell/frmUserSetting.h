#pragma once
// "User Setting": pick an employee and set that employee's pharmacy rights.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;


class frmUserSetting : public ui::Form {
    Q_OBJECT
public:
    frmUserSetting();

    // Refills the employee list for a search text.
    void SearchEmployee(const QString& text);
    // Loads the rights of the employee in a grid row (1 = first employee).
    void grdList_Click(int row);
    void LoadUserRights(const QString& employeeId);
    void chkSelectAll_Click();
    void cmdSave_Click();

    // The employee whose rights the boxes show ("" before one is loaded).
    QString loadedEmployee() const { return loaded_; }

    QPointer<QLineEdit> txtSearch;
    QPointer<ui::FlexGrid> grdList;
    QPointer<QCheckBox> chkManualPosting, chkProcessRequest, chkUnitDose, chkReturned, chkCorrection,
        chkViewPostedMeds, chkDrugInquiry, chkVerification, chkViewReport, chkIncomeReport, chkSelectAll,
        chkCanViewCorrected;
    QPointer<QPushButton> cmdSave, cmdClose;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    QList<QCheckBox*> nineBoxes() const;
    QString loaded_;
};

namespace shell {
// The menu command "&User Settings": the editor for a user the current-user
// component allows, then the acting user's rights again.
void OpenUserSettings(QWidget* mainWindow);
} // namespace shell
