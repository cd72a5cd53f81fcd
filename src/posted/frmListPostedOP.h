#pragma once
// The out-patient posted-medicine list, as the out-patient request form opens
// it: the caller puts the out-patient number into IDNum and shows the list
// modally. The list itself belongs to the posted-medicine screens; this
// declares the meeting point and a window that shows the id.
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;

namespace posted {

class frmListPostedOP : public ui::Form {
    Q_OBJECT
public:
    frmListPostedOP();

    // Stored only; read at load (trimmed into the search box, then locked).
    QString IDNum;

    QPointer<QLineEdit> txtSearch;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace posted
