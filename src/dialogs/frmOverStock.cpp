/*
 * Offers Proceed, Find Substitute or Cancel when stock cannot fill a prescription, and records the
 * pick in Choice and LogChoice. The three picture buttons share one PictureHover, which both the
 * mouse and the keyboard selection drive. The arrow keys and Tab move selection_ through 1 to 3
 * with wrap-around, and Enter picks the selected button. Esc and a mouse click go straight to
 * pick.
 */
#include "dialogs/frmOverStock.h"

#include "dialogs/DialogWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dialogs {

frmOverStock::frmOverStock()
    : ui::Form(QStringLiteral("frmOverStock"))
{
}

void frmOverStock::buildControls(ui::FormWindow& window)
{
    makePictureDialog(window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(10);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblHeading = new QLabel(QStringLiteral("Stock is not available to fill Prescription"), &window);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setStyleSheet(QStringLiteral("color: #008000; font-weight: bold; font-size: 12pt;"));
    lblHeading->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblHeading);
    const QSize size(240, 44);
    imgProceed = new PictureButton(QStringLiteral("imgProceed"), QStringLiteral("Proceed"), size, &window);
    imgFind = new PictureButton(QStringLiteral("imgFind"), QStringLiteral("Find Substitute"), size, &window);
    imgCancel = new PictureButton(QStringLiteral("imgCancel"), QStringLiteral("Cancel"), size, &window);
    for (PictureButton* b : {imgProceed.data(), imgFind.data(), imgCancel.data()})
        layout->addWidget(b, 0, Qt::AlignHCenter);
    // The hover object is kept so the keyboard selection can set the highlight through the same
    // object the mouse uses.
    hover_ = new PictureHover(window, {imgProceed, imgFind, imgCancel});
    QObject::connect(imgProceed, &PictureButton::clicked, this, [this] { pick(1, false); });
    QObject::connect(imgFind, &PictureButton::clicked, this, [this] { pick(2, false); });
    QObject::connect(imgCancel, &PictureButton::clicked, this, [this] { pick(3, false); });
    setKeyPreview(true);
}

void frmOverStock::Form_Load()
{
    // The selection starts at 0 and moves one step down: on Proceed.
    selection_ = 0;
    UpDown(false);
}

void frmOverStock::UpDown(bool up)
{
    if (up)
        selection_ = selection_ <= 1 ? 3 : selection_ - 1;
    else
        selection_ = selection_ >= 3 ? 1 : selection_ + 1;
    showSelection();
}

void frmOverStock::showSelection()
{
    // Before buildControls there is no hover object, so nothing is drawn, although selection_
    // still changes.
    if (!hover_)
        return;
    PictureButton* const selected[] = {imgProceed.data(), imgFind.data(), imgCancel.data()};
    // selection_ is 1 to 3 here, so the index is 0 to 2. A mouse hover moves the highlight but not
    // selection_, so Enter takes the last key selection.
    hover_->highlightOnly(selected[selection_ - 1]);
}

void frmOverStock::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    switch (keyCode) {
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Tab with Shift is still Tab
        UpDown(false);
        keyCode = 0;
        break;
    case Qt::Key_Up:
        UpDown(true);
        keyCode = 0;
        break;
    case Qt::Key_Escape:
        keyCode = 0;
        pick(3, false);
        break;
    default:
        break;
    }
}

void frmOverStock::Form_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        keyAscii = 0;
        // Enter arrives as a key press with ASCII 13 and picks the current selection, which
        // Form_Load set to 1.
        pick(selection_, true);
    }
}

void frmOverStock::pick(int choice, bool byEnter)
{
    switch (choice) {
    case 1:
        Choice = QStringLiteral("1");
        // The log text for Proceed differs in letter case depending on whether Enter or a click
        // chose it.
        LogChoice = byEnter ? QStringLiteral("Proceed with Transaction") : QStringLiteral("Proceed With Transaction");
        break;
    case 2:
        Choice = QStringLiteral("2");
        LogChoice = QStringLiteral("Find Substitute Drug");
        break;
    default:
        // Any other number, here 3, is Cancel and records "X".
        Choice = QStringLiteral("X");
        LogChoice = QStringLiteral("Cancel");
        break;
    }
    unload();
}

} // namespace dialogs
