#pragma once
// The question when a scanned code does not match the requested item: scan
// again, cancel the request, or change the request to the scanned item.
#include "platform/ui/Form.h"

#include <QPointer>

#include <QLabel>
#include <QPushButton>

// The answer, set when the dialog closes and kept until its next showing.
// Callers test gBarcodeRetryScan first, then gBarcodeCancelRequest; neither
// means a change of the request.
extern bool gBarcodeRetryScan;
extern bool gBarcodeCancelRequest;
extern bool gBarcodeChangeRequest;

namespace dialogs {

class frmMessageBoxBarCode : public ui::Form {
public:
    frmMessageBoxBarCode();

    QPointer<QLabel> lblMessage;
    QPointer<QPushButton> cmdChange;
    QPointer<QPushButton> cmdCancel;
    QPointer<QPushButton> cmdRetry;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void answer(bool retry, bool cancelRequest, bool change);
};

} // namespace dialogs
