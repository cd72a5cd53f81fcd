#pragma once
// A drawn step made a concrete action on the window as it stands, written as
// one line, and that line done with real keys and clicks to the focused
// widget (support/UserInput.h). The lines:
//
//   key Right                          a key, with its modifiers ("key Shift+Backtab")
//   fill flexMSEntry cell 1,4 "2" then Right
//                                      a cell clicked, what it holds typed over, left by a key
//   fill txtFind "24000101" then Return
//   fill flexMSEntry cell 1,4 "2" then Alt+S
//                                      a cell left by a command's access key
//   fill flexMSEntry cell 1,4 "2" then Close
//                                      the window closed over it by the window
//                                      manager (WorldHands.h)
//   type "OD"                          keys typed into whatever has the focus
//   click cmdApplyA                    a click on a control (a grid: "click flexMSEntry cell 2,1")
//   click twice cmdApplyA              a command button pressed twice
//   choose cboClass item 2             a list opened with a click, its entry chosen by keys
//   alt P                              an access key ("alt twice P": pressed twice)
//   menu mnuPrint                      a command of the window's menus, clicked
//   paste "2026-02-03"                 Ctrl+V of a text on the clipboard
//   scan "4800016000015"               a barcode scanner's burst and Enter
//
// Controls are named by their place in the window (app/FormState.h).
#include "Steps.h"

#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace testsupport {
class HospitalDb;
}

namespace explorer {

// What a pharmacist types, from the site's own books (its items, barcodes and
// patients) and the figures, dosages and dates of a day at the counter.
struct Words {
    QStringList items;
    QStringList barcodes;
    QStringList patients;
    QStringList figures;
    QStringList dosages;
    QStringList pastes;
    // The stock on hand of an item where the pharmacy issues it: a
    // quantity beyond it is typed as often as an everyday one.
    std::function<std::optional<double>(const QString& item)> stockOf;

    static Words of(const testsupport::HospitalDb& hospital);
};

// The step as an action on the window, one line; empty when the window
// offers nothing the step could act on.
QString actionFor(const Step& step, QWidget& window, const Words& words);

// Does the action on the window. beforeLeaving runs once a filled cell or box
// holds what was typed, before the key that leaves it, and between the two
// presses of a button or an access key pressed twice.
void perform(const QString& action, QWidget& window, const std::function<void()>& beforeLeaving = {});

// The key of a "key" or "fill" line ("Right", "Shift+Backtab"); empty for
// other lines.
QString keyOf(const QString& action);

} // namespace explorer
