/*
 * Drives the surcharge entry window. buildControls lays out the NEW and REVOKE buttons, a Browse
 * menu and an entry frame, and routes each button, the menu and the price and percent edits
 * through session::RunTrapped. Form_Load fills the percent list and keeps the frame disabled until
 * NEW enables it. Each edit of the price or percent recomputes the shown surcharge. ASSESS & PRINT
 * saves it with saveSurcharge, shows the returned number in frmChargeslip, prints the slip and
 * resets the frame. REVOKE and Browse open frmSurchargeList, limited to unpaid surcharges for
 * REVOKE.
 */
#include "assessment/frmSurcharge.h"

#include "assessment/SurchargeSaving.h"
#include "assessment/frmChargeslip.h"
#include "assessment/frmSurchargeList.h"
#include "core/EnteredFigures.h"
#include "core/Globals.h"
#include "dialogs/KeyFilters.h"
#include "platform/ui/FigureBox.h"
#include "platform/ui/Refusals.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "session/UntrappedErrors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace assessment {

namespace {

// ComputeSurcharge and cmdSave_Click both show this when the price box holds no price above zero.
const QString kNoPrice = QStringLiteral("Quantity must be greater than zero.");

} // namespace

frmSurcharge::frmSurcharge()
    : ui::Form(QStringLiteral("frmSurcharge"))
{
}

void frmSurcharge::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Surcharge"));
    auto* layout = new QVBoxLayout(&window);
    auto* top = new QHBoxLayout;
    // Each top button is parented to the window, and autoDefault is off so it does not become the
    // default button that Enter presses in a dialog.
    auto button = [&](QPointer<QPushButton>& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
    };
    button(cmdNew, "cmdNew", QStringLiteral("NEW"));
    button(cmdRevoke, "cmdRevoke", QStringLiteral("REVOKE"));
    top->addWidget(cmdNew);
    top->addWidget(cmdRevoke);
    top->addStretch();
    layout->addLayout(top);
    auto* menus = new QMenuBar(&window);
    menus->setObjectName(QStringLiteral("menuBar"));
    mnuBrowse = menus->addAction(QStringLiteral("&Browse"));
    mnuBrowse->setObjectName(QStringLiteral("mnuBrowse"));
    layout->setMenuBar(menus);

    frameSurcharge = new QWidget(&window);
    frameSurcharge->setObjectName(QStringLiteral("frameSurcharge"));
    auto* form = new QFormLayout(frameSurcharge);
    txtChargeSlip = new QLineEdit(frameSurcharge);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    txtChargeSlip->setReadOnly(true);
    txtAmount = new QLineEdit(frameSurcharge);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    // The price box takes figures under core::figures::itemsPrice(). ComputeSurcharge and
    // cmdSave_Click read it back through ui::quietFigureIn and ui::figureIn.
    ui::takeFigures(txtAmount, core::figures::itemsPrice());
    cbPercent = new QComboBox(frameSurcharge);
    cbPercent->setObjectName(QStringLiteral("cbPercent"));
    txtTotalAmount = new QLineEdit(frameSurcharge);
    txtTotalAmount->setObjectName(QStringLiteral("txtTotalAmount"));
    txtTotalAmount->setReadOnly(true);
    form->addRow(QStringLiteral("Charge Slip No.:"), txtChargeSlip);
    form->addRow(QStringLiteral("Items Price:"), txtAmount);
    form->addRow(QStringLiteral("Surcharge %:"), cbPercent);
    form->addRow(QStringLiteral("Surcharge Amount:"), txtTotalAmount);
    auto* buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("ASSESS && PRINT"), frameSurcharge);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("CANCEL"), frameSurcharge);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);
    layout->addWidget(frameSurcharge);

    // The inner lambda swallows whatever the signal carries, such as clicked's bool or
    // textEdited's text. This lets one helper wire every signal to a parameterless handler, run
    // under RunTrapped.
    auto on = [this](auto* sender, auto signal, void (frmSurcharge::*handler)()) {
        connect(sender, signal, this, [this, handler](auto&&...) { session::RunTrapped([&] { (this->*handler)(); }); });
    };
    on(cmdNew.data(), &QPushButton::clicked, &frmSurcharge::cmdNew_Click);
    on(cmdCancel.data(), &QPushButton::clicked, &frmSurcharge::cmdCancel_Click);
    on(cmdSave.data(), &QPushButton::clicked, &frmSurcharge::cmdSave_Click);
    on(cmdRevoke.data(), &QPushButton::clicked, &frmSurcharge::cmdRevoke_Click);
    on(mnuBrowse.data(), &QAction::triggered, &frmSurcharge::mnuBrowse_Click);
    // Enter in the entry boxes moves on to the next control, as Tab does.
    for (QWidget* box : {static_cast<QWidget*>(txtAmount.data()), static_cast<QWidget*>(cbPercent.data()),
                         static_cast<QWidget*>(txtTotalAmount.data())})
        dialogs::onEnter(box, [box] { ui::focusNextControl(box); });
    // textEdited fires only when the user types, so the clear() calls in SetEntryState do not
    // recompute.
    on(txtAmount.data(), &QLineEdit::textEdited, &frmSurcharge::ComputeSurcharge);
    // currentTextChanged also fires when the code changes the current item, which is why Form_Load
    // and SetEntryState block the combo's signals.
    on(cbPercent.data(), &QComboBox::currentTextChanged, &frmSurcharge::ComputeSurcharge);
}

