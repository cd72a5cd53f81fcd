#pragma once
// "Employee List": employees found by name; Register makes the highlighted
// employee a new out-patient under the employee account (through the shared
// clsEmployeeReg), OK only notes the row's account.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace company {

inline const QString kNoAdvancesAccount = QStringLiteral("Account Not Valid, Employee doesnt have Advances Account");

class frmEmployeeList : public ui::Form {
    Q_OBJECT
public:
    frmEmployeeList();

    // Set by the caller before showing: the first search text.
    QString search;
    // The account of the row chosen with OK; emptied at every load.
    QString CompanyID;
    QString CompanyClass;

    // Fills the grid with the employees the text finds; a text that finds
    // nobody leaves the rows shown.
    void LoadEmployee(const QString& text);

    void cmdRegister_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { unload(); }

    QPointer<QLineEdit> txtSearch;
    QPointer<ui::FlexGrid> flexMSHList;
    QPointer<QPushButton> cmdRegister;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    QString currentCell(int col) const;
};

} // namespace company
