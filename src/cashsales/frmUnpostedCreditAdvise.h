#pragma once
// "Unposted Credit Advise": the open advice lines of one receipt's item;
// reprints the advice chosen.
#include "platform/ui/Form.h"
#include "platform/ui/RecordsetModel.h"

#include <QPointer>
#include <QPushButton>

namespace cashsales {

class frmUnpostedCreditAdvise : public ui::Form {
    Q_OBJECT
public:
    frmUnpostedCreditAdvise();

    QString ORNumber;
    QString itemid;

    QPointer<ui::BoundGrid> fgList;
    QPointer<QPushButton> cmdReprint;

    void cmdReprint_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace cashsales
