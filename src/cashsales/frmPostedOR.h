#pragma once
// "Posted Medicines": the lines of one paid receipt, with what earlier credit
// advices took back; hands the chosen line back to the credit advice. A line
// taken back in full is refused (and its open advices listed).
#include "platform/ui/Form.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/vb/Money.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace cashsales {

class frmPostedOR : public ui::Form {
    Q_OBJECT
public:
    frmPostedOR();

    QString ORNum; // in: the receipt; out: the chosen line's receipt
    QString itemid; // "" when nothing was chosen
    int Quantity = 0;
    vb::Money UnitPrice; // what one unit of the chosen line was paid
    vb::Money Amount;    // what was paid for the chosen line
    QString Description;
    QString TransDate;
    QString Balance;
    QString ReturnedQuantity = QStringLiteral("0");

    QPointer<ui::BoundGrid> flexORDetails;
    QPointer<QLabel> lblTotal;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;

    // What is left to refund of the receipt's lines.
    QString TotalCharges() const;
    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;

private:
    void clearChoice();
    QString cell(int col) const;
    bool chosen_ = false;
    vb::Money refundable_; // what is left to refund of the receipt
    vb::Money shownTotal_; // the amounts the lines show, added up
};

} // namespace cashsales
