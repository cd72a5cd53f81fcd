// Enter, Esc and the mouse on a form, sent through the window system as a
// user's keys and clicks arrive: only the focused button or the form's
// default button answers Enter, Esc is the cancel button's (else the close
// box's), a scanned code reaches whatever has the focus whole, and a second
// press during the work of the first neither stops nor repeats it.
#include "platform/ui/Form.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/ModalSeam.h"
#include "support/ModalDriver.h"
#include "support/SteppingClock.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class frmKeys : public ui::Form {
public:
    frmKeys() : ui::Form(QStringLiteral("frmKeys")) {}

    // Set before loading.
    bool withDefault = false;
    bool withCancel = false;
    // The first box's Enter moves the focus to the second box a moment later
    // (as forms do that open an editor once a look-up finished).
    bool deferredMove = false;

    QStringList clicked;
    QPointer<QLineEdit> txtFirst;
    QPointer<QLineEdit> txtSecond;
    QPointer<QComboBox> cboPlace;
    QPointer<QPushButton> cmdPosted;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;

protected:
    void buildControls(ui::FormWindow& w) override
    {
        auto* layout = new QVBoxLayout(&w);
        txtFirst = new QLineEdit(&w);
        txtSecond = new QLineEdit(&w);
        cboPlace = new QComboBox(&w);
        cboPlace->addItems({QStringLiteral("Warehouse"), QStringLiteral("Main Pharmacy")});
        // The first button in the window: Qt's dialogs would make it the default.
        cmdPosted = button(w, QStringLiteral("&Posted"));
        cmdSave = button(w, QStringLiteral("&Save"));
        cmdClose = button(w, QStringLiteral("&Close"));
        for (QWidget* c : {static_cast<QWidget*>(txtFirst), static_cast<QWidget*>(txtSecond),
                           static_cast<QWidget*>(cboPlace), static_cast<QWidget*>(cmdPosted),
                           static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdClose)})
            layout->addWidget(c);
        if (withDefault)
            cmdSave->setDefault(true);
        if (withCancel)
            w.setCancelButton(cmdClose);
        QObject::connect(txtFirst, &QLineEdit::returnPressed, [this] {
            if (deferredMove)
                QTimer::singleShot(0, txtSecond, [this] { txtSecond->setFocus(); });
        });
    }

private:
    QPushButton* button(ui::FormWindow& w, const QString& caption)
    {
        auto* b = new QPushButton(caption, &w);
        QObject::connect(b, &QPushButton::clicked, [this, caption] { clicked << caption; });
        return b;
    }
};

class FormKeys : public ::testing::Test {
protected:
    void TearDown() override { form.discard(); }

    frmKeys& shown(bool withDefault, bool withCancel)
    {
        form.withDefault = withDefault;
        form.withCancel = withCancel;
        showForInput(form);
        form.txtFirst->setFocus();
        settle();
        return form;
    }

    frmKeys form;
};

} // namespace

TEST_F(FormKeys, EnterInATextBoxPressesOnlyTheDefaultButton)
{
    struct Case {
        bool withDefault;
        QStringList clicked;
    };
    for (const Case& c : {Case{false, {}}, Case{true, {QStringLiteral("&Save")}}}) {
        auto& f = shown(c.withDefault, false);
        typeKeys(QStringLiteral("D001"));
        pressEnter();
        EXPECT_EQ(f.clicked, c.clicked) << "default button: " << c.withDefault;
        EXPECT_EQ(f.txtFirst->text(), "D001");
        f.discard();
        f.clicked.clear();
    }
}

TEST_F(FormKeys, EnterOnAFocusedButtonPressesThatButton)
{
    auto& f = shown(true, false);
    pressTab(); // second box
    pressTab(); // combo
    pressTab(); // Posted
    ASSERT_EQ(focusedWidget(), f.cmdPosted.data());
    pressEnter();
    EXPECT_EQ(f.clicked, QStringList{"&Posted"});
}

