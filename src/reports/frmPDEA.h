#pragma once
// "PDEA REPORT": the dangerous-drug report (code 87) of one item and a
// period. The user types an item code or part of a name and searches: a code
// of a dangerous drug fills the drug box at once, anything else opens "Item
// Search". The box keeps the code of the item chosen by a search apart from
// its text; typing in the box lets go of that item, so a report is never
// requested for an item other than the one the box names.
#include "reports/ReportDialogParts.h"

namespace reports {

class frmPDEA : public ui::Form {
    Q_OBJECT
public:
    frmPDEA();

    void cmdSearch_Click();
    void cmdOK_Click();
    // Looks the code up among the dangerous drugs and, when it is one, puts
    // the drug in the box; true when found.
    bool FindItemByCode(const QString& code);
    // The drug box takes an item chosen by a search: its text and its code.
    void ChooseItem(const QString& code, const QString& text);
    // The code of the item the box names ("" when none was chosen).
    QString chosenItem() const { return tag_; }

    QPointer<QLineEdit> txtDRUG;
    QPointer<ui::DatePicker> dtStartDate;
    QPointer<ui::DatePicker> DTEndDate;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    void openItemSearch(const QString& text);

    QString tag_;
    bool choosing_ = false;
};

} // namespace reports
