// The form life cycle, key preview and the modal seam, driven as a user
// would through Qt's offscreen platform.
#include "platform/ui/Form.h"
#include "platform/vb/MsgBox.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {

class frmSample : public ui::Form {
public:
    frmSample() : ui::Form(QStringLiteral("frmSample")) {}

    // Public properties: what the caller reads after the form closed.
    QString Choice;
    bool AskOnClose = false;
    QStringList events;

    QPointer<QLineEdit> txtName;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdExit;

protected:
    void buildControls(ui::FormWindow& w) override
    {
        auto* layout = new QVBoxLayout(&w);
        txtName = new QLineEdit(&w);
        txtName->setObjectName(QStringLiteral("txtName"));
        cmdOK = new QPushButton(QStringLiteral("&OK"), &w);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        cmdExit = new QPushButton(QStringLiteral("E&xit"), &w);
        cmdExit->setObjectName(QStringLiteral("cmdExit"));
        layout->addWidget(txtName);
        layout->addWidget(cmdOK);
        layout->addWidget(cmdExit);
        w.setCancelButton(cmdExit);
        QObject::connect(cmdOK, &QPushButton::clicked, [this] {
            Choice = txtName->text();
            unload();
        });
        QObject::connect(cmdExit, &QPushButton::clicked, [this] { unload(); });
    }
    void Form_Load() override
    {
        events << QStringLiteral("Load");
        txtName->setText(Choice); // the property survived; the control is new
    }
    void Form_Activate() override { events << QStringLiteral("Activate"); }
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override
    {
        events << QStringLiteral("QueryUnload%1").arg(int(mode));
        if (AskOnClose && vb::MsgBox(QStringLiteral("Close?"), vb::vbYesNo) == vb::vbNo)
            cancel = true;
    }
    void Form_Unload(bool&) override { events << QStringLiteral("Unload"); }
    void Form_KeyPress(int& keyAscii) override
    {
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;
        if (keyAscii == '\'')
            keyAscii = 0;
    }
};

class frmChild : public ui::Form {
public:
    frmChild() : ui::Form(QStringLiteral("frmChild")) {}
protected:
    void buildControls(ui::FormWindow&) override {}
};

class frmParent : public ui::Form {
public:
    frmParent() : ui::Form(QStringLiteral("frmParent")) {}
    int activations = 0;
    void openChild() { ui::defaultForm<frmChild>().showModal(window()); }
protected:
    void buildControls(ui::FormWindow&) override {}
    void Form_Activate() override { ++activations; }
};

struct FormFixture : ::testing::Test {
    ~FormFixture() override { ui::resetDefaultForms(); }
};

TEST_F(FormFixture, PropertiesSurviveUnloadAndControlsAreBuiltAfresh)
{
    auto& form = ui::defaultForm<frmSample>();
    EXPECT_EQ(&form, &ui::defaultForm<frmSample>());

    QPointer<QLineEdit> firstBox;
    ModalDriver driver = ModalDriver::forForm<frmSample>([&](frmSample& f) {
        firstBox = f.txtName;
        QTest::keyClicks(f.txtName, QStringLiteral("amoxicillin"));
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    });
    form.showModal();
    EXPECT_EQ(driver.count(), 1);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.Choice, QStringLiteral("amoxicillin"));
    EXPECT_EQ(form.events, (QStringList{"Load", "Activate", "QueryUnload1", "Unload"}));

    form.load();
    EXPECT_NE(form.txtName.data(), firstBox.data());
    EXPECT_EQ(form.txtName->text(), QStringLiteral("amoxicillin"));
    EXPECT_EQ(form.control<QLineEdit>(QStringLiteral("txtName")), form.txtName.data());
}

TEST_F(FormFixture, EveryWayOfClosingAsksQueryUnloadWhichMayCancel)
{
    auto& form = ui::defaultForm<frmSample>();
    form.AskOnClose = true;
    ScriptedMessageBoxes answers;
    answers.answer({vb::vbNo, vb::vbYes});
    form.show();
    ASSERT_TRUE(form.isVisible());

    form.window()->close(); // the close box: answered "no"
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.txtName, Qt::Key_Escape); // Esc clicks Exit: answered "yes"
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(answers.prompts(), (QStringList{"Close?", "Close?"}));
    EXPECT_EQ(form.events, (QStringList{"Load", "Activate", "QueryUnload0", "QueryUnload1", "Unload"}));
}

TEST_F(FormFixture, KeyPreviewRetypesOrSwallowsKeysBeforeTheControl)
{
    auto& form = ui::defaultForm<frmSample>();
    form.show();
    form.txtName->setFocus();
    QTest::keyClicks(form.txtName, QStringLiteral("o'neil"));
    EXPECT_EQ(form.txtName->text(), QStringLiteral("o'neil")); // no preview yet

    form.txtName->clear();
    form.setKeyPreview(true);
    QTest::keyClicks(form.txtName, QStringLiteral("o'neil 5"));
    EXPECT_EQ(form.txtName->text(), QStringLiteral("ONEIL 5"));
}