TEST_F(FormKeys, EscPressesTheCancelButtonElseClosesAsTheCloseBox)
{
    struct Case {
        bool withCancel;
        bool closeBox;
        QStringList clicked;
        bool stays;
    };
    for (const Case& c : {Case{true, true, {QStringLiteral("&Close")}, true}, Case{false, true, {}, false},
                          Case{false, false, {}, true}}) {
        form.withCancel = c.withCancel;
        form.load();
        form.window()->setCloseBox(c.closeBox);
        showForInput(form);
        form.txtFirst->setFocus();
        pressEscape();
        EXPECT_EQ(form.clicked, c.clicked) << "cancel button: " << c.withCancel;
        EXPECT_EQ(form.isLoaded(), c.stays) << "cancel button: " << c.withCancel << ", close box: " << c.closeBox;
        form.discard();
        form.clicked.clear();
    }
}

TEST_F(FormKeys, AScannedCodeFollowsTheFocusWhole)
{
    // Typed slowly, the keys after Enter go where the focus went; scanned,
    // the whole code and its Enter arrive before the move runs, so the code
    // stays whole in the box it was scanned into.
    auto& f = shown(false, false);
    f.deferredMove = true;
    typeKeys(QStringLiteral("24000101"));
    pressEnter();
    typeKeys(QStringLiteral("PAR500"));
    EXPECT_EQ(f.txtSecond->text(), "PAR500");

    f.txtFirst->clear();
    f.txtSecond->clear();
    f.txtFirst->setFocus();
    settle();
    scanCode(QStringLiteral("4800016000015"));
    EXPECT_EQ(f.txtFirst->text(), "4800016000015");
    EXPECT_EQ(focusedWidget(), f.txtSecond.data());
}

TEST_F(FormKeys, MouseClicksMoveTheFocusAndPickItems)
{
    auto& f = shown(false, false);
    clickOn(f.txtSecond);
    EXPECT_EQ(focusedWidget(), f.txtSecond.data());
    pickItem(f.cboPlace, QStringLiteral("Main Pharmacy"));
    EXPECT_EQ(f.cboPlace->currentText(), "Main Pharmacy");
    EXPECT_EQ(focusedWidget(), f.cboPlace.data());
    clickOn(f.cmdSave);
    EXPECT_EQ(f.clicked, QStringList{"&Save"});
    pressAccelerator(QLatin1Char('p'));
    EXPECT_EQ(f.clicked, (QStringList{"&Save", "&Posted"}));
}

TEST_F(FormKeys, AnAltChordThatIsNoAcceleratorTypesNothing)
{
    auto& f = shown(false, false);
    clickOn(f.txtFirst);
    typeKeys(QStringLiteral("PH0"));
    pressAccelerator(QLatin1Char('x')); // as the desktop sends it: Alt and the key's letter
    pressAccelerator(QLatin1Char('1'));
    EXPECT_EQ(f.txtFirst->text(), "PH0");
    EXPECT_TRUE(f.clicked.isEmpty());
    pressAccelerator(QLatin1Char('s'));
    EXPECT_EQ(f.clicked, QStringList{"&Save"});
}

TEST_F(FormKeys, KeysGoBackToTheFormOnceAModalWindowCloses)
{
    // A picker or a question shown from a box: once it closes, the next keys
    // reach the box again, as a window manager hands them back to the owner.
    auto& f = shown(false, false);
    QDialog picker;
    picker.setModal(true);
    auto* search = new QLineEdit(&picker);
    auto driver = ModalDriver::forDialog<QDialog>([](QDialog&) { typeKeys(QStringLiteral("PAR")); });
    ui::execModal(picker);
    EXPECT_EQ(search->text(), "PAR");
    typeKeys(QStringLiteral("500"));
    EXPECT_EQ(f.txtFirst->text(), "500");
    EXPECT_EQ(focusedWidget(), f.txtFirst.data());
}

