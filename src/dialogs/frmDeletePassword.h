#pragma once
// The supervisor sign-in ("Access Code Entry"): a supervisor's user code and
// password, checked against the hospital's password table. Used as the
// override for a discharged and billed account (full height, with the note)
// and as the validation before a save (Height 2400, the note cut away).
#include "platform/ui/Form.h"
#include "platform/ui/PasswordBox.h"

#include <QPointer>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dialogs {

class frmDeletePassword : public ui::Form {
public:
    static constexpr int kFullHeight = 3660;    // twips
    static constexpr int kCompactHeight = 2400; // twips: the note is cut away

    frmDeletePassword();

    // Results, reset each time the dialog becomes active, kept after closing.
    bool OKCharge = false;
    QString VerifyID;

    // The window height in twips. A caller sets it before showing; it goes
    // back to the designed height when the dialog unloads.
    int Height() const { return height_; }
    void setHeight(int twips);

    // True when the password table holds a supervisor (department "15" or
    // "00", right codes "A" and "S") with this code and password.
    bool GetPassword(const QString& EmployeeID, const QString& Password);

    QPointer<QLabel> lblTitle;
    QPointer<QLineEdit> txtUserID;
    QPointer<ui::PasswordBox> txtPassword;
    QPointer<QPushButton> cmdEnter;
    QPointer<QLabel> lblNote;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    void applyHeight();
    void cmdEnter_Click();

    int height_ = kFullHeight;
};

} // namespace dialogs
