#pragma once
// One window sweep shared by the checks that only look at a window: each
// window is opened once and every look reads it in turn. Opening every
// window at every site is half or more of such a check's time. A check that
// types, presses keys, opens a window or changes what the next window shows
// keeps a sweep of its own (WindowSweep): the windows it meets must be fresh.
//
// Each look's failures are kept apart as it meets them, with the sweep's
// trace naming the site and the window, and reported by the look's own test
// case; a failure of the sweep itself (a window that did not show, a
// statement the sweep sent) fails every case it reached.
#include "WindowSweep.h"

namespace testsupport {
class HospitalDb;
}

namespace windowsweep {

class WindowLook {
public:
    virtual ~WindowLook() = default;
    // Reads the window as it shows, the hospital it shows at hand; leaves
    // the window as the next look would find it.
    virtual void look(QWidget& window, testsupport::HospitalDb& hospital) = 0;
};

// The looks, in the order each window meets them: a look that lays the
// window out for the desktop reads it after those that read it as it opened.
WindowLook& moneyCellLook();  // EveryMoneyCellTest.cpp
WindowLook& textsWholeLook(); // FormFitTest.cpp

// The two halves of the sweep: the main window at every site, and the
// windows it does not open by itself.
enum class SweepPart { Sites, OtherWindows };

class LookingSweep : public WindowSweep {
protected:
    // The sweep, run by the first case of the test program that asks (the
    // others read what it kept), and every failure `look` met in `part`
    // reported to the running case.
    void report(const WindowLook& look, SweepPart part);
    // The windows the sweep checked in `part`, by name.
    static const QStringList& checkedIn(SweepPart part);

private:
    void check(QWidget& window) override;
    void sweepOnce();
};

} // namespace windowsweep
