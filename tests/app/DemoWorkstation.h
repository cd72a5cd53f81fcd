#pragma once
// The main window's demo hospital as a workstation at the pharmacy works in
// it: PH001 at WS01 dispensing from the main pharmacy, the report templates
// of the source tree, and the pharmacist's hands for a form's entry grid and
// the drug picker.
#include "shell/MainWindowFixture.h"

namespace cashsales {
class frmEntryCash;
}
namespace company {
class frmEmployee;
}
namespace ui {
class EntryGridEditor;
}

class DemoWorkstation : public MainWindowFixture {
public:
    // The site's demo (in a folder when one is given, for a second workstation).
    void openDemo(const QString& site = {}, const QString& folder = {});

    // The drug picker answered by keys: the item searched and taken, the
    // price it listed beside it kept in `listed`.
    ModalDriver listedBy(const QString& item);

    // A click on the cell, what its editor holds typed over, and Enter.
    static void commit(ui::EntryGridEditor& editor, int row, int col, const QString& text);

    // The employee medicines form, shown, with DELA ROSA's visit 1003B taken
    // (not a fringe benefit) on his own account.
    company::frmEmployee& employeeForm();
    // Pedro Garcia's cash sale (24000103, ICU-1), shown, the first line's
    // product picked from the drug list.
    cashsales::frmEntryCash& cashSale(const QString& firstProduct);

    QString listed;
};
