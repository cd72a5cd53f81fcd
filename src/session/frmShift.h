#pragma once
// "Shift Entry": the working shift every posting is stamped with, suggested
// from the server's clock and the stored shift start hours; at site KVT also
// the user's charge-slip counter and the checker. Closing stores whether this
// workstation dispenses as the main or the satellite pharmacy.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace session {

class frmShift : public ui::Form {
    Q_OBJECT
public:
    frmShift();

    // 0 until the first choice, then 1, 2 or 3.
    int Shift = 0;

    // Fills the charge-slip box with the user's counter (site KVT).
    void GetChargeSlipNumber();
    void cmdSearch_Click();
    void cmdOk_Click();

    QPointer<QRadioButton> optFirst, optSecond, optThird;
    QPointer<QLabel> lblFirst, lblSecond, lblThird;
    ui::ControlArray<QRadioButton> optMain{QStringLiteral("optMain")};
    QPointer<QLineEdit> txtChargeslip, txtCheckerID, txtCheckerName;
    QPointer<QPushButton> cmdSearch, cmdOk;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void selectShift(int shift);
    void selectNone();
    void suggestShift();
    int choice() const;

    int shiftAtOpening_ = 0;
    bool checkerFound_ = false;
    QPointer<QButtonGroup> shifts_;
    QPointer<QGroupBox> fraChargeslip_, fraChecker_;
};

// The main window's caption for a shift: "Tolbrane (First Shift) v.1.0.0";
// "" for a value that is no shift.
QString ShiftCaption(int shift);
// The menu command "C&hanges Shift": shows the dialog and sets the caption.
void ChangeShift(QWidget* mainWindow);

} // namespace session
