#pragma once
// A distant server's link, for as long as it lives: it stands for the network
// (db::RoundTripWatcher::standsForANetwork), so that every statement is a
// round trip as on the hospital's server, and each round trip moves the work's
// clock (ui/LongWork.h) on by its milliseconds. Between round trips the clock
// stands still (what a test times is the link alone) or runs as the real one
// (a walk of a pharmacist's keys, whose presses are timed too).
#include "platform/db/RoundTrips.h"
#include "platform/ui/LongWork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace testsupport {

class SlowLink final : public db::RoundTripWatcher {
public:
    enum class Between { StandsStill, RunsReal };

    explicit SlowLink(qint64 ms, Between between = Between::StandsStill)
        : ms_(ms), between_(between), previousClock_(ui::setWorkClock([this] { return now(); })),
          previous_(db::watchRoundTrips(this))
    {
        real_.start();
    }
    ~SlowLink() override
    {
        db::watchRoundTrips(previous_);
        ui::setWorkClock(std::move(previousClock_));
    }
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;

    void sending(const QString&) override { spent_ += ms_; }
    bool standsForANetwork() const override { return true; }

private:
    qint64 now() const { return kStart + spent_ + (between_ == Between::RunsReal ? real_.elapsed() : 0); }

    static constexpr qint64 kStart = 100000;
    qint64 ms_;
    Between between_;
    qint64 spent_ = 0;
    QElapsedTimer real_;
    ui::WorkClock previousClock_;
    db::RoundTripWatcher* previous_;
};

// Whether a command's wait is up: long work running, or its progress window
// the window that takes input.
inline bool waitShown()
{
    return ui::longWorkRunning() || qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
}

} // namespace testsupport
