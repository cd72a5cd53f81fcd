#pragma once
// The pharmacist's answers to whatever a step brings up: every message box
// is answered with one of its buttons and every modal window with Esc, Enter
// or a click on one of its enabled controls; a list (the drug list, a
// patient's issued medicines) is left with Esc or a row chosen by Down and
// Enter; the supervisor's sign-in is given or refused. A walk draws each
// answer from its step's seed; a replay gives back the answers written down.
// Each box and window is written down as it was answered, one indented line:
//
//   box "Quantity is more than the stock ..." -> vbNo
//   dialog frmOverStock -> click imgFind
//   dialog frmListDrugs -> pick 100201 (listed 4.00)
#include "platform/vb/MsgBox.h"
#include "support/ModalDriver.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <random>

namespace explorer {

class Answers : public vb::MessageBoxPresenter {
public:
    Answers();
    ~Answers() override;
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    // The answers of the next step, drawn from its seed.
    void drawFrom(int seed);
    // The answers of the next step, as written down (lines as above); a box or
    // window beyond them is answered as a pharmacist who wants nothing done.
    void giveBack(const QStringList& written);

    // The modal windows answered while the driver lives (made inside the work
    // form's own window, so that it comes before the form's driver).
    ModalDriver answeringWindows();

    // Called as a box that may stop what asked it (it offers Cancel or No) is
    // answered to go on, before what asked it goes on.
    void onGoingOn(std::function<void()> look) { goingOn_ = std::move(look); }

    // What was shown and answered since the last call, one line each.
    QStringList takeLines();
    // Boxes and windows shown so far, and the prompts of the boxes.
    int shown() const { return shown_; }
    // Boxes with a warning's or an error's icon shown so far.
    int warnings() const { return warnings_; }
    const QStringList& prompts() const { return prompts_; }

    int show(const QString& prompt, int buttons, const QString& title) override;

private:
    int draw(int choices);
    // The next written answer of this kind ("box", "dialog"), or an empty text.
    QString writtenAnswer(const QString& kind);
    void answerWindow(QDialog& window);
    void answerOnce(QDialog& window);

    vb::MessageBoxPresenter* previous_ = nullptr;
    std::function<void()> goingOn_;
    std::mt19937 random_;
    bool givingBack_ = false;
    QStringList written_;
    QStringList lines_;
    QStringList prompts_;
    int shown_ = 0;
    int warnings_ = 0;
};

} // namespace explorer
