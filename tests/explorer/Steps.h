#pragma once
// A pharmacist's actions, as the explorer draws them: each step is what a
// hand does at the counter (a key, a figure typed into a cell and the way
// the cell is left, a click, an access key, a menu command, a paste, a scan)
// or what another workstation does meanwhile. A drawn step holds numbers
// only; it becomes a concrete action on the window as it then stands (which
// control, which word), and that action is written as one readable line,
// which is also how a regression test gives it back (Walk.h).
#include <QString>
#include <QStringList>
#include <rapidcheck.h>
#include <vector>

namespace explorer {

// Clock and Sitting are the world around the hands (World.h); WindowClose
// and FastTwice the desktop's and the hurried hand's (WorldHands.h).
enum class Act { Key, Fill, Type, Click, AccessKey, Menu, Paste, Scan, Meanwhile, Clock, Sitting, WindowClose, FastTwice };

struct Step {
    Act act = Act::Key;
    int what = 0;    // which key, control, cell or change
    int value = 0;   // which word, figure or date
    int how = 0;     // which way a cell or box is left
    int answers = 0; // the seed of the answers to what the step brings up
};

// The walk's steps, weighted as a pharmacist's hands go: mostly keys and
// figures typed into cells, now and then a click, an access key, a paste, a
// scan, and another workstation's change; seldom midnight, or a second
// pharmacist signing in (World.h).
rc::Gen<std::vector<Step>> steps(int count);

} // namespace explorer

namespace rc {

template <>
struct Arbitrary<explorer::Step> {
    static Gen<explorer::Step> arbitrary();
};

void showValue(const explorer::Step& step, std::ostream& os);

} // namespace rc
