/*
 * Asks what to do with a scan that does not match the request and reports the answer in the three
 * global flags. Form_Load presets the flags to a change of request. Each button sets exactly one
 * flag and unloads. Leaving through the close box or Esc sets a retry instead.
 */
#include "dialogs/frmMessageBoxBarCode.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

bool gBarcodeRetryScan = false;
bool gBarcodeCancelRequest = false;
bool gBarcodeChangeRequest = false;

namespace dialogs {

frmMessageBoxBarCode::frmMessageBoxBarCode()
    : ui::Form(QStringLiteral("frmMessageBoxBarCode"))
{
}

void frmMessageBoxBarCode::buildControls(ui::FormWindow& window)
{
    window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(&window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblMessage = new QLabel(QStringLiteral("CODE NOT ACCEPTED"), &window);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold; font-size: 14pt;"));
    layout->addWidget(lblMessage);
    auto* row = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    cmdChange = button("cmdChange", QStringLiteral("Ch&ange Request"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel Request"));
    cmdRetry = button("cmdRetry", QStringLiteral("&Retry Scan"));
    layout->addLayout(row);
    QObject::connect(cmdRetry, &QPushButton::clicked, this, [this] { answer(true, false, false); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, [this] { answer(false, true, false); });
    QObject::connect(cmdChange, &QPushButton::clicked, this, [this] { answer(false, false, true); });
    // Key preview sends keys to Form_KeyDown first, so Esc works wherever the focus is.
    setKeyPreview(true);
}

void frmMessageBoxBarCode::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // Esc closes the window as its close box does.
    if (keyCode == Qt::Key_Escape) {
        // Clearing keyCode consumes the key. close() then goes the close-box way through
        // Form_QueryUnload, which sets a retry.
        keyCode = 0;
        window()->close();
    }
}

void frmMessageBoxBarCode::Form_Load()
{
    gBarcodeRetryScan = false;
    gBarcodeCancelRequest = false;
    // The flags are preset so that any unload reaching neither a button nor the close-box branch
    // reads as a change of request.
    gBarcodeChangeRequest = true;
}

void frmMessageBoxBarCode::Form_QueryUnload(bool&, ui::UnloadMode mode)
{
    // Leaving without a button (close box, Esc) is no answer to the mismatch:
    // the item is scanned again rather than the request taken as changed.
    if (mode == ui::UnloadMode::FormControlMenu) {
        gBarcodeRetryScan = true;
        gBarcodeCancelRequest = false;
        gBarcodeChangeRequest = false;
    }
}

void frmMessageBoxBarCode::answer(bool retry, bool cancelRequest, bool change)
{
    // Exactly one flag is true after each button: retry, cancel or change.
    gBarcodeRetryScan = retry;
    gBarcodeCancelRequest = cancelRequest;
    gBarcodeChangeRequest = change;
    unload();
}

} // namespace dialogs
