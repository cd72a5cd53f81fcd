/*
 * Builds and runs the supervisor sign-in. buildControls lays out the title band, the user code and
 * password boxes, the OK button and the note. It routes Enter from the code box to the password,
 * Enter from the password to cmdEnter_Click, and Esc to closing with no result. cmdEnter_Click
 * checks the code and password through GetPassword; only a match sets OKCharge and VerifyID and
 * unloads. The window height is a separate setting, applied whenever the window exists and reset
 * to the full height on each unload.
 */
#include "dialogs/frmDeletePassword.h"

#include "core/FieldValues.h"
#include "dialogs/DialogQueries.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/KeyFilters.h"
#include "dialogs/modEncryption.h"
#include "platform/ui/PasswordBox.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "platform/vb/TextCipher.h"
#include "platform/vb/Twips.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace dialogs {

frmDeletePassword::frmDeletePassword()
    : ui::Form(QStringLiteral("frmDeletePassword"))
{
}

void frmDeletePassword::setHeight(int twips)
{
    // The height is stored first, so a height set before the window is built is applied when
    // buildControls calls applyHeight.
    height_ = twips;
    applyHeight();
}

void frmDeletePassword::buildControls(ui::FormWindow& window)
{
    // No title bar: the blue band below is its title.
    makePictureDialog(window);
    window.setFixedBorder(true);
    window.setWindowTitle(QStringLiteral("Access Code Entry"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 8);
    lblTitle = new QLabel(QStringLiteral("Access Code Entry"), &window);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("background: #0000C0; color: white; font-weight: bold; "
                                           "font-size: 12pt; padding: 6px;"));
    layout->addWidget(lblTitle);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    body->addWidget(new QLabel(QStringLiteral("Please sign in to validate user..."), &window));
    auto* form = new QFormLayout;
    txtUserID = new QLineEdit(&window);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtPassword = new ui::PasswordBox(&window);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    // Masked: each character shows as a bullet.
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    form->addRow(QStringLiteral("User Code / ID"), txtUserID);
    form->addRow(QStringLiteral("User Password"), txtPassword);
    body->addLayout(form);
    cmdEnter = new QPushButton(QStringLiteral("&OK"), &window);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setAutoDefault(false);
    body->addWidget(cmdEnter, 0, Qt::AlignRight);
    lblNote = new QLabel(QStringLiteral("* Patients account was already discharged and billed. Please contact your "
                                        "EDP or Supervisor for password verification."),
                         &window);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setStyleSheet(QStringLiteral("background: #FFFFC0; border: 1px solid #C0C080; padding: 4px;"));
    body->addWidget(lblNote);
    layout->addLayout(body);
    window.setFixedWidth(vb::twipsToPixels(4800));

    onEnter(txtUserID, [this] { txtPassword->setFocus(); });
    onEnter(txtPassword, [this] { cmdEnter_Click(); });
    for (QLineEdit* box : {txtUserID.data(), static_cast<QLineEdit*>(txtPassword.data())}) {
        onKeyPress(box, [this](int key, const QString&) {
            if (key != Qt::Key_Escape)
                return false;
            // Esc closes without touching the results, so OKCharge stays false as Form_Activate
            // set it.
            unload();
            return true;
        });
    }
    QObject::connect(cmdEnter, &QPushButton::clicked, this, [this] { cmdEnter_Click(); });
    applyHeight();
}

void frmDeletePassword::applyHeight()
{
    // Before the controls exist the height is only stored; buildControls ends by calling this to
    // apply it.
    if (!lblNote || !window())
        return;
    // The note sits at the foot: a shorter window cuts it away.
    lblNote->setVisible(height_ >= kFullHeight);
    // At the compact 2400 twips the note is hidden; any height of 3660 or more shows it.
    window()->setFixedHeight(vb::twipsToPixels(height_));
}

void frmDeletePassword::Form_Activate()
{
    // Both results are cleared on every activation, so a result from an earlier showing is never
    // read as this one's.
    OKCharge = false;
    VerifyID.clear();
    txtUserID->setFocus();
}

void frmDeletePassword::Form_Unload(bool&)
{
    // Resets the height so the next caller that does not call setHeight gets the full dialog with
    // the note.
    height_ = kFullHeight;
}

void frmDeletePassword::cmdEnter_Click()
{
    const QString userCode = vb::trim(txtUserID->text());
    QString password = vb::trim(txtPassword->password());
    // The guard wipes the trimmed copy of the password on every return below, including the early
    // ones.
    auto forget = qScopeGuard([&password] { vb::wipeSecret(password); });
    // A character the password table's cipher cannot hold would match any other.
    if (!vb::cipherCanHold(password)) {
        vb::MsgBox(QStringLiteral("The password contains a character that cannot be used. Please type it again."),
                   vb::vbInformation);
        txtPassword->setFocus();
        return;
    }
    bool accepted = false;
    // A failing lookup is reported, and the dialog stays open with its results unchanged.
    try {
        accepted = GetPassword(userCode, password);
    } catch (const vb::AppError& error) {
        vb::MsgBox(error.description(), vb::vbCritical);
        return;
    }
    if (accepted) {
        OKCharge = true;
        VerifyID = userCode;
        unload();
        return;
    }
    vb::MsgBox(QStringLiteral("Password not valid!"), vb::vbInformation);
    // The password box is refocused only if it still exists after the modal message.
    if (txtPassword)
        txtPassword->setFocus();
}

bool frmDeletePassword::GetPassword(const QString& EmployeeID, const QString& Password)
{
    // The typed password is encrypted with CipherKey, and the cipher, not the plain text, is
    // passed to the query and then wiped.
    QString cipher = Crypt(QStringLiteral("E"), CipherKey(), Password);
    const bool found = queries::isSupervisorPassword(EmployeeID, cipher);
    vb::wipeSecret(cipher);
    return found;
}

} // namespace dialogs