void frmSurcharge::Form_Load()
{
    // Without the blocker, addItem and setCurrentIndex would run ComputeSurcharge on the empty
    // price box, and that shows kNoPrice.
    const QSignalBlocker quiet(cbPercent);
    for (int percent = 5; percent <= 100; percent += 5)
        cbPercent->addItem(QString::number(percent));
    // The list holds 5, 10, up to 100 (20 items), so the last index, 19, makes 100 the default
    // percent.
    cbPercent->setCurrentIndex(cbPercent->count() - 1);
    frameSurcharge->setEnabled(false);
    cmdNew->setEnabled(true);
    cmdRevoke->setEnabled(true);
}

// Resets the entry: slip text, both amounts cleared, the two top buttons set, and the percent put
// back to 100 without recomputing.
void frmSurcharge::SetEntryState(const QString& slipText, bool newEnabled, bool revokeEnabled)
{
    txtChargeSlip->setText(slipText);
    txtAmount->clear();
    txtTotalAmount->clear();
    cmdNew->setEnabled(newEnabled);
    cmdRevoke->setEnabled(revokeEnabled);
    const QSignalBlocker quiet(cbPercent);
    cbPercent->setCurrentIndex(cbPercent->count() - 1);
}

void frmSurcharge::cmdNew_Click()
{
    frameSurcharge->setEnabled(true);
    // While entering, REVOKE is off and NEW stays on, so pressing NEW again restarts the entry.
    SetEntryState(QStringLiteral("NEW"), true, false);
    txtAmount->setFocus();
}

void frmSurcharge::cmdCancel_Click()
{
    // Cancel leaves both top buttons on and locks the frame again.
    SetEntryState(QString(), true, true);
    frameSurcharge->setEnabled(false);
}

void frmSurcharge::ComputeSurcharge()
{
    // An empty box gives no value with empty set. A figure past the range gives no value with
    // empty unset. A std::optional with no value compares false with > 0, so neither takes the
    // first branch.
    const vb::TypedFigure price = ui::quietFigureIn(txtAmount);
    if (price.value > 0) {
        txtTotalAmount->setText(
            surchargeAmount(vb::Money::fromDouble(*price.value), vb::val(cbPercent->currentText())).toString());
        return;
    }
    // A price past the range has no surcharge to show; the save refuses it.
    if (!price.value && !price.empty) {
        txtTotalAmount->clear();
        return;
    }
    // Reached for an empty box or a value of 0 or less. textEdited fires on each keystroke, so
    // deleting the last digit shows this message.
    vb::MsgBox(kNoPrice, vb::vbInformation);
    txtTotalAmount->clear();
}

void frmSurcharge::cmdSave_Click()
{
    // figureIn, unlike quietFigureIn, is the reading used for saving. When the figure is not
    // taken, nothing is saved and the entry stays as typed.
    const vb::TypedFigure price = ui::figureIn(txtAmount);
    if (!price.taken())
        return;
    if (!(price.value > 0)) {
        vb::MsgBox(kNoPrice, vb::vbInformation);
        txtAmount->setFocus();
        return;
    }
    const double typed = *price.value;
    // The percent list holds only the numbers 5 to 100, so val reads one of them.
    const double percent = vb::val(cbPercent->currentText());
    QString refNum;
    // A refusal that tellRefusal recognises is shown by it. Any other failure gets the critical
    // box. Both return with the frame still open and the entry intact.
    try {
        const vb::Money itemsPrice = vb::Money::fromDouble(typed);
        // The amount is computed again from the same price and percent, not read back from
        // txtTotalAmount.
        refNum = saveSurcharge(itemsPrice, percent, surchargeAmount(itemsPrice, percent), gEmployeeCode);
    } catch (const std::exception& e) {
        if (!ui::tellRefusal(e))
            vb::MsgBox(QStringLiteral("The surcharge was not saved: ") + vb::errorDescription(e), vb::vbCritical,
                       QStringLiteral("WARNING"));
        return;
    }
    // The returned number is shown modally before the slip is printed.
    auto& display = ui::defaultForm<frmChargeslip>();
    display.Chargeslip = refNum;
    display.showModal(window());
    // A print failure only warns, because the surcharge is already saved. The frame is still reset
    // below.
    try {
        printSurchargeSlip(refNum, QString());
    } catch (const std::exception& e) {
        vb::MsgBox(QStringLiteral("Surcharge ") + refNum + QStringLiteral(" is saved, but its slip could not be printed: ")
                       + vb::errorDescription(e),
                   vb::vbExclamation, QStringLiteral("WARNING"));
    }
    SetEntryState(QString(), true, true);
    frameSurcharge->setEnabled(false);
}

// unpaidOnly is set before showModal because frmSurchargeList's Form_Load reads it to lock the
// view.
void frmSurcharge::showList(bool unpaidOnly)
{
    auto& list = ui::defaultForm<frmSurchargeList>();
    list.unpaidOnly = unpaidOnly;
    list.showModal(window());
}

void frmSurcharge::cmdRevoke_Click()
{
    showList(true);
    // The next surcharge starts where the opening starts it.
    cmdNew->setFocus();
}

void frmSurcharge::mnuBrowse_Click()
{
    showList(false);
}

} // namespace assessment
