#pragma once
// The current user's log-in dialog: user code and password, OK and Cancel.
// A wrong code or password may be retried up to clsCurrentUser::kMaximumAttempts
// times; then, or when the database cannot be opened, the dialog closes
// without a log-in.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class PasswordBox;
}

namespace hospital {

class clsCurrentUser;

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(clsCurrentUser& user, QWidget* parent = nullptr);

    static QString refusedMessage() { return QStringLiteral("Invalid user code or password."); }
    static QString tooManyAttemptsMessage()
    {
        return QStringLiteral("Too many unsuccessful log-in attempts. Please contact EDP personnel for assistance.");
    }
    static QString noDatabaseMessage() { return QStringLiteral("Unable to open the database."); }
    static QString unusableCharacterMessage()
    {
        return QStringLiteral("The password contains a character that cannot be used. Please type it again.");
    }
    static QString title() { return QStringLiteral("Log In"); }

    int failedAttempts() const { return failedAttempts_; }

    // OK: checks the typed code and password.
    void submit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    clsCurrentUser& user_;
    QLineEdit* userBox_ = nullptr;
    ui::PasswordBox* passwordBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int failedAttempts_ = 0;
};

} // namespace hospital
