#pragma once
// Every window of the program, opened offscreen as a pharmacist opens it on a
// 1366 x 768 desktop. The main window is opened at every demo site; every menu
// and toolbar command it offers is run, every tree node selected and its
// first row opened, and every window that appears is checked and closed. The
// windows no command of the main window opens by itself (the dialogs of the
// work forms, the notices the timers show, the log-in, ...) are in
// kOtherWindows: a form added later that the main window does not reach goes
// there. A test says what it checks of each window in check().
#include "shell/MainWindowFixture.h"
#include "support/ModalDriver.h"

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace windowsweep {

constexpr QSize kDesktop(1366, 768);

// Answers every message box as a user who wants nothing done: Cancel, else
// No, else OK; keeps the prompts shown.
class DecliningMessageBoxes : public vb::MessageBoxPresenter {
public:
    DecliningMessageBoxes();
    ~DecliningMessageBoxes() override;
    int show(const QString& prompt, int buttons, const QString& title) override;

    QStringList prompts;

private:
    vb::MessageBoxPresenter* previous_ = nullptr;
};

// The toolkit's own dialogs lay themselves out; only ours are checked.
bool isOurs(const QWidget& window);
QString nameOf(const QWidget& window);
// A window shown without a window manager that fixed no size of its own
// keeps the size Qt gave it; a maximised one fills the desktop.
void sizeForDesktop(QWidget& window);
// The letter after a caption's single '&', or a null character.
QChar accessKeyOf(const QString& caption);
// Deletes the windows a command closed, as the event loop does after it.
void letGoClosedWindows();

class WindowSweep : public MainWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the test checks of a window, as it shows (a modal window before
    // the sweep closes it).
    virtual void check(QWidget& window) = 0;

    // The main window at every site of the demo, with every command run and
    // every node opened.
    void sweepSites();
    // The same at one site, its demo in `folder` when one is given (for a
    // second workstation on it).
    void sweepMainWindow(const QString& site, bool separateER, bool antibioticColours, const QString& folder = {});
    // Each window of kOtherWindows opened as its caller opens it.
    void sweepOtherWindows();

    // Checks and closes the windows a command left open beside the main
    // window (modeless viewers, the stock card).
    void checkOtherWindows();
    void closeOtherWindows();
    // Guarded: checking a window runs events, which may delete others.
    QList<QPointer<QWidget>> otherWindows() const;
    static void close(QWidget& w);
    // The main window as it opens on the desktop: maximised.
    void fillDesktop();

    std::unique_ptr<ModalDriver> everyModal;
    DecliningMessageBoxes declining;
    QStringList checked;
    // Where the sweep is: the site whose main window sweepSites() has open
    // ("" for the default site), or "(other windows)" in sweepOtherWindows().
    QString sweptSite;

private:
    QStringList nodeKeys() const;
};

} // namespace windowsweep
