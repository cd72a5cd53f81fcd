// The assessment's lines: item entry (an item code becomes a priced line),
// the cell editor's commits, the price override, removing a line, and how
// the grid shows the lines.
#include "assessment/frmCashEntry.h"
#include "assessment/FixedPriceDiscount.h"

#include "assessment/AssessmentQueries.h"
#include "assessment/ItemPricing.h"

#include "core/Components.h"
#include "core/EnteredFigures.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "dialogs/frmPriceInOut.h"
#include "entry/ItemPick.h"
#include "entry/ItemPricing.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"

namespace assessment {

namespace {

entry::PriceMark priceMarkOf(const AssessmentLine& line)
{
    if (line.isMdrp())
        return entry::PriceMark::Mdrp;
    return line.hasFixedPrice() ? entry::PriceMark::FixedCharge : entry::PriceMark::Regular;
}

} // namespace

void frmCashEntry::showLine(int row)
{
    const AssessmentLine& l = lines_.at(row);
    // The editor left open over a cell of this line shows the cell, unless
    // the pharmacist has typed something else into it that is not committed.
    const int editCol = editor_ && editor_->isOpen() && editor_->editRow() == row ? editor_->editCol() : -1;
    const bool editorFollows = editCol >= 0 && txtEntry->text() == flexMSEntry->textMatrix(row, editCol);
    for (int col = column::Code; col < kGridCols; ++col)
        flexMSEntry->setTextMatrix(row, col, l.cellText(col));
    if (editorFollows)
        txtEntry->setText(flexMSEntry->textMatrix(row, editCol));
    entry::PriceMark mark = l.hasCode() ? priceMarkOf(l) : entry::PriceMark::Regular;
    // After a removal only MDRP lines keep a colour of their own until an
    // item is entered again.
    if (repaintedPlain_[size_t(row)] && mark == entry::PriceMark::FixedCharge)
        mark = entry::PriceMark::Regular;
    flexMSEntry->setCellBackColorAt(row, column::Code, vb::colorFromBgr(entry::priceMarkColor(mark)));
}

void frmCashEntry::showAllLines()
{
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row)
        showLine(row);
}

void frmCashEntry::lockEditorForColumn()
{
    // The editor's policy says which cells take no typing; an option changed
    // since the editor opened counts too.
    if (editor_->isOpen())
        txtEntry->setReadOnly(!editor_->takesTyping(editor_->editCol()));
    cmdClearRow->setEnabled(!lines_.BlankRow(flexMSEntry->row()));
}

bool frmCashEntry::cardCheckRefuses()
{
    if (!txtKemzoCard->text().isEmpty() || !optManu->isChecked() || !gIsValidateCardNumber)
        return false;
    vb::MsgBox(QStringLiteral("Please enter the Customer's Card Number provide by the Manufacturer."), vb::vbInformation,
               QStringLiteral("IMPORTANT"));
    txtKemzoCard->setFocus();
    return true;
}

void frmCashEntry::cmdEntry_Click()
{
    if (layout_.site != QLatin1String("KVT") && cardCheckRefuses())
        return;
    const int row = flexMSEntry->row();
    if (flexMSEntry->col() != column::Code) {
        txtEntry->setFocus();
        return;
    }
    entry::ItemPickRules rules;
    rules.locationChoiceAtZQ = false;
    rules.duplicateMessage = QStringLiteral("The same item was already requested");
    rules.inactiveNamesItem = true;
    rules.notFoundMessage = QStringLiteral("Item code not found.");
    entry::ItemPickRequest request;
    request.text = txtEntry->text();
    request.patientId = vb::trim(txtIdNumber->text());
    request.isDuplicate = [this, row](const QString& code) { return lines_.holdsCode(code, row); };
    // The picker lists the price the line takes.
    request.listedPrice = [this](const hospital::DrugItem& item) {
        AssessmentLine priced;
        priceItem(priced, item);
        return priced.chargedPrice().value();
    };
    const entry::ItemPick pick = entry::pickItem(request, rules);

    using Outcome = entry::ItemPick::Outcome;
    switch (pick.outcome) {
    case Outcome::NoPatient:
        txtIdNumber->setFocus();
        return;
    case Outcome::NoStock:
        DeleteRow(row);
        return;
    case Outcome::Inactive:
        txtEntry->clear();
        txtEntry->setFocus();
        return;
    case Outcome::NotChosen:
    case Outcome::Duplicate:
        // The box keeps what was typed, also when the drug picker was cancelled.
        txtEntry->setFocus();
        return;
    case Outcome::Accepted:
        break;
    }
    if (enterItem(row, pick.item, pick.text)) {
        repaintedPlain_[size_t(row)] = false;
        showLine(row);
        editor_->moveNext();
    }
}

