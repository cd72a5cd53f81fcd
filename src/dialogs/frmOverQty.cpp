/*
 * Shows a drug line's quantity, unit price and total for confirmation and records the answer in
 * Choice. Form_Load fills the labels from DrugName, Quantity and UnitPrice. The Yes and No picture
 * buttons and the Esc key all end in answer, which stores the choice and unloads. A PictureHover
 * owned by the window highlights the buttons on hover.
 */
#include "dialogs/frmOverQty.h"

#include "dialogs/DialogWindow.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dialogs {

frmOverQty::frmOverQty()
    : ui::Form(QStringLiteral("frmOverQty"))
{
}

void frmOverQty::buildControls(ui::FormWindow& window)
{
    makePictureDialog(window);
    auto* layout = new QVBoxLayout(&window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 18, 24, 18);
    auto label = [&window](const char* name, const QString& text) {
        auto* l = new QLabel(text, &window);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblDrugName = label("lblDrugName", {});
    lblDrugName->setWordWrap(true);
    // A fixed width lets long drug names wrap instead of widening the fixed-size dialog.
    lblDrugName->setFixedWidth(320);
    lblDrugName->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt;"));
    layout->addWidget(lblDrugName);
    auto* figures = new QGridLayout;
    lblQuantity = label("lblQuantity", {});
    lblUnitPrice = label("lblUnitPrice", {});
    lblTotal = label("lblTotal", {});
    figures->addWidget(label("Label1", QStringLiteral("Quantity       :")), 0, 0);
    figures->addWidget(lblQuantity, 0, 1);
    figures->addWidget(label("Label2", QStringLiteral("Unit Price    :")), 1, 0);
    figures->addWidget(lblUnitPrice, 1, 1);
    figures->addWidget(label("Label3", QStringLiteral("Total values:")), 2, 0);
    figures->addWidget(lblTotal, 2, 1);
    layout->addLayout(figures);
    auto* buttons = new QHBoxLayout;
    imgYes = new PictureButton(QStringLiteral("imgYes"), QStringLiteral("Yes"), QSize(120, 40), &window);
    imgNo = new PictureButton(QStringLiteral("imgNo"), QStringLiteral("No"), QSize(120, 40), &window);
    buttons->addWidget(imgYes);
    buttons->addWidget(imgNo);
    layout->addLayout(buttons);
    // The hover object is not kept in a field; it is owned by the window and lives as long as the
    // window.
    new PictureHover(window, {imgYes, imgNo});
    QObject::connect(imgYes, &PictureButton::clicked, this, [this] { answer(1); });
    QObject::connect(imgNo, &PictureButton::clicked, this, [this] { answer(2); });
    // Key preview lets Form_KeyDown see Esc whichever control has focus.
    setKeyPreview(true);
}

void frmOverQty::Form_Load()
{
    lblDrugName->setText(DrugName);
    lblQuantity->setText(vb::cstr(Quantity));
    lblUnitPrice->setText(vb::unitPriceText(UnitPrice));
    // The total is worked in money cents. A unit price of 12.50 times a quantity of 3 gives 3750
    // cents, which amountText then formats.
    lblTotal->setText(vb::amountText((vb::Money::fromDouble(UnitPrice) * Quantity).cents()));
}

void frmOverQty::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // Esc is No; there is no key for Yes.
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        answer(2);
    }
}

void frmOverQty::answer(int choice)
{
    Choice = choice;
    unload();
}

} // namespace dialogs
