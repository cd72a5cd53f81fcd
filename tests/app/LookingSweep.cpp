#include "LookingSweep.h"

#include "support/HospitalDb.h"

#include <gtest/gtest-spi.h>
#include <map>
#include <utility>

namespace windowsweep {

namespace {

// What the sweep left for the cases, for the test program's life.
struct Swept {
    bool started = false;
    bool finished = false;
    SweepPart part = SweepPart::Sites;
    // Failures by look (the sweep's own under nullptr) and part.
    std::map<std::pair<const WindowLook*, SweepPart>, testing::TestPartResultArray> failures;
    std::map<SweepPart, QStringList> checked;
};

Swept& swept()
{
    static Swept s;
    return s;
}

using KeptFailures = testing::ScopedFakeTestPartResultReporter;

} // namespace

void LookingSweep::check(QWidget& window)
{
    Swept& s = swept();
    checked << nameOf(window);
    s.checked[s.part] << nameOf(window);
    for (WindowLook* look : {&moneyCellLook(), &textsWholeLook()}) {
        const KeptFailures kept(KeptFailures::INTERCEPT_ONLY_CURRENT_THREAD, &s.failures[{look, s.part}]);
        look->look(window, *hospital_);
    }
}

void LookingSweep::sweepOnce()
{
    Swept& s = swept();
    if (s.started)
        return;
    s.started = true;
    s.part = SweepPart::Sites;
    {
        const KeptFailures kept(KeptFailures::INTERCEPT_ONLY_CURRENT_THREAD, &s.failures[{nullptr, s.part}]);
        sweepSites();
        sent_.reset(); // what the sites were sent is audited with them
    }
    s.part = SweepPart::OtherWindows;
    {
        const KeptFailures kept(KeptFailures::INTERCEPT_ONLY_CURRENT_THREAD, &s.failures[{nullptr, s.part}]);
        sweepOtherWindows();
        closeOtherWindows();
        MainWindowFixture::TearDown();
        sent_.reset();
        hospital_.reset();
    }
    s.finished = true;
}

void LookingSweep::report(const WindowLook& look, SweepPart part)
{
    sweepOnce();
    Swept& s = swept();
    ASSERT_TRUE(s.finished) << "the sweep stopped before its end: see the first case that ran";
    for (const WindowLook* of : {static_cast<const WindowLook*>(nullptr), &look}) {
        const testing::TestPartResultArray& failures = s.failures[{of, part}];
        for (int i = 0; i < failures.size(); ++i)
            if (const testing::TestPartResult& f = failures.GetTestPartResult(i); f.failed())
                ADD_FAILURE_AT(f.file_name(), f.line_number()) << f.message();
    }
}

const QStringList& LookingSweep::checkedIn(SweepPart part)
{
    return swept().checked[part];
}

} // namespace windowsweep
