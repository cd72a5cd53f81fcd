#pragma once
// "Item Search": the dangerous drugs whose code is the typed number or whose
// name holds the typed text (every one for a blank text). Select writes the
// chosen drug into the PDEA dialog's drug box and closes.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPointer>

namespace reports {

class frmItemSearch : public ui::Form {
    Q_OBJECT
public:
    frmItemSearch();

    // The text searched when the dialog opens; set by the caller.
    QString strITEMCODE;

    void cmdSearch_Click();
    void cmdSELECT_Click();

    QPointer<QLineEdit> txtItemCode;
    QPointer<ui::FlexGrid> fgItems;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace reports
