#include "assessment/frmChangeInvoiceNumber.h"

#include "assessment/AssessmentSaving.h"
#include "assessment/SlipNumberText.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/KeyFilters.h"
#include "entry/FormLayout.h"
#include "platform/vb/MsgBox.h"
#include "session/UntrappedErrors.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace assessment {

frmChangeInvoiceNumber::frmChangeInvoiceNumber()
    : ui::Form(QStringLiteral("frmChangeInvoiceNumber"))
{
}

void frmChangeInvoiceNumber::buildControls(ui::FormWindow& window)
{
    dialogs::makeFixedDialogWithoutCloseBox(window);
    window.setWindowTitle(QStringLiteral("Change Slip Number"));
    auto* layout = new QVBoxLayout(&window);
    auto* frame = new QGroupBox(&window);
    auto* inFrame = new QVBoxLayout(frame);
    lblCashNumber = new QLabel(QStringLiteral("Cash Slip Number:"), frame);
    lblCashNumber->setObjectName(QStringLiteral("lblCashNumber"));
    lblCashNumber->setStyleSheet(QStringLiteral("color: red; font-size: 18pt;"));
    inFrame->addWidget(lblCashNumber);
    txtCashNumber = new QLineEdit(QStringLiteral("PH00000001"), frame);
    txtCashNumber->setObjectName(QStringLiteral("txtCashNumber"));
    txtCashNumber->setAlignment(Qt::AlignCenter);
    txtCashNumber->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    inFrame->addWidget(txtCashNumber);
    layout->addWidget(frame);
    cmdOK = new QPushButton(QStringLiteral("OK"), &window);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setStyleSheet(QStringLiteral("font-size: 13pt;"));
    cmdOK->setAutoDefault(false);
    layout->addWidget(cmdOK, 0, Qt::AlignCenter);

    // Typed text is upper case; Enter is OK: the number checked, and
    // taken when it passes.
    entry::upperCaseTyping(txtCashNumber);
    dialogs::onEnter(txtCashNumber, [this] { session::RunTrapped([this] { cmdOK_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { session::RunTrapped([this] { cmdOK_Click(); }); });
}

void frmChangeInvoiceNumber::Form_Load()
{
    txtCashNumber->setText(SlipNumber.trimmed());
}

void frmChangeInvoiceNumber::Form_Activate()
{
    txtCashNumber->selectAll();
    txtCashNumber->setFocus();
}

bool frmChangeInvoiceNumber::checkNumber()
{
    const std::optional<QString> slip = slipNumberFromText(txtCashNumber->text());
    txtCashNumber->setFocus();
    if (!slip) {
        txtCashNumber->selectAll();
        vb::MsgBox(QStringLiteral("Cash slip number is not valid. Pls Check!"), vb::vbInformation);
        return false;
    }
    txtCashNumber->setText(*slip);
    txtCashNumber->selectAll();
    if (CheckSlipExists(*slip)) {
        vb::MsgBox(QStringLiteral("Cash slip number already exists! Please check your series number."),
                   vb::vbInformation, QStringLiteral("Message"));
        return false;
    }
    return true;
}

void frmChangeInvoiceNumber::cmdOK_Click()
{
    if (!checkNumber())
        return;
    SlipNumber = txtCashNumber->text().trimmed();
    setPreNumberCounter(slipCounterValue(SlipNumber));
    unload();
}

} // namespace assessment