bool frmCashEntry::enterItem(int row, const hospital::DrugItem& item, const QString& codeText)
{
    // The line is built aside and written back whole. Of a line whose item
    // is replaced it keeps only the quantity typed: none of the old item's
    // prices, discount or marks reach the new one.
    AssessmentLine line;
    line.code = codeText;
    line.quantity = lines_.at(row).quantity;
    const QString code = vb::trim(item.DrugCode);
    const hospital::DrugInvent& invent = item.Invent;
    line.description = item.DrugName + QStringLiteral(" ") + item.Description;
    priceItem(line, item);

    line.stock = LineNumber::plain(invent.StockOnHand);
    line.markupIn = LineNumber::plain(invent.MarkupIn);
    line.markupOut = LineNumber::plain(invent.MarkupOut);
    line.rateA = LineNumber::plain(invent.RateA);
    line.seniorDiscountable = item.SeniorCitizenDiscounted ? LineFlag::Yes : LineFlag::No;

    const QString card = vb::trim(txtKemzoCard->text());
    const QString cardType = vb::trim(lblCardTypeID->text());
    if (!card.isEmpty())
        line.cardDiscountPercent = LineNumber::plain(core::GetCardDiscount(card, code, cardType));
    if (gIsMarkUpGroup) {
        const GroupRates rates = GetMarkUp(code);
        line.groupCashRate = LineNumber::plain(rates.cash);
        line.groupEmployeeRate = LineNumber::plain(rates.employee);
        line.groupSeniorInRate = LineNumber::plain(rates.seniorIn);
        line.groupSeniorOutRate = LineNumber::plain(rates.seniorOut);
        line.groupVatRate = LineNumber::plain(rates.vat);
    }

    // The manufacturer's discount, unless the card's allowance for the month is used up.
    const bool cardWithoutDiscount =
        !card.isEmpty() && gIsValidateCardNumber && line.cardDiscountPercent.value() == 0;
    bool allowanceUsedUp = false;
    if (cardWithoutDiscount) {
        const double remaining = core::CountPurchasedItem(card, code, cardType);
        line.remainingCardQuantity = LineNumber::plain(remaining);
        allowanceUsedUp = remaining == 0;
    }
    if (allowanceUsedUp) {
        vb::MsgBox(QStringLiteral("Sorry but you have reached the allowed purchases for this item within this month. "
                                  "No manufacturer's discount will be applied."),
                   vb::vbInformation, QStringLiteral("WARNING"));
        line.manuDiscountPercent = line.manuDiscountAmount = LineNumber::plain(0);
    } else {
        line.manuDiscountPercent = LineNumber::plain(invent.MacDiscPercent);
        line.manuDiscountAmount = LineNumber::plain(invent.MacDiscAmount);
    }
    line.manuDiscountExpiry = invent.MacExpiry;

    // A filled line held to the card's allowance gets the quantity it may
    // still buy; the line is then priced whole for that quantity.
    if (line.quantity.value() > 0 && cardWithoutDiscount && optManu->isChecked()
        && line.remainingCardQuantity.value() < line.quantity.value()) {
        vb::MsgBox(QStringLiteral("Sorry but the remaining quantity that you are allowed to purchase for this month is ")
                       + line.remainingCardQuantity.text() + QStringLiteral("."),
                   vb::vbCritical, QStringLiteral("WARNING"));
        line.quantity = line.remainingCardQuantity;
    }
    lines_.at(row) = line;
    if (line.quantity.value() > 0)
        priceQuantity(row);
    else
        refreshTotals();
    return true;
}

void frmCashEntry::priceItem(AssessmentLine& line, const hospital::DrugItem& item)
{
    PricedCustomer customer;
    customer.idNumber = vb::trim(txtIdNumber->text());
    customer.inPatient = chkInPatient->isChecked();
    customer.dialysis = chkDialysis->isChecked();
    customer.pelmoraBox = chkPelmora->isChecked();
    customer.roomMarkup = lblMarkUp->text().isEmpty() ? 0 : vb::val(lblMarkUp->text());
    priceLine(line, item.Invent, liveItemPriceFacts(customer, vb::trim(item.DrugCode)));
}

void frmCashEntry::priceQuantity(int row)
{
    AssessmentLine& line = lines_.at(row);
    const double quantity = line.quantity.value();
    computeLineAmounts(line, quantity);
    if (optManu->isChecked() && isFixedPriceManufacturerLine(line))
        applyFixedPriceLessManuDiscount(line, quantity);
    refreshTotals();
    recomputeDiscounts();
}

void frmCashEntry::computeLineAmounts(AssessmentLine& line, double quantity)
{
    // The line's own price: a discount run may have left the unit price
    // without its VAT, which is not the price the line is sold at.
    const LineNumber& price = line.chargedPrice();
    line.amount = LineNumber::cents(price.money() * quantity);
    line.inPatientAmount = LineNumber::cents(line.inPatientPrice.money() * quantity);
    line.outPatientAmount = LineNumber::cents(line.outPatientPrice.money() * quantity);
    line.grossAmount = line.amount;
}

