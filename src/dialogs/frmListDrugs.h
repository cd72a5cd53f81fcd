#pragma once
// "Drug Searcher": from which pharmacy the item list is taken, Regular
// Pharmacy ("20") or Special Pharmacy ("109"). It has no cancel.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace dialogs {

class frmListDrugs : public ui::Form {
public:
    frmListDrugs();

    // Result: "20" Regular Pharmacy, "109" Special Pharmacy.
    QString LocationID;

    QPointer<QGroupBox> Frame1;
    ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
    QPointer<QPushButton> Command1;

protected:
    void buildControls(ui::FormWindow& window) override;

private:
    void Command1_Click();
};

} // namespace dialogs