TEST_F(FormKeys, AWindowOpenedFromAModalWindowKeepsTheKeysWhenItCloses)
{
    // A dialog whose command shows a report beside the main window, then
    // closes: the report is where the user goes on, not the form below.
    auto& f = shown(false, false);
    QDialog dialog;
    dialog.setModal(true);
    QWidget report;
    auto* find = new QLineEdit(&report);
    auto driver = ModalDriver::forDialog<QDialog>([&](QDialog& d) {
        report.show();
        settle(); // the report is up before the dialog's loop ends
        d.accept();
    });
    ui::execModal(dialog);
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &report);
    typeKeys(QStringLiteral("PAR"));
    EXPECT_EQ(find->text(), "PAR");
    EXPECT_EQ(f.txtFirst->text(), "");
}


// Enter on a command that opens a window, and a key 80 ms later: the same
// Enter again is the hand's second press, meant for the command and dropped;
// any other key is the first of what the pharmacist types into the window
// that opened (a code's first digit), and it is the window's.
TEST_F(FormKeys, AKeyTypedFastIntoAWindowThatJustOpenedIsItsOwnButTheSameKeyAgainIsNot)
{
    struct Case {
        Qt::Key then;
        const char* typed;
        int entered;
    };
    auto& f = shown(false, false);
    for (const Case c : {Case{Qt::Key_7, "7", 0}, Case{Qt::Key_A, "a", 0}, Case{Qt::Key_Return, "", 0}}) {
        SCOPED_TRACE(QKeySequence(c.then).toString().toStdString());
        QWidget opened;
        auto* code = new QLineEdit(&opened);
        int entered = 0;
        QObject::connect(code, &QLineEdit::returnPressed, [&] { ++entered; });
        int clicks = 0;
        const QMetaObject::Connection open = QObject::connect(f.cmdSave, &QPushButton::clicked, [&] {
            ++clicks;
            opened.show();
            activate(&opened);
            code->setFocus();
        });
        f.cmdSave->setFocus();
        settle();
        pressThenFast(Qt::Key_Return, Qt::NoModifier, c.then);
        QObject::disconnect(open);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(code->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(entered, c.entered);
        opened.hide();
        activate(f.window());
        f.clicked.clear();
    }
}

// A pharmacist's double press on Save, whose work shows its progress window:
// the second press comes as the window shows and must not stop the work, nor
// save again; Esc there still stops it. The work's clock steps on its own.
TEST_F(FormKeys, ASecondPressOnACommandWhoseWorkShowsItsProgressNeitherStopsNorRepeatsIt)
{
    struct Case {
        Qt::Key key;
        bool finished;
    };
    auto& f = shown(false, false);
    const SteppingClock clock(100);
    for (const Case c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Space, true}, Case{Qt::Key_Escape, false}}) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        int saves = 0;
        bool finished = false;
        const QMetaObject::Connection save = QObject::connect(f.cmdSave, &QPushButton::clicked, [&] {
            ++saves;
            bool pressedAgain = false;
            try {
                const ui::LongWork work(QStringLiteral("Saving"));
                for (int step = 0; step < 40; ++step) {
                    ui::reportProgress(QStringLiteral("Line %1").arg(step));
                    if (!pressedAgain && qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
                        pressedAgain = true;
                        pressKey(c.key); // the second press of the pair
                    }
                }
                finished = true;
            } catch (const ui::WorkCancelled&) {
            }
            EXPECT_TRUE(pressedAgain) << "the progress window never showed";
        });
        f.cmdSave->setFocus();
        settle();
        pressKey(c.key == Qt::Key_Escape ? Qt::Key_Return : c.key);
        settle();
        QObject::disconnect(save);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a window was left open";
        activate(f.window()); // the desktop gives the keys back to the form
        f.clicked.clear();
    }
}
