// Activation and closing of the main window.
#include "MainWindowFixture.h"

#include "shell/frmLogOff.h"
#include "shell/frmShift.h"

namespace {

using Life = MainWindowFixture;

TEST_F(Life, TheFirstActivationAsksForTheShiftOnce)
{
    load();
    gFirstActivation = true; // as start-up leaves it
    ModalDriver shift = ModalDriver::forForm<frmShift>([](frmShift& f) { f.Shift = 2; f.hide(); });
    window->Form_Activate();
    EXPECT_EQ(shift.count(), 1);
    EXPECT_TRUE(window->windowTitle().startsWith("Tolbrane (Second Shift) v."));
    window->Form_Activate();
    EXPECT_EQ(shift.count(), 1);
}

TEST_F(Life, ClosingAsksUnlessTheLockScreenExited)
{
    load();
    window->show();
    boxes.answer(vb::vbNo);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(boxes.last().prompt, "Are you sure to close this program?");
    EXPECT_EQ(boxes.last().title, "MESSAGE");
    EXPECT_TRUE(window->isVisible());

    boxes.clear();
    gExitRequested = true;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

} // namespace
