/*
 * Builds the modal log-in dialog and checks a user code and password through clsCurrentUser. The
 * constructor lays out the two boxes and the buttons, and routes Enter through eventFilter. Enter
 * in the code box moves focus to the password box, and Enter in the password box calls submit, as
 * OK does. submit clears the typed password from the box and from its own copy as soon as it has
 * been used. It then accepts on a log-in and rejects when the database cannot be opened or once
 * failedAttempts_ reaches clsCurrentUser::kMaximumAttempts; otherwise it shows the refusal and
 * lets the user try again.
 */
#include "hospital/components/LoginDialog.h"

#include "hospital/components/clsCurrentUser.h"
#include "platform/ui/PasswordBox.h"
#include "platform/ui/WindowFrames.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TextCipher.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hospital {

LoginDialog::LoginDialog(clsCurrentUser& user, QWidget* parent)
    : QDialog(parent)
    , user_(user)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(title());
    setModal(true);
    // A fixed dialog, left by Cancel (or Esc): no button on its frame.
    ui::frameWithoutTitleButtons(*this);

    userBox_ = new QLineEdit(this);
    userBox_->setObjectName(QStringLiteral("txtUserID"));
    // QLineEdit refuses typing past 10 characters, so logIn never receives a longer user code.
    userBox_->setMaxLength(10);
    passwordBox_ = new ui::PasswordBox(this);
    passwordBox_->setObjectName(QStringLiteral("txtPassword"));
    passwordBox_->setMaxLength(15);
    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Code / ID"), userBox_);
    form->addRow(QStringLiteral("User Password"), passwordBox_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Both boxes pass their key presses to eventFilter first, which is how Enter steps from the
    // code to the password and then submits.
    userBox_->installEventFilter(this);
    passwordBox_->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &LoginDialog::submit);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    userBox_->setFocus();
}

void LoginDialog::submit()
{
    // The password is read before the box is wiped below; reversing the two steps would submit an
    // empty password.
    QString password = passwordBox_->password();
    // The typed password is needed for this one check only.
    passwordBox_->wipe();
    // The password table's cipher knows Windows-1252 only: any other
    // character would be stored and compared as "?".
    if (!vb::cipherCanHold(password)) {
        // The copy is cleared on this early return too, and failedAttempts_ is not raised, because
        // an unusable character is not a refused log-in.
        vb::wipeSecret(password);
        vb::MsgBox(unusableCharacterMessage(), vb::vbExclamation, title());
        passwordBox_->setFocus();
        return;
    }
    // The user code is passed as typed, without trimming.
    const auto outcome = user_.logIn(userBox_->text(), password);
    // The copy is cleared right after the check, before any message box, whatever the outcome.
    vb::wipeSecret(password);
    switch (outcome) {
    case clsCurrentUser::LogInResult::LoggedIn:
        accept();
        return;
    case clsCurrentUser::LogInResult::NoDatabase: {
        QString message = noDatabaseMessage();
        // When clsCurrentUser recorded a reason, it is appended to the message after a space.
        if (!user_.lastError().isEmpty())
            message += QLatin1Char(' ') + user_.lastError();
        vb::MsgBox(message, vb::vbCritical, title());
        reject();
        return;
    }
    case clsCurrentUser::LogInResult::Refused:
        // Only a refusal falls through to the attempt count below.
        break;
    }
    // With a limit of 3, the first and second refusals show refusedMessage and keep the dialog
    // open, and the third shows tooManyAttemptsMessage and rejects.
    ++failedAttempts_;
    if (failedAttempts_ >= clsCurrentUser::kMaximumAttempts) {
        vb::MsgBox(tooManyAttemptsMessage(), vb::vbCritical, title());
        reject();
        return;
    }
    vb::MsgBox(refusedMessage(), vb::vbInformation, title());
    passwordBox_->setFocus();
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == userBox_)
                passwordBox_->setFocus();
            else if (watched == passwordBox_)
                submit();
            // Enter is consumed in either box, so the dialog never handles it as a default-button
            // press; all other keys and events go on to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hospital
