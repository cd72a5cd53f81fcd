#pragma once
// The program's progress window, watched while it lives: what it said as it
// showed for the work begun last and how long after the key that started
// that work, on the work's clock (support/SteppingClock.h). `atShow` acts as
// it shows (presses Esc, ends another workstation's save); `next` once more,
// at the step after; `whileShown` at every step it takes while shown.
#include "platform/ui/LongWork.h"

#include <QApplication>
#include <QProgressDialog>
#include <functional>
#include <memory>
#include <utility>

namespace testsupport {

class WatchedProgress : public ui::ProgressPresenter {
public:
    WatchedProgress() : window_(ui::makeProgressWindow()) { previous_ = ui::setProgressPresenter(this); }
    ~WatchedProgress() override { ui::setProgressPresenter(previous_); }
    WatchedProgress(const WatchedProgress&) = delete;
    WatchedProgress& operator=(const WatchedProgress&) = delete;

    void begin(const QString& what) override
    {
        ++begun;
        seen.clear();
        shownAtMs = -1;
        window_->begin(what);
    }
    bool advance(const ui::WorkStep& step, qint64 elapsedMs) override
    {
        if (!window_->advance(step, elapsedMs))
            return false;
        auto* shown = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (shown && whileShown)
            whileShown(step, elapsedMs);
        if (shown && !seen.isEmpty() && next) {
            // The window has taken its events once since it showed.
            std::exchange(next, nullptr)();
            return window_->advance(step, elapsedMs);
        }
        if (!shown || !seen.isEmpty())
            return true;
        seen = shown->labelText();
        shownAtMs = elapsedMs;
        if (atShow)
            atShow();
        return window_->advance(step, elapsedMs);
    }
    void end() override { window_->end(); }

    QString seen;          // what the window said as it first showed
    qint64 shownAtMs = -1; // how long after the key that started the work
    int begun = 0;         // works begun
    std::function<void()> atShow;
    std::function<void()> next;
    std::function<void(const ui::WorkStep& step, qint64 elapsedMs)> whileShown;

private:
    std::unique_ptr<ui::ProgressPresenter> window_;
    ui::ProgressPresenter* previous_ = nullptr;
};

} // namespace testsupport
