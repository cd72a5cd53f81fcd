#pragma once
// "Stock Card": the stock card of one item at one location over a period:
// the item's figures there and its movements, newest or oldest first, printed
// in a tabular or a card layout. The main window shows it modeless; opening it
// again brings the same window forward.
//
// The printed card is always the one listed: printing uses the location, item
// and period that produced the rows on the screen, whatever the boxes have
// been changed to since.
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordsetModel.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace ui {
class FocusValidator;
}

namespace reports {

class frmStockCard : public ui::Form {
    Q_OBJECT
public:
    frmStockCard();

    // The location named lstrLocation: its id (empty when unknown or
    // refused) and whether it is a warehouse. With blnCheckRight the
    // inventory-type rights decide ("Unauthorized Access..." when refused).
    bool ValidateLocation(const QString& lstrLocation, QString& lstrLocationID, bool& lblnWarehouse,
                          bool blnCheckRight);

    void cboLocation_Validate();
    void txtProdCode_Validate();
    void cmdOK_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    QPointer<ui::DataCombo> cboLocation;
    QPointer<QLineEdit> txtProdCode;
    QPointer<QLineEdit> txtProdName;
    QPointer<QLineEdit> txtOnHand;
    QPointer<QLineEdit> txtAveCons;
    QPointer<QLineEdit> txtAveCost;
    QPointer<QLineEdit> txtListCost;
    QPointer<QLineEdit> txtLastInvCount;
    QPointer<ui::DatePicker> txtStartDate;
    QPointer<ui::DatePicker> txtEndDate;
    QPointer<QRadioButton> optDESC;
    QPointer<QRadioButton> optASC;
    QPointer<QCheckBox> chkTabular;
    QPointer<ui::BoundGrid> grdStock;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdPrint;
    QPointer<QPushButton> cmdClose;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;

private:
    // What produced the rows on the screen.
    struct Listing {
        QString locationId;
        QString itemId;
        QDate start;
        QDate end;
    };

    void LoadLocation();
    bool readItem();
    void listStockCard();
    // Whether the rows shown are those of the location, item and period the
    // window shows now.
    bool listsWhatIsShown() const;
    void showMovements(const db::Recordset& rs);
    QWidget* buildFigures(QWidget& window);

    QPointer<ui::FocusValidator> validator_;
    std::optional<Listing> listing_;
    bool lookingUp_ = false;
};

} // namespace reports