void frmCashEntry::txtEntry_DblClick()
{
    if (cardCheckRefuses())
        return;
    const int row = editor_->editRow() > 0 ? editor_->editRow() : flexMSEntry->row();
    const int col = editor_->editCol() > 0 ? editor_->editCol() : flexMSEntry->col();
    if (col != column::Quantity && col != column::Amount && col != column::CardDiscountPercent) {
        cmdEntry_Click();
        return;
    }
    const QString typed = txtEntry->text();
    AssessmentLine& line = lines_.at(row);
    if (col == column::Quantity) {
        // The quantity is whole, as the cell shows it: every check, the
        // amounts and the discounts take the quantity the line keeps.
        const double quantity = LineNumber::fromText(vb::format(vb::val(typed), QStringLiteral("#########0"))).value();
        const double price = line.chargedPrice().value();
        if (const std::optional<QString> tooLarge = core::typedQuantityRefusal(quantity, price)) {
            editor_->refuse(*tooLarge);
            return;
        }
        if (line.stock.value() < quantity) {
            editor_->refuse(QStringLiteral("Stock is not available to fill Prescription. Please enter quantity not "
                                           "greater than the stock onhand."));
            return;
        }
        if (!txtKemzoCard->text().isEmpty() && optManu->isChecked() && gIsValidateCardNumber) {
            line.remainingCardQuantity = LineNumber::plain(core::CountPurchasedItem(
                vb::trim(txtKemzoCard->text()), vb::trim(line.code), vb::trim(lblCardTypeID->text())));
            if (line.remainingCardQuantity.value() < quantity && line.cardDiscountPercent.value() == 0) {
                vb::MsgBox(QStringLiteral("Sorry but the remaining quantity that you are allowed to purchase for this "
                                          "month is ")
                               + line.remainingCardQuantity.text() + QStringLiteral("."),
                           vb::vbCritical, QStringLiteral("WARNING"));
                txtEntry->setText(line.remainingCardQuantity.text());
                showLine(row);
                return;
            }
        }
        line.quantity = LineNumber::plain(quantity);
        priceQuantity(row);
    } else if (col == column::CardDiscountPercent) {
        line.cardDiscountPercent = LineNumber::fromText(typed);
    }
    showLine(row);
    editor_->moveNext();
}

void frmCashEntry::flexMSEntry_DblClick()
{
    const int row = flexMSEntry->row();
    if (!gAllowPriceChange || flexMSEntry->col() != column::UnitPrice || lines_.BlankRow(row))
        return;
    AssessmentLine& line = lines_.at(row);
    // A line without a quantity has no amount to reprice yet.
    if (line.quantity.value() <= 0)
        return;
    auto& dialog = ui::defaultForm<dialogs::frmPriceInOut>();
    dialog.ItemDesc = line.description;
    dialog.ItemQuantity = line.quantity.value();
    dialog.ItemPrice = (line.regularPrice.isBlank() ? line.basePrice : line.regularPrice).value();
    // The site's override adds the VAT to the price typed: the dialog's
    // total is then the amount the line charges, and its box opens on the
    // line's own price without that VAT.
    const bool vatAdded = layout_.site == QLatin1String("ZANTO");
    dialog.NewItemPrice = (vatAdded ? line.ownUnitPrice() : line.unitPrice).value();
    dialog.TotalAmount = line.amount.value();
    dialog.AddedVatRate = vatAdded ? gVATRate : 0;
    dialog.showModal();
    const vb::MoneyFigure price = vb::MoneyFigure::of(dialog.ItemPrice);
    const double quantity = dialog.ItemQuantity;
    // The undiscounted price is the new one too: a discount run puts the
    // line's own price back into the unit price, and must not undo the override.
    if (line.regularPrice.isBlank())
        line.regularPrice = line.basePrice;
    // The line sells at the price with the VAT it adds (kept to four
    // decimals), the price the customer pays a unit, for the dialog's total.
    line.unitPrice = vatAdded ? LineNumber::price(dialogs::frmPriceInOut::priceWithVat(dialog.ItemPrice, gVATRate))
                              : LineNumber::cents(price);
    line.amount = LineNumber::cents(vb::Money::fromDouble(dialog.TotalAmount));
    line.basePrice = line.unitPrice;
    line.ownPrice = line.unitPrice;
    // The price typed is the one the line shows, is stored at and prints,
    // the VAT the site adds to it a figure of its own beside it.
    line.priceBeforeVat = vatAdded ? LineNumber::price(price) : LineNumber();
    line.grossAmount = line.amount;
    line.outPatientAmount = LineNumber::cents(price * quantity);
    showLine(row);
    // The line's discount follows its new amount, as after a quantity commit.
    recomputeDiscounts();
    refreshTotals();
}

void frmCashEntry::cmdClearRow_Click()
{
    const int row = flexMSEntry->row();
    if (lines_.BlankRow(row))
        return;
    if (vb::askBeforeLosing(QStringLiteral("Are you sure to delete the request?"), vb::vbQuestion | vb::vbYesNo)
        != vb::vbYes)
        return;
    DeleteRow(row);
}

void frmCashEntry::DeleteRow(int row)
{
    const int col = flexMSEntry->col();
    lines_.deleteRow(row);
    repaintedPlain_.fill(true);
    showAllLines();
    cmdClearRow->setEnabled(false);
    editor_->hideEditor();
    if (col == column::Quantity || col == column::Code)
        txtEntry->setText(flexMSEntry->textMatrix(row, col));
    flexMSEntry->setCol(column::Code);
    refreshTotals();
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
}

} // namespace assessment
