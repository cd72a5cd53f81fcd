#pragma once
// The price override of one entry-grid line: shows the item, the quantity
// and the actual price, takes a new unit price and returns it with the new
// line amount. It has no cancel: it closes only with an accepted price.
#include "dialogs/PictureButton.h"
#include "platform/ui/Form.h"
#include "platform/vb/Money.h"

#include <QPointer>
#include <optional>

#include <QLabel>
#include <QLineEdit>

namespace dialogs {

class frmPriceInOut : public ui::Form {
public:
    frmPriceInOut();

    // Set by the caller before every showing.
    QString ItemDesc;
    // Quantities may be fractional: the total is the quantity as given times
    // the price, never a rounded quantity.
    double ItemQuantity = 0;
    double ItemPrice = 0;     // in: the actual price; out: the accepted new price
    // The price the line uses now: the box starts with it, or where the line
    // adds the VAT, with the price that gives it back (see AddedVatRate).
    double NewItemPrice = 0;
    double TotalAmount = 0;   // in: the line's amount; out: quantity x new price
    // Where the line adds the VAT to the price typed (a site whose new price
    // is without VAT), its percent: the line then sells at the new price with
    // its VAT, kept to four decimals (priceWithVat), and the total shown and
    // returned is what the line charges, quantity x that price, to the cent.
    // The box opens on the price without VAT that, accepted as it stands,
    // leaves the line at the price it had (beforeVat), and a refused price
    // gives way to the actual price so. Set for one showing; 0 again once
    // the dialog closes.
    double AddedVatRate = 0;

    // The unit price a line that adds its VAT sells at, to four decimals.
    static vb::Money priceWithVat(double price, double vatRate);
    // The price as the box writes it that gives `price` back with its VAT:
    // to the cent where one does, else to as few more decimals as it takes.
    static QString beforeVat(double price, double vatRate);

    QPointer<QLabel> lblCaption;
    QPointer<QLabel> lblItemDesc;
    QPointer<QLineEdit> txtQuantity;
    QPointer<QLineEdit> txtActualPrice;
    QPointer<QLineEdit> txtNewPrice;
    QPointer<QLineEdit> txtTotalAmount;
    QPointer<PictureButton> imgProceed;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The price check; on failure the message, the actual price back in the
    // box (without the VAT the line adds) and the focus back on it.
    std::optional<double> checkPrice();
    bool leavePriceBox();
    // The line's total at a price: quantity x price, with the VAT the line adds.
    double totalAt(double price) const;
    // The box's text for a price the line has.
    QString boxText(double price) const;
    void proceed();
};

} // namespace dialogs
