#pragma once
// The lock screen: an employee number and a password let a pharmacy user
// (back) in; Exit ends the program. Shown by the idle lock and by the
// Log-Off command. While it is up every other window of the program is
// concealed (platform/ui/ConcealedWindows.h).
#include "platform/ui/AnimatedCharacter.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/PasswordBox.h"
#include "session/ClosedForSignIn.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace session {

class frmLogOff : public ui::Form {
    Q_OBJECT
public:
    frmLogOff();

    // True while a user is signed in.
    bool Entered = false;
    // The Rights column of the last successful sign-in here.
    QString Rights;

    // What sign-ins here closed of each user's work, for their next sign-in.
    ClosedForSignIn& closedWindows() { return closed_; }

    // The sign-in check: true when the employee number and password belong
    // to a pharmacy user; the log-in values then name that user.
    bool AllowEntry();

    // A click on the sign-in picture (or Enter in the password box).
    void Image1_Click(int Index);
    // A click on the animation: Exit.
    void Animation1_Click();

    QPointer<QLineEdit> txtEmplNo;
    QPointer<ui::PasswordBox> txtPassword;
    QPointer<ui::AnimationClip> Animation1;
    ui::ControlArray<QLabel> Image1{QStringLiteral("Image1")};

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlight(bool on);
    bool refuse(const QString& message, int icon);
    // Closes every window shown under the lock screen, whatever its kind,
    // for the user signing in (their name and code), each noted for its
    // owner's next sign-in; false when one stays.
    bool closeOpenWindows(const QString& signingIn);
    // Closes a form for the user signing in, its question naming it and
    // whose work it holds; when it stays, says why and what to do.
    bool closeForNextUser(ui::Form& form, const QString& signingIn);

    ClosedForSignIn closed_;
};

// What a sign-in says of a password the password table cannot hold.
QString UnusableCharacterMessage();

} // namespace session
