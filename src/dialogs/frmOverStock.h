#pragma once
// The over-stock question of the quantity editors: proceed with a quantity
// above the stock on hand, find a substitute drug, or cancel.
#include "dialogs/PictureButton.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <QLabel>

namespace dialogs {

class frmOverStock : public ui::Form {
public:
    frmOverStock();

    // Results, kept after closing until the next choice: "1" proceed, "2"
    // find a substitute, "X" cancel; LogChoice is the wording the choice log
    // stores (the click and the Enter spell Proceed differently).
    QString Choice;
    QString LogChoice;

    // Moves the keyboard selection one step up (true) or down, wrapping.
    void UpDown(bool up);

    // The keyboard selection: 1 Proceed, 2 Find Substitute, 3 Cancel.
    int selection() const { return selection_; }

    QPointer<QLabel> lblHeading;
    QPointer<PictureButton> imgProceed;
    QPointer<PictureButton> imgFind;
    QPointer<PictureButton> imgCancel;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void pick(int choice, bool byEnter);
    void showSelection();

    int selection_ = 0;
    QPointer<PictureHover> hover_;
};

} // namespace dialogs
