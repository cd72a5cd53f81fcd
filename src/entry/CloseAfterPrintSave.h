#pragma once
// Print/Save closes its window once the posting it began has ended: the slip
// posted and printed, nothing is left to save. A Print/Save refused before it
// posted (the bill closed at billing, a doctor who may not prescribe the
// dangerous drugs, items no longer found, another workstation saving) returns
// with its word and leaves the window as the refusal left it: it asks nothing
// about closing, and the pharmacist goes on from the word. A refusal that left
// only the way out (HeldCommands.h) leaves the closing to the pharmacist too,
// who reads first what it names.
namespace ui {
class Form;
}

namespace entry {

void closeAfterPrintSave(ui::Form& form, bool postingBegan);

} // namespace entry
