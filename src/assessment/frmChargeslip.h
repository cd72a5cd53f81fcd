#pragma once
// "CHARGESLIP": the number just saved in very large red type, for the
// pharmacist to read out to the customer. OK closes it.
#include "platform/ui/Form.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace assessment {

class frmChargeslip : public ui::Form {
    Q_OBJECT
public:
    frmChargeslip();

    // Set before showing: the number shown, unchanged.
    QString Chargeslip;

    QPointer<QLabel> lblChargeslip;
    QPointer<QPushButton> cmdOK;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace assessment
