// The supervisor sign-in: who may sign in, the keys, the results and the
// note at the foot.
#include "DialogsFixture.h"
#include "dialogs/frmDeletePassword.h"
#include "hospital/db/HospitalData.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using dialogs::frmDeletePassword;

namespace {

// SUP01 is created as a supervisor and PH001 as a plain user. The three "boss" users differ only
// in department and first right code, to test each condition for signing in.
class DeletePassword : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        hospital_.user(QStringLiteral("SUP01"), QStringLiteral("Secret1"), true);
        hospital_.user(QStringLiteral("PH001"), QStringLiteral("pharma1"));
        addUser(QStringLiteral("SUP00"), QStringLiteral("boss"), QStringLiteral("00"), QStringLiteral("A"));
        addUser(QStringLiteral("SUP20"), QStringLiteral("boss"), QStringLiteral("20"), QStringLiteral("A"));
        addUser(QStringLiteral("SUPB"), QStringLiteral("boss"), QStringLiteral("15"), QStringLiteral("B"));
    }

    // Every added user shares the name and the second right code "S". Only the id, password,
    // department and first right code vary.
    void addUser(const QString& id, const QString& password, const QString& department, const QString& right1)
    {
        hospital::UserRow row;
        row.employeeId = id;
        row.lastName = QStringLiteral("SANTOS");
        row.firstName = QStringLiteral("ANA");
        row.password = password;
        row.departmentId = department;
        row.rightCode1 = right1;
        row.rightCode2 = QStringLiteral("S");
        hospital_.data().user(row);
    }

    // Signs in as a user would: code, Enter, password, Enter.
    static void signIn(frmDeletePassword& f, const QString& code, const QString& password)
    {
        // The form instance is reused between cases, so both boxes are emptied before typing.
        f.txtUserID->clear();
        f.txtPassword->clear();
        f.txtUserID->setFocus();
        QTest::keyClicks(f.txtUserID, code);
        QTest::keyClick(f.txtUserID, Qt::Key_Return);
        // Enter in the code box must move focus to the password box before the password is typed.
        EXPECT_TRUE(f.txtPassword->hasFocus());
        QTest::keyClicks(f.txtPassword, password);
        QTest::keyClick(f.txtPassword, Qt::Key_Return);
    }
};

TEST_F(DeletePassword, OnlyASupervisorOfThePharmacyOrAdministrationSignsIn)
{
    struct Case {
        QString code;
        QString password;
        bool accepted;
    };
    const Case cases[] = {
        {"SUP01", "Secret1", true},
        {"  SUP01 ", " Secret1  ", true}, // both trimmed
        {"SUP00", "boss", true},          // department "00"
        {"SUP01", "SECRET1", false},      // letter case counts
        {"SUP01", "Secret", false},
        {"PH001", "pharma1", false},      // no supervisor right
        {"SUP20", "boss", false},         // another department
        {"SUPB", "boss", false},          // first right code not "A"
        {"SUP01' or '1'='1", "x' or '1'='1", false},
        {"", "", false},
    };
    // One default form instance serves every case, and each showing starts from reset results.
    auto& form = ui::defaultForm<frmDeletePassword>();
    for (const Case& c : cases) {
        boxes_.clear();
        ModalDriver driver = ModalDriver::forForm<frmDeletePassword>([&](frmDeletePassword& f) {
            activate(f.window());
            signIn(f, c.code, c.password);
            if (!c.accepted) {
                EXPECT_TRUE(f.isLoaded());
                // A rejected sign-in keeps the form open and returns focus to the password box for
                // a retry.
                EXPECT_TRUE(f.txtPassword->hasFocus());
            }
        });
        form.showModal();
        const std::string what = c.code.toStdString();
        EXPECT_EQ(form.OKCharge, c.accepted) << what;
        // On success VerifyID holds the trimmed code, for example "SUP01" for "  SUP01 ". On
        // failure it is empty.
        EXPECT_EQ(form.VerifyID, c.accepted ? c.code.trimmed() : QString()) << what;
        if (c.accepted) {
            EXPECT_TRUE(boxes_.boxes().isEmpty()) << what;
        } else {
            ASSERT_EQ(boxes_.boxes().size(), 1) << what;
            // A rejection raises exactly one information box with this text and the default title.
            EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Password not valid!"));
            EXPECT_EQ(boxes_.last().title, QStringLiteral("Tolbrane")); // untitled
            EXPECT_EQ(boxes_.last().icon(), int(vb::vbInformation));
        }
    }
}

