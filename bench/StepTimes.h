#pragma once
// What the progress benchmarks share: a progress presenter that notes the
// real time of every step of long work, by the phase its words name (the
// figures in them taken out: "N rows read"), and, where asked, shows the
// program's own progress window as it would (its own time at a step is not
// counted as a gap). The window paints and takes Esc only at those steps, so
// the longest gap between two steps is the longest the work goes unanswered.
#include "platform/ui/LongWork.h"

#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace bench {

class StepTimes : public ui::ProgressPresenter {
public:
    explicit StepTimes(bool withWindow = false)
        : window_(withWindow ? ui::makeProgressWindow() : nullptr), previous_(ui::setProgressPresenter(this))
    {
        clock_.start();
    }
    ~StepTimes() override { ui::setProgressPresenter(previous_); }
    StepTimes(const StepTimes&) = delete;
    StepTimes& operator=(const StepTimes&) = delete;

    void begin(const QString& what) override
    {
        if (window_)
            window_->begin(what);
        clock_.start();
        last_ = -1;
    }
    bool advance(const ui::WorkStep& step, qint64 elapsedMs) override
    {
        const qint64 now = clock_.elapsed();
        static const QRegularExpression figures(QStringLiteral("[0-9][0-9,]*"));
        const QString phase = QString(step.detail).replace(figures, QStringLiteral("N"));
        Phase& p = phases_[order(phase)];
        p.name = phase;
        if (p.steps == 0)
            p.first = now;
        if (last_ >= 0) {
            p.longestGap = std::max(p.longestGap, now - last_);
            if (now - last_ > longest_) {
                longest_ = now - last_;
                longestBetween_ = lastSaid_ + QStringLiteral("\" and \"") + step.detail;
            }
        }
        p.last = now;
        ++p.steps;
        if (firstAfterShow_ < 0 && now >= kShowAfterMs)
            firstAfterShow_ = now;
        const bool goOn = !window_ || window_->advance(step, elapsedMs);
        last_ = clock_.elapsed();
        lastSaid_ = step.detail;
        return goOn;
    }
    void end() override
    {
        if (window_)
            window_->end();
    }

    void print() const
    {
        std::printf("%-46s %8s %12s %10s\n", "phase", "steps", "longest gap", "time");
        for (const Phase& p : phases_)
            std::printf("%-46s %8lld %9lld ms %7lld ms\n", qPrintable(p.name.left(46)), p.steps, p.longestGap,
                        p.last - p.first);
        std::printf("the longest gap between two steps: %lld ms (goal <= 500 on a busy machine, <= 250 on a quiet "
                    "one), between \"%s\"\n",
                    longest_, qPrintable(longestBetween_));
        std::printf("the window is due at %lld ms; the first step then came at %lld ms\n", kShowAfterMs,
                    firstAfterShow_);
    }

private:
    static constexpr qint64 kShowAfterMs = 500;
    struct Phase {
        QString name;
        qint64 steps = 0;
        qint64 first = 0;
        qint64 last = 0;
        qint64 longestGap = 0; // since the step before, whichever phase it was
    };
    int order(const QString& phase)
    {
        const int at = int(names_.indexOf(phase));
        if (at >= 0)
            return at;
        names_.append(phase);
        return int(names_.size()) - 1;
    }

    std::unique_ptr<ui::ProgressPresenter> window_;
    ui::ProgressPresenter* previous_;
    QStringList names_;
    QMap<int, Phase> phases_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 longest_ = 0;
    QString lastSaid_;
    QString longestBetween_;
    qint64 firstAfterShow_ = -1;
};

} // namespace bench
