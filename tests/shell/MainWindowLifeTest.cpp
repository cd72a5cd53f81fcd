// Activation and closing of the main window.
#include "MainWindowFixture.h"

#include "session/frmLogOff.h"
#include "session/frmShift.h"

#include <QSplitter>

namespace {

using Life = MainWindowFixture;

TEST_F(Life, TheFirstActivationAsksForTheShiftOnce)
{
    load();
    gFirstActivation = true; // as start-up leaves it
    ModalDriver shift = ModalDriver::forForm<session::frmShift>([](session::frmShift& f) { f.Shift = 2; f.hide(); });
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

TEST_F(Life, TheSplitterStopsAtAQuarterAndAHalfAndSharesTheListsWidth)
{
    load();
    window->resize(1200, 700);
    window->show();
    click(QStringLiteral("_1.1"));
    auto* splitter = window->findChild<QSplitter*>(QStringLiteral("imgSplitter"));
    ASSERT_NE(splitter, nullptr);
    const auto columnsShareTheWidth = [this] {
        const int w = grid().colWidth(0);
        EXPECT_GT(w, 0);
        const int expected[] = {w, w, 3 * w, w, 0, 0, w, 0, 0};
        for (int c = 0; c < 9 && c < grid().cols(); ++c)
            EXPECT_EQ(grid().colWidth(c), expected[c]) << c;
    };

    window->MoveSplitter(0);
    EXPECT_EQ(splitter->sizes().at(0), window->width() / 4);
    columnsShareTheWidth();
    const int narrow = grid().colWidth(0);

    window->MoveSplitter(window->width());
    EXPECT_EQ(splitter->sizes().at(0), window->width() / 2);
    columnsShareTheWidth();
    EXPECT_LT(grid().colWidth(0), narrow); // the list lost what the tree gained
}

} // namespace
