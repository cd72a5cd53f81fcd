// A handler that waits in a nested event loop (a message box, a modal form, a
// plain dialog, long work taking events) goes on afterwards only in a window
// that is still there: a handler that ran meanwhile and closed its window
// (the lock screen does, when another user signs in) stops it, silently and
// whatever way it began (a click, a key, a timer of its form). The rule lives
// in the seams every nested loop passes, so it holds for any form.
#include "platform/ui/Form.h"
#include "platform/ui/HandlerFrames.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/ModalSeam.h"
#include "platform/vb/MsgBox.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;

enum class Loop { MessageBox, ModalForm, PlainDialog, LongWork };
enum class Trigger { Click, Enter, FormTimer };

// A form whose handler waits in a nested loop, then goes on with its controls.
class frmWaiting : public ui::Form {
public:
    frmWaiting() : ui::Form(QStringLiteral("frmWaiting")) {}

    std::function<void()> waitIn; // the nested loop
    QStringList wentOn;           // what the handler did after it
    QPointer<QLineEdit> txtCode;
    QPointer<QPushButton> cmdGo;
    QPointer<QTimer> tmrGo;

    void handler()
    {
        waitIn();
        wentOn << (txtCode ? txtCode->text() : QStringLiteral("a control of a form gone"));
    }

protected:
    void buildControls(ui::FormWindow& w) override
    {
        auto* layout = new QVBoxLayout(&w);
        txtCode = new QLineEdit(&w);
        cmdGo = new QPushButton(QStringLiteral("Go"), &w);
        layout->addWidget(txtCode);
        layout->addWidget(cmdGo);
        QObject::connect(cmdGo, &QPushButton::clicked, this, [this] { handler(); });
        QObject::connect(txtCode, &QLineEdit::returnPressed, this, [this] { handler(); });
        tmrGo = new QTimer(this);
        tmrGo->setSingleShot(true);
        QObject::connect(tmrGo, &QTimer::timeout, this, [this] { handler(); });
    }
};

class frmInner : public ui::Form {
public:
    frmInner() : ui::Form(QStringLiteral("frmInner")) {}

protected:
    void buildControls(ui::FormWindow&) override {}
};

// Long work whose progress lets the windows take their events.
class EventsDuringWork : public ui::ProgressPresenter {
public:
    std::function<void()> meanwhile;
    void begin(const QString&) override {}
    bool advance(const ui::WorkStep&, qint64) override
    {
        if (meanwhile)
            std::exchange(meanwhile, {})();
        return true;
    }
    void end() override {}
};

// Answers every box Yes; while the first is open, runs what comes meanwhile.
class BoxesWithEvents : public ScriptedMessageBoxes {
public:
    std::function<void()> meanwhile;
    int show(const QString& prompt, int buttons, const QString& title) override
    {
        if ((buttons & 0x7) != vb::vbOKOnly)
            answer(vb::vbYes);
        const int answered = ScriptedMessageBoxes::show(prompt, buttons, title);
        if (meanwhile)
            std::exchange(meanwhile, {})();
        return answered;
    }
};

class WaitingHandlers : public ::testing::Test {
protected:
    void TearDown() override
    {
        ui::setProgressPresenter(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::resetDefaultForms();
    }

    // Runs the form's handler as the trigger starts it and waits until it
    // ended (a timer's handler runs from the event loop).
    void start(frmWaiting& form, Trigger trigger)
    {
        switch (trigger) {
        case Trigger::Click:
            clickOn(form.cmdGo);
            break;
        case Trigger::Enter:
            form.txtCode->setFocus();
            pressEnter();
            break;
        case Trigger::FormTimer: {
            form.tmrGo->start(0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return handled_; }, 2000));
            break;
        }
        }
    }

    // The nested loop, during which another handler (a timer's, as the idle
    // lock's) runs `meanwhile`.
    std::function<void()> nestedLoop(Loop loop, std::function<void()> meanwhile)
    {
        const auto fromAnotherHandler = [meanwhile] {
            bool ran = false;
            QTimer::singleShot(0, qApp, [&] {
                meanwhile();
                ran = true;
            });
            EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
        };
        switch (loop) {
        case Loop::MessageBox:
            return [this, fromAnotherHandler] {
                boxes.meanwhile = fromAnotherHandler;
                handled_ = true;
                vb::MsgBox(QStringLiteral("Card Number doesn't exist. Do you want to register it?"), vb::vbYesNo);
            };
        case Loop::ModalForm:
            return [this, fromAnotherHandler] {
                const ModalDriver driver = ModalDriver::forForm<frmInner>([&](frmInner&) { fromAnotherHandler(); });
                handled_ = true;
                ui::defaultForm<frmInner>().showModal();
            };
        case Loop::PlainDialog:
            return [this, fromAnotherHandler] {
                const ModalDriver driver = ModalDriver::forName(QStringLiteral("dlgPlain"), [&](QDialog&) {
                    fromAnotherHandler();
                });
                QDialog dialog;
                dialog.setObjectName(QStringLiteral("dlgPlain"));
                handled_ = true;
                ui::execModal(dialog);
            };
        case Loop::LongWork:
            return [this, fromAnotherHandler] {
                ui::setProgressPresenter(&work);
                work.meanwhile = fromAnotherHandler;
                ui::LongWork longWork(QStringLiteral("Reading"));
                handled_ = true;
                ui::reportProgress(QStringLiteral("1 row read"));
            };
        }
        return {};
    }

    BoxesWithEvents boxes;
    EventsDuringWork work;
    bool handled_ = false;
};

