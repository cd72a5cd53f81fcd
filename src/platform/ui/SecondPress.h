#pragma once
// A press belongs to the window it was meant for. A hand that presses a
// command twice (a double-click on Print/Save, Alt+P twice) meant both presses
// for the command's window; when the first closed that window, or opened or
// closed another (a question, a picker, the form itself), the second would
// land on whatever is there now: the main window's list, which takes it for
// a double-click on the next patient's row, or the button of a question
// nobody read. Such a press is consumed here, with its release: the same
// button or key (with the same modifiers) pressed again within the desktop's
// time for two presses of one gesture (its double-click interval for the
// mouse, its interval between two key presses for keys, never less than
// 100 ms) after the last one delivered, windows having come or gone since.
// Another key is another intention, never a second press: the first keys
// typed into a window that just opened are the window's. A window is a top-level window or dialog shown or hidden, or
// a box asked (vb::NestedLoop); menus, lists dropped down, tips and long work
// letting events run are not. An event that carries no time (sent by the
// program itself) is never a second press.
#include <QList>

class QEvent;
class QObject;

namespace ui {

class SecondPress {
public:
    SecondPress();
    // True when the event is a second press (or its release, or the key's
    // shortcut check) to be consumed.
    bool consumes(QObject* watched, QEvent* event);

private:
    struct Press {
        int what = 0; // the button, or the key with its modifiers
        unsigned long time = 0;
        unsigned long windows = 0; // the windows' changes counted at it
    };
    // The presses delivered lately, by their time: a press that waited while
    // later ones were handled (in a window the first press opened) is judged
    // against the press before it in time.
    class Recent {
    public:
        // The press this one would follow, if any.
        const Press* before(unsigned long time) const;
        bool seen(unsigned long time) const;
        void add(const Press& press);

    private:
        QList<Press> presses_;
    };
    // The windows' comings and goings so far.
    unsigned long windows() const;
    bool isSecond(const Recent& delivered, int what, unsigned long time, int interval) const;

    // The press consumed last (its button or key, and time): its release, and
    // the press again as it reaches a parent, go too.
    struct Consumed {
        int what = 0;
        unsigned long at = 0;
    };
    // Whether the press (what: its button or key; gesture: the button, or
    // the key with its modifiers) is consumed; a press delivered joins the
    // recent ones.
    bool consumed(Recent& delivered, Consumed& last, int what, int gesture, unsigned long time, int interval);

    Recent mouse_;
    Recent key_;
    Consumed buttonConsumed_;
    Consumed keyConsumed_;
    unsigned long windows_ = 0; // top-level windows shown or hidden so far
};

} // namespace ui
