#pragma once
// The in-patient posted-medicine list, as the request forms open it: the
// caller puts the patient's admission number into IDNum and shows the list
// modally. The list itself (search, reprints) belongs to the posted-medicine
// screens; this declares the meeting point and a window that shows the id.
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;

namespace posted {

class frmListPosted : public ui::Form {
    Q_OBJECT
public:
    frmListPosted();

    // Stored only; read at load (trimmed into the search box, which is then
    // locked).
    QString IDNum;
    // The patient values the list last loaded (the report viewer reads them).
    QString Age;
    QString Sex;

    QPointer<QLineEdit> txtSearch;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace posted