TEST_F(WaitingHandlers, AHandlerWhoseFormClosedWhileItWaitedStopsSilently)
{
    const struct {
        Loop loop;
        Trigger trigger;
    } cases[] = {
        {Loop::MessageBox, Trigger::Click},  {Loop::ModalForm, Trigger::Click}, {Loop::PlainDialog, Trigger::Click},
        {Loop::LongWork, Trigger::Click},    {Loop::MessageBox, Trigger::Enter}, {Loop::ModalForm, Trigger::FormTimer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << int(c.loop) << ", trigger " << int(c.trigger));
        handled_ = false;
        auto& form = ui::defaultForm<frmWaiting>();
        form.wentOn.clear();
        form.waitIn = nestedLoop(c.loop, [&form] { form.unload(); });
        showForInput(form);
        start(form, c.trigger);
        EXPECT_TRUE(handled_);
        EXPECT_FALSE(form.isLoaded());
        EXPECT_TRUE(form.wentOn.isEmpty()) << form.wentOn.join('|').toStdString();
        boxes.clear();

        // The program goes on: the form opens again and its handler works.
        form.waitIn = [] {};
        showForInput(form);
        form.txtCode->setText(QStringLiteral("ZZZ9"));
        clickOn(form.cmdGo);
        EXPECT_EQ(form.wentOn, QStringList{"ZZZ9"});
        form.unload();
    }
}

TEST_F(WaitingHandlers, AHandlerGoesOnWhenItsFormStaysOrItClosedTheFormItself)
{
    auto& form = ui::defaultForm<frmWaiting>();
    // Another form closed meanwhile: not this handler's.
    form.waitIn = nestedLoop(Loop::ModalForm, [] { ui::defaultForm<frmInner>().unload(); });
    showForInput(form);
    form.txtCode->setText(QStringLiteral("A"));
    clickOn(form.cmdGo);
    EXPECT_EQ(form.wentOn, QStringList{"A"});

    // A form that closes itself and then says so: its box is shown.
    bool told = false;
    form.waitIn = [&] {
        form.unload();
        told = vb::MsgBox(QStringLiteral("Saved."), vb::vbOKOnly) == vb::vbOK;
    };
    clickOn(form.cmdGo);
    EXPECT_TRUE(told);
    boxes.expect(QStringLiteral("Saved."));
}

TEST_F(WaitingHandlers, AnotherUserStopsEveryHandlerWaitingButTheOneThatLetThemIn)
{
    // A handler of a window that is no form (the main window) waits on a box;
    // meanwhile a timer's handler (the lock screen's) lets another user in
    // and then tells them something.
    QPushButton mainWindowCommand(QStringLiteral("Command"));
    QStringList wentOn;
    bool lockWentOn = false;
    bool lockComes = true;
    QObject::connect(&mainWindowCommand, &QPushButton::clicked, [&] {
        if (std::exchange(lockComes, false)) {
            boxes.meanwhile = [&] {
                bool ran = false;
                QTimer::singleShot(0, qApp, [&] {
                    ui::stopWaitingHandlers();
                    lockWentOn = vb::MsgBox(QStringLiteral("Welcome."), vb::vbOKOnly) == vb::vbOK;
                    ran = true;
                });
                EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
            };
        }
        vb::MsgBox(QStringLiteral("Process the request?"), vb::vbYesNo);
        wentOn << QStringLiteral("after the box");
        vb::MsgBox(QStringLiteral("Posted."), vb::vbOKOnly);
    });
    mainWindowCommand.show();
    clickOn(&mainWindowCommand);
    EXPECT_TRUE(lockWentOn);
    EXPECT_TRUE(wentOn.isEmpty());
    boxes.expectPrompts({QStringLiteral("Process the request?"), QStringLiteral("Welcome.")});

    // Its next command is the new user's own.
    clickOn(&mainWindowCommand);
    EXPECT_EQ(wentOn, QStringList{"after the box"});
    boxes.expectPrompts({QStringLiteral("Process the request?"), QStringLiteral("Welcome."),
                         QStringLiteral("Process the request?"), QStringLiteral("Posted.")});
}

} // namespace
