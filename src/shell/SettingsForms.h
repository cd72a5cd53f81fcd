#pragma once
// The two small settings dialogs of the main window: the default discount
// percentages ("BUILD FILE") and the options of the options component.
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

class frmBuildDiscount : public ui::Form {
    Q_OBJECT
public:
    frmBuildDiscount();

    void cmdSave_Click();

    QPointer<QLineEdit> txtCash, txtEmployee, txtSC, txtVAT;
    QPointer<QPushButton> cmdSave;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    bool saved_ = true; // false when the last save failed
};

class frmOptions : public ui::Form {
    Q_OBJECT
public:
    frmOptions();

    void cmdOK_Click();

    QPointer<QLineEdit> txtSCDiscount, txtRefreshRate;
    QPointer<QPushButton> cmdOK;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;
};

namespace shell {
// "Build Discount Percentage": the discount editor, modally.
void OpenBuildDiscount(QWidget* mainWindow);
// "&Options": the options dialog, without waiting for it.
void OpenOptions(QWidget* mainWindow);
} // namespace shell