TEST_F(DeletePassword, RetryAfterAWrongPasswordAndEscClearsAnEarlierSuccess)
{
    auto& form = ui::defaultForm<frmDeletePassword>();
    // A wrong password shows the box and keeps the form open. The right password, confirmed with
    // the Enter button, then signs in within the same showing.
    ModalDriver retry = ModalDriver::forForm<frmDeletePassword>([this](frmDeletePassword& f) {
        activate(f.window());
        signIn(f, QStringLiteral("SUP01"), QStringLiteral("wrong"));
        boxes_.expect(QStringLiteral("Password not valid!"));
        EXPECT_TRUE(f.isLoaded());
        f.txtPassword->clear();
        QTest::keyClicks(f.txtPassword, QStringLiteral("Secret1"));
        QTest::mouseClick(f.cmdEnter, Qt::LeftButton);
    });
    form.showModal();
    EXPECT_TRUE(form.OKCharge);
    EXPECT_EQ(form.VerifyID, QStringLiteral("SUP01"));

    // Results stay after closing; the next showing resets them, and Esc
    // leaves them reset.
    for (const char* box : {"txtUserID", "txtPassword"}) {
        // The success values are set beforehand, so the callback can prove that showing the form
        // clears them. Esc from either box then unloads it.
        form.OKCharge = true;
        form.VerifyID = QStringLiteral("SUP01");
        ModalDriver esc = ModalDriver::forForm<frmDeletePassword>([box](frmDeletePassword& f) {
            EXPECT_FALSE(f.OKCharge);
            EXPECT_EQ(f.VerifyID, QString());
            QTest::keyClick(f.control<QLineEdit>(QString::fromLatin1(box)), Qt::Key_Escape);
            EXPECT_FALSE(f.isLoaded());
        });
        form.showModal();
        // The callback ran exactly once for this showing.
        EXPECT_EQ(esc.count(), 1);
        EXPECT_FALSE(form.OKCharge);
        EXPECT_EQ(form.VerifyID, QString());
    }
}

TEST_F(DeletePassword, TheNoteShowsAtFullHeightOnly)
{
    auto& form = ui::defaultForm<frmDeletePassword>();
    bool noteShown = false;
    ModalDriver driver = ModalDriver::forForm<frmDeletePassword>([&](frmDeletePassword& f) {
        // The form has no close box, masks the password and shows the note at its designed height.
        EXPECT_FALSE(f.window()->hasCloseBox());
        EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Access Code Entry"));
        EXPECT_EQ(f.txtPassword->echoMode(), QLineEdit::Password);
        noteShown = f.lblNote->isVisible();
        f.unload();
    });
    form.showModal();
    EXPECT_TRUE(noteShown);

    // At the compact height the note is hidden, and unloading puts the full height back.
    form.setHeight(frmDeletePassword::kCompactHeight);
    form.showModal();
    EXPECT_FALSE(noteShown);
    // Unloading restores the designed height: a patient look-up after a
    // save shows the note again.
    EXPECT_EQ(form.Height(), frmDeletePassword::kFullHeight);
    form.showModal();
    EXPECT_TRUE(noteShown);
    // The callback ran at each of the three showings.
    EXPECT_EQ(driver.count(), 3);
}

TEST_F(DeletePassword, ADatabaseErrorIsShownAndNobodyIsSignedIn)
{
    // Without the password table the check fails. One critical box appears without echoing the
    // typed password, the form stays open and OKCharge stays false.
    hospital_.sql(QStringLiteral("DROP TABLE password.tbpasswordmain"));
    auto& form = ui::defaultForm<frmDeletePassword>();
    ModalDriver driver = ModalDriver::forForm<frmDeletePassword>([](frmDeletePassword& f) {
        activate(f.window());
        signIn(f, QStringLiteral("SUP01"), QStringLiteral("Secret1"));
        EXPECT_TRUE(f.isLoaded());
    });
    form.showModal();
    EXPECT_FALSE(form.OKCharge);
    ASSERT_EQ(boxes_.boxes().size(), 1);
    EXPECT_EQ(boxes_.last().icon(), int(vb::vbCritical));
    EXPECT_FALSE(boxes_.last().prompt.contains(QStringLiteral("Secret1")));
}

} // namespace