TEST_F(FormFixture, ModalChildReturnsActivationToItsParent)
{
    auto& parent = ui::defaultForm<frmParent>();
    parent.show();
    EXPECT_EQ(parent.activations, 1);
    ModalDriver child = ModalDriver::forForm<frmChild>([](frmChild& f) { f.hide(); });
    parent.openChild();
    EXPECT_EQ(child.count(), 1);
    EXPECT_EQ(parent.activations, 2);
    EXPECT_EQ(ui::Form::activeForm(), &parent);
    EXPECT_TRUE(ui::defaultForm<frmChild>().isLoaded()); // hidden, not unloaded
}

// A window its design centres on the screen opens in the middle of the
// screen's free area, wherever its owner stands (here in a corner).
TEST_F(FormFixture, AWindowCentredOnTheScreenOpensThereWhereverItsOwnerStands)
{
    auto& parent = ui::defaultForm<frmParent>();
    parent.show();
    const QRect area = parent.window()->screen()->availableGeometry();
    parent.window()->setGeometry(area.left(), area.top(), 300, 200);
    QPoint middle;
    ModalDriver child = ModalDriver::forForm<frmChild>([&](frmChild& f) {
        middle = f.window()->geometry().center();
        f.hide();
    });
    ui::defaultForm<frmChild>().load();
    ui::defaultForm<frmChild>().window()->setCentredOnScreen(true);
    parent.openChild();
    ASSERT_EQ(child.count(), 1);
    EXPECT_LE((middle - area.center()).manhattanLength(), 4) << middle.x() << "," << middle.y();
}

TEST_F(FormFixture, DriverLeftOpenWindowIsClosedAndUnclaimedWindowIsReported)
{
    {
        ModalDriver idle = ModalDriver::forForm<frmSample>([](frmSample&) {});
        EXPECT_EQ(ui::defaultForm<frmSample>().showModal(), int(QDialog::Rejected));
        EXPECT_FALSE(ui::defaultForm<frmSample>().isLoaded());
    }
    UnexpectedModals unexpected;
    ui::defaultForm<frmSample>().showModal();
    EXPECT_EQ(unexpected.windows, QStringList{"frmSample"});
}

TEST(ModalSeam, AnUnscriptedWindowFailsItsTestNamingItUnlessAllowed)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgStray"));
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = ui::execModal(dialog), "unscripted modal window shown: dlgStray");
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_FALSE(dialog.isVisible());
    // A fixture's record of such windows fails the test as well.
    EXPECT_NONFATAL_FAILURE(
        {
            UnexpectedModals recorded(UnexpectedModals::FailEach);
            ui::execModal(dialog);
            EXPECT_EQ(recorded.windows, QStringList{"dlgStray"});
        },
        "unscripted modal window shown: dlgStray");
    // A test that lets the window come says so.
    ModalDriver allowed = ModalDriver::forName(QStringLiteral("dlgStray"), {}).optional();
    EXPECT_EQ(ui::execModal(dialog), int(QDialog::Rejected));
    EXPECT_EQ(allowed.count(), 1);
}

TEST(ModalSeam, DrivesPlainDialogsByClassAndResult)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgPlain"));
    ModalDriver accept = ModalDriver::forName(QStringLiteral("dlgPlain"), [](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        d.accept();
    });
    EXPECT_EQ(ui::execModal(dialog), int(QDialog::Accepted));
    {
        // The newest driver is asked first.
        ModalDriver reject = ModalDriver::forDialog<QDialog>([](QDialog& d) { d.reject(); });
        EXPECT_EQ(ui::execModal(dialog), int(QDialog::Rejected));
        EXPECT_EQ(reject.count(), 1);
    }
    EXPECT_EQ(accept.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalSeam, AScriptWhoseWindowNeverCameFailsTheTestUnlessOptional)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgPlain"));
    // A window shown under another name leaves the script unmet.
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver misnamed = ModalDriver::forName(QStringLiteral("dlgOther"), [](QDialog&) {});
            UnexpectedModals unexpected;
            ui::execModal(dialog);
        },
        "scripted modal window never shown: dlgOther");
    EXPECT_NONFATAL_FAILURE({ ModalDriver never = ModalDriver::forForm<frmSample>([](frmSample&) {}); },
                            "never shown: (anonymous namespace)::frmSample");
    {
        ModalDriver mayCome = ModalDriver::forName(QStringLiteral("dlgOther"), [](QDialog&) {}).optional();
        ModalDriver moved = std::move(mayCome);
    }
}

} // namespace
