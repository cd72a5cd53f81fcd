#pragma once
// The confirmation of a large quantity or a large line value: the drug, the
// quantity, the unit price and their product, answered Yes or No.
#include "dialogs/PictureButton.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <QLabel>

namespace dialogs {

class frmOverQty : public ui::Form {
public:
    frmOverQty();

    // Inputs, set before showing.
    QString DrugName;
    double Quantity = 0;
    double UnitPrice = 0;
    // Result, kept after closing: 1 Yes (keep the quantity), 2 No.
    int Choice = 0;

    QPointer<QLabel> lblDrugName;
    QPointer<QLabel> lblQuantity;
    QPointer<QLabel> lblUnitPrice;
    QPointer<QLabel> lblTotal;
    QPointer<PictureButton> imgYes;
    QPointer<PictureButton> imgNo;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void answer(int choice);
};

} // namespace dialogs
