#include "session/frmLogOff.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/KeyFilters.h"
#include "dialogs/modEncryption.h"
#include "hospital/components/clsCurrentUser.h"
#include "platform/ui/AnimatedCharacter.h"
#include "platform/ui/ConcealedWindows.h"
#include "platform/ui/PasswordBox.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TextCipher.h"
#include "session/SessionQueries.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>

namespace session {

namespace {

// The sign-in pictures: a key on a plain or a lit plate.
QPixmap signInPicture(bool lit)
{
    QPixmap pixmap(70, 45);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(lit ? QColor(255, 220, 120) : QColor(200, 200, 210));
    p.setPen(QPen(QColor(60, 60, 90), 2));
    p.drawRoundedRect(QRectF(2, 2, 66, 41), 8, 8);
    p.setBrush(QColor(60, 60, 90));
    p.drawEllipse(QPointF(22, 22), 8, 8);
    p.drawRect(QRectF(28, 20, 28, 5));
    p.drawRect(QRectF(48, 25, 4, 7));
    return pixmap;
}

} // namespace

frmLogOff::frmLogOff() : ui::Form(QStringLiteral("frmLogOff")) {}

void frmLogOff::buildControls(ui::FormWindow& window)
{
    dialogs::makePictureDialog(window);
    window.setFixedSize(400, 180);
    window.setStyleSheet(QStringLiteral("QDialog#frmLogOff { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                        "stop:0 #203060, stop:1 #6080C0); } QDialog#frmLogOff > QLabel { color: white; }"));
    setKeyPreview(true);
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(24, 16, 16, 16);

    Animation1 = new ui::AnimationClip(&window);
    Animation1->setObjectName(QStringLiteral("Animation1"));
    connect(Animation1, &ui::AnimationClip::clicked, this, &frmLogOff::Animation1_Click);
    grid->addWidget(Animation1, 0, 2, Qt::AlignRight | Qt::AlignTop);

    grid->addWidget(new QLabel(QStringLiteral("Employee #"), &window), 1, 0);
    txtEmplNo = new QLineEdit(&window);
    txtEmplNo->setObjectName(QStringLiteral("txtEmplNo"));
    txtEmplNo->setMaxLength(15);
    grid->addWidget(txtEmplNo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), &window), 2, 0);
    txtPassword = new ui::PasswordBox(&window);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(15);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    grid->addWidget(txtPassword, 2, 1);
    QWidget::setTabOrder(txtEmplNo, txtPassword);

    // Both boxes take what is typed in upper case (Form_KeyPress).
    dialogs::onEnter(txtEmplNo, [this] { ui::focusNextControl(txtEmplNo); });
    dialogs::onEnter(txtPassword, [this] { Image1_Click(1); });

    for (int i = 0; i < 2; ++i) {
        auto* picture = Image1.add(i, new QLabel(&window));
        picture->setPixmap(signInPicture(i == 1));
        picture->setFixedSize(70, 45);
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        grid->addWidget(picture, 1, 2, 2, 1, Qt::AlignCenter);
    }
    window.setMouseTracking(true);
    window.installEventFilter(this);
    // Whatever the work behind shows (a patient's name, number, room and
    // lines) cannot be read while the screen is up.
    new ui::ConcealedWindows(window);
}

void frmLogOff::Form_Load()
{
    Animation1->open(QStringLiteral("krovan2.avi"));
    Animation1->play();
    // The lit picture lies exactly over the plain one, hidden.
    Image1[1]->setGeometry(Image1[0]->geometry());
    Image1[1]->hide();
    txtEmplNo->setFocus();
}

void frmLogOff::highlight(bool on)
{
    Image1[1]->setVisible(on);
    Image1[0]->setVisible(!on);
}

bool frmLogOff::eventFilter(QObject* watched, QEvent* event)
{
    if (!isLoaded())
        return false;
    if (event->type() == QEvent::Enter && (watched == Image1[0] || watched == Image1[1]))
        highlight(true);
    else if (event->type() == QEvent::MouseMove && watched == window())
        highlight(false);
    else if (event->type() == QEvent::MouseButtonRelease && (watched == Image1[0] || watched == Image1[1]))
        Image1_Click(watched == Image1[1] ? 1 : 0);
    return false;
}

void frmLogOff::Form_KeyPress(int& keyAscii)
{
    if (keyAscii == 27) {
        keyAscii = 0;
        Animation1_Click();
        return;
    }
    // The two boxes are all that takes characters here.
    keyAscii = QChar(keyAscii).toUpper().unicode();
}

void frmLogOff::Image1_Click(int Index)
{
    Q_UNUSED(Index);
    highlight(false);
    if (AllowEntry()) {
        Entered = true;
        unload();
    }
}

void frmLogOff::Animation1_Click()
{
    if (vb::askBeforeLosing(QStringLiteral("Are you sure to exit this program?"), vb::vbQuestion | vb::vbYesNo,
                            QStringLiteral("MESSAGE"))
        != vb::vbYes)
        return;
    gExitRequested = true;
    Entered = false;
    unload();
}

bool frmLogOff::refuse(const QString& message, int icon)
{
    vb::MsgBox(message, icon, QStringLiteral("MESSAGE"));
    return false;
}

bool frmLogOff::AllowEntry()
{
    const QString emplNo = txtEmplNo->text().trimmed();
    QString password = txtPassword->password().trimmed();
    auto forget = qScopeGuard([&] { vb::wipeSecret(password); });
    if (emplNo.isEmpty())
        return refuse(QStringLiteral("You have not entered your Employee # yet."), vb::vbInformation);
    if (password.isEmpty())
        return refuse(QStringLiteral("You have not entered your password."), vb::vbInformation);
    // The password table's cipher knows Windows-1252 only: any other
    // character would be stored and compared as "?".
    if (!vb::cipherCanHold(password))
        return refuse(UnusableCharacterMessage(), vb::vbExclamation);

    try {
        std::optional<queries::EmployeePassword> stored = queries::employeePassword(emplNo);
        // The stored password, deciphered, and the typed one are compared
        // in upper case; the deciphered text lives only for the comparison.
        const bool valid = stored
                           && vb::decipheredMatchesIgnoringCase(stored->password.trimmed(), password,
                                                                dialogs::CipherKey());
        if (stored)
            vb::wipeSecret(stored->password);
        if (!valid)
            return refuse(QStringLiteral("Invalid identification entry!"), vb::vbExclamation);

        // Another employee takes over: what the one before left open closes
        // first, each form asking its own unsaved-entry question. A form kept
        // open keeps the lock screen up, for its owner to come back to.
        if (emplNo != gEmployeeCode && !closeOpenWindows(stored->name.trimmed() + QStringLiteral(" (") + emplNo + u')'))
            return false;

        // The user signed in is the user everywhere: the current-user
        // component reports them too, so every record and print names them.
        if (gCurrentUser
            && gCurrentUser->logIn(emplNo, password, hospital::clsCurrentUser::LetterCase::Ignored)
                   != hospital::clsCurrentUser::LogInResult::LoggedIn)
            return refuse(QStringLiteral("Invalid identification entry!"), vb::vbExclamation);
        gEmployeeCode = emplNo;
        gEmployeeName = stored->name;
        gEmployeeInitial = stored->initials;
        if (gCurrentUser)
            gEmployeePosition = gCurrentUser->Position();
        Rights = stored->rights;
        return true;
    } catch (const vb::AppError& error) {
        throw vb::AppError(error.number(), error.description(), QStringLiteral("frmLogOff.AllowEntry"));
    }
}

bool frmLogOff::closeOpenWindows(const QString& signingIn)
{
    const auto shownNow = [this] {
        QList<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != window())
                shown << w;
        return shown;
    };
    // Boxes and dialogs of no form first: they lie over the forms they serve.
    // Each one closed is noted, with what was typed in it, for its owner's
    // next sign-in.
    for (const QPointer<QWidget>& w : shownNow()) {
        auto* dialog = qobject_cast<QDialog*>(w.data());
        if (dialog && !qobject_cast<ui::FormWindow*>(dialog)) {
            closed_.keep(gEmployeeCode, ClosedForSignIn::noteOf(*dialog), signingIn);
            dialog->reject();
        }
    }
    // The modal forms innermost first, as their owners would close them,
    // each asking its own unsaved-entry question.
    QList<ui::Form*> modal = ui::Form::modalForms();
    modal.removeAll(this);
    for (auto it = modal.crbegin(); it != modal.crend(); ++it) {
        if (!closeForNextUser(**it, signingIn))
            return false;
    }
    // Then the forms and report windows left open beside the main window.
    for (const QPointer<QWidget>& w : shownNow()) {
        auto* form = qobject_cast<ui::FormWindow*>(w.data());
        if (form && form->hasForm() && w->isVisible() && !closeForNextUser(form->form(), signingIn))
            return false;
    }
    return true;
}

namespace {

// The window as its title names it, and whose work it holds.
QString shownCaption(const ui::Form& form)
{
    const QString title = form.window() ? form.window()->windowTitle().trimmed() : QString();
    return title.isEmpty() ? QStringLiteral("A window") : title;
}

QString workOf()
{
    return gEmployeeName.trimmed() + QStringLiteral(" (") + gEmployeeCode + QStringLiteral(")");
}

} // namespace

bool frmLogOff::closeForNextUser(ui::Form& form, const QString& signingIn)
{
    const QString caption = shownCaption(form);
    // What it holds is read before it closes, and kept once it has.
    const QString note = form.window() ? ClosedForSignIn::noteOf(*form.window()) : QStringLiteral("- ") + caption;
    bool closed = false;
    {
        // Its own question, told whose work it is about: the one answering
        // is the user signing in.
        const vb::BoxHeading heading(caption + QStringLiteral(", left open by ") + workOf()
                                     + QStringLiteral(", closes for the user signing in."));
        closed = form.unload();
    }
    if (closed)
        closed_.keep(gEmployeeCode, note, signingIn);
    else
        vb::MsgBox(caption + QStringLiteral(" stays open with the unsaved entry of ") + workOf()
                       + QStringLiteral(", so nobody else can sign in here yet.\r\n") + gEmployeeName.trimmed()
                       + QStringLiteral(" can sign in to go on with it, or sign in again and answer Yes to close it "
                                        "without saving."),
                   vb::vbInformation, QStringLiteral("MESSAGE"));
    return closed;
}

QString UnusableCharacterMessage()
{
    return QStringLiteral("The password contains a character that cannot be used. Please type it again.");
}

} // namespace session
