// The manual posting forms' line work: item and dosage entry through the
// cell editor, the commit of a quantity (stock, substitute and over-quantity
// checks) or a remark, the price change on a line's amount, and cancelling
// a line.
#include "core/EnteredFigures.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/SiteSettings.h"
#include "dialogs/frmPriceInOut.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Money.h"
#include "platform/vb/UnitPrice.h"
#include "posting/ManualPostingForm.h"

namespace posting {

void ManualPostingForm::cmdEntry_Click()
{
    if (!beforeEntry())
        return;
    switch (flexMSEntry->col()) {
    case 1:
        itemEntry();
        break;
    case 3:
        dosageEntry();
        break;
    default:
        refuseEdit();
        break;
    }
}

void ManualPostingForm::txtEntry_DblClick()
{
    if (!beforeEntry())
        return;
    const int col = flexMSEntry->col();
    if (col == 4) {
        quantityCommit();
    } else if (col == 7) {
        ManualLine& l = editLine();
        l.remarks = txtEntry->text();
        l.overStockChoice.clear();
        acceptEdit(txtEntry->text());
    } else {
        cmdEntry_Click();
    }
    // A commit made as the editor is left (a click elsewhere, Shift+Tab)
    // enters no cell: the commands learn of the line here.
    updateButtons();
}

void ManualPostingForm::placeItem(ManualLine& l, const QString& code, const hospital::DrugItem& item, bool substitute)
{
    l.code = code;
    l.description = item.DrugName + QLatin1Char(' ') + item.Description;
    l.stock = item.Invent.StockOnHand;
    l.stockLocation = item.Invent.StockLocationID;
    if (!substitute)
        l.fontColor.reset(); // the antibiotic colour is the dosage entry's, for this item
    priceItem(l, item, substitute);
}

double ManualPostingForm::listedPrice(const hospital::DrugItem& item, bool substitute)
{
    ManualLine priced;
    priceItem(priced, item, substitute);
    return (substitute ? priced.chargedPrice() : priced.pickPrice()).toDouble();
}

void ManualPostingForm::itemEntry()
{
    const int row = flexMSEntry->row();
    const int index = row - 1;
    const entry::ItemPick pick = entry::pickItem(
        {txtEntry->text(), patientId(),
         [this, index](const QString& code) { return holdsCodeElsewhere(lines_, code, index); },
         [this](const hospital::DrugItem& item) { return listedPrice(item, false); }},
        pickRules());
    txtEntry->setText(pick.text);
    ManualLine& l = lines_[index];
    switch (pick.outcome) {
    case entry::ItemPick::Outcome::NoPatient:
        focusPatientBox();
        return;
    case entry::ItemPick::Outcome::NoStock:
        l.description.clear();
        showRow(row);
        return;
    case entry::ItemPick::Outcome::Accepted:
        break;
    default:
        refuseEdit();
        return;
    }
    placeItem(l, pick.text, pick.item, false);
    l.amount = (l.pickPrice() * l.qty()).cents();
    l.amountBeforeDiscount = l.amount;
    l.discount = vb::Money();
    l.discounted = false;
    // The question, if any, is asked over the line and the total as they
    // now stand.
    showRow(row);
    linesChanged(TotalEvent::ItemEntry);
    checkQuantityOfNewItem(index);
    showRow(row);
    linesChanged(TotalEvent::ItemEntry);
    acceptEdit(pick.text);
}

void ManualPostingForm::dosageEntry()
{
    const entry::DosagePick dosage = entry::pickDosage(txtEntry->text());
    if (!dosage.accepted) {
        txtEntry->setText(dosage.text);
        refuseEdit();
        return;
    }
    ManualLine& l = editLine();
    if (showsAntibioticColours()) {
        const QString color = core::GetAntibioticClassColor(l.code.trimmed());
        if (!color.isEmpty())
            l.fontColor = color.toUInt();
    }
    l.dosage = dosage.dosageId;
    if (dosageReplacesQuantity() && l.qty() > 0) {
        // The new quantity is charged when it is committed: until then the
        // line has no amount, so it cannot be posted at the old one.
        l.quantity = dosage.frequency;
        l.amount = vb::Money();
        l.amountBeforeDiscount = vb::Money();
        l.discount = vb::Money();
        l.discounted = false;
        showRow(flexMSEntry->row());
        linesChanged(TotalEvent::CancelledLine);
    } else if (l.qty() <= 0) {
        l.quantity = dosage.frequency;
    }
    acceptEdit(dosage.dosageId);
}

void ManualPostingForm::quantityCommit()
{
    const int row = flexMSEntry->row();
    const int index = row - 1;
    ManualLine& l = lines_[index];
    const double quantity = vb::val(txtEntry->text());
    if (const std::optional<QString> tooLarge = core::typedQuantityRefusal(quantity, l.chargedPrice().toDouble())) {
        editor_->refuse(*tooLarge);
        return;
    }
    const entry::QuantityCheck result = checkQuantityOf(index, quantity);
    if (result.outcome == entry::QuantityCheck::Outcome::StockRefused)
        return;
    l.overStockChoice = result.overStockNote;
    if (!result.accepted()) {
        showRow(row);
        refuseEdit();
        return;
    }
    if (result.substitute && !quantityRules().substituteTakesQuantity) {
        // The substitute stands without a quantity: the pharmacist types its own.
        l.chargeQuantity(0);
        l.quantity.reset();
        txtEntry->clear();
        showRow(row);
        linesChanged(TotalEvent::Commit);
        acceptEdit(QString());
        return;
    }
    l.chargeQuantity(quantity);
    showRow(row);
    linesChanged(TotalEvent::Commit);
    acceptEdit(txtEntry->text());
}

entry::QuantityCheck ManualPostingForm::checkQuantityOf(int index, double quantity)
{
    ManualLine& l = lines_[index];
    entry::QuantityCheckLine check;
    check.stock = l.stock.value_or(0);
    check.description = l.description;
    check.unitPrice = l.chargedPrice().toDouble();
    check.patientId = patientId();
    check.isDuplicate = [this, index](const QString& code) { return holdsCodeElsewhere(lines_, code, index); };
    return entry::checkLineQuantity(l, quantity, check, quantityRules(), [this](ManualLine& line, const hospital::DrugItem& item) {
        placeItem(line, item.DrugCode, item, true);
        return line.chargedPrice().toDouble();
    });
}

void ManualPostingForm::checkQuantityOfNewItem(int index)
{
    // The quantity was typed for the item replaced: above the new item's
    // stock it is taken only as a typed one is, through the over-stock
    // question. One not taken leaves the line without a quantity, to be typed
    // (the save names a line without one).
    ManualLine& l = lines_[index];
    if (!(l.qty() > 0) || !l.stock || l.qty() <= *l.stock)
        return;
    const double quantity = l.qty();
    const entry::QuantityCheck result = checkQuantityOf(index, quantity);
    ManualLine& checked = lines_[index];
    if (result.outcome != entry::QuantityCheck::Outcome::StockRefused)
        checked.overStockChoice = result.overStockNote;
    if (result.accepted() && !result.substitute)
        return; // priced as the item entry priced it
    if (result.accepted() && quantityRules().substituteTakesQuantity) {
        checked.chargeQuantity(quantity);
        return;
    }
    checked.chargeQuantity(0);
    checked.quantity.reset();
}

void ManualPostingForm::acceptEdit(const QString&)
{
    txtEntry->clear();
    showRow(flexMSEntry->row());
    editor_->moveNext();
}

void ManualPostingForm::refuseEdit()
{
    if (txtEntry->isEnabled() && txtEntry->isVisible())
        txtEntry->setFocus();
}

void ManualPostingForm::flexMSEntry_DblClick()
{
    const int row = flexMSEntry->row();
    if (row < 1 || !offersPriceChange())
        return;
    ManualLine& l = lines_[row - 1];
    if (setsPriceChangeAtDalvo() && core::atSite({"DALVO"}))
        gAllowPriceChange = l.code == QLatin1String("14004");
    if (!gAllowPriceChange || flexMSEntry->col() != 6 || isBlank(l))
        return;
    // The dialog needs a quantity, a price and an amount to show.
    if (!l.quantity || !l.unitPrice || !l.amount)
        return;
    auto& dialog = ui::defaultForm<dialogs::frmPriceInOut>();
    const double actual = l.regularPrice ? l.regularPrice->toDouble() : l.unitPrice->toDouble();
    const double amount = l.amount->toDouble();
    dialog.ItemDesc = l.description;
    dialog.ItemQuantity = l.qty();
    dialog.ItemPrice = actual;
    dialog.NewItemPrice = l.unitPrice->toDouble();
    dialog.TotalAmount = amount;
    dialog.showModal();
    // Closed without a new price: the line stays as it was.
    if (dialog.ItemPrice == actual && dialog.TotalAmount == amount)
        return;
    // The price as typed, to its places (1,234.567): the line, its card and
    // its slip keep it, and its amount is that price times the quantity.
    l.unitPrice = vb::MoneyFigure::of(dialog.ItemPrice);
    l.amount = vb::MoneyFigure::of(dialog.TotalAmount).cents();
    l.amountBeforeDiscount = l.amount;
    l.discount = vb::Money();
    l.discounted = false;
    showRow(row);
    linesChanged(TotalEvent::PriceChange);
}

void ManualPostingForm::cmdClearRow_Click()
{
    const int row = flexMSEntry->row();
    if (row >= 1 && !BlankRow(row)
        && vb::askBeforeLosing(QStringLiteral("Are you sure to delete the request?"), vb::vbQuestion | vb::vbYesNo)
               == vb::vbYes) {
        clearLine(row);
        cmdClearRow->setEnabled(false);
        txtEntry->clear();
        hideCellEditor();
        if (flexMSEntry->isEnabled())
            flexMSEntry->setFocus();
        linesChanged(TotalEvent::CancelledLine);
    }
    if (row >= 1)
        placeCursorAfterClear();
}

void ManualPostingForm::clearLine(int row)
{
    lines_[row - 1] = ManualLine{};
    showRow(row);
}

void ManualPostingForm::placeCursorAfterClear()
{
    flexMSEntry->setCol(1);
}

} // namespace posting

namespace posting {

bool ManualPostingForm::applyDiscounts(const entry::TypeABDiscount& discount,
                                       const std::function<bool(const ManualLine&)>& skip)
{
    if (!discount.canApply())
        return false;
    for (int row = 1; row <= kManualLineCount; ++row) {
        const ManualLine& l = lines_[row - 1];
        if (!l.posted && !(skip && skip(l)))
            discountLine(row, discount);
    }
    linesChanged(TotalEvent::Discount);
    return true;
}

bool ManualPostingForm::discountLine(int row, const entry::TypeABDiscount& discount)
{
    ManualLine& l = lines_[row - 1];
    const auto figures = discount.onLine(l.amountBeforeDiscount.value_or(vb::Money()));
    if (!figures)
        return false;
    l.amount = figures->net;
    l.discount = figures->discount;
    l.discounted = true;
    showRow(row);
    return true;
}

void ManualPostingForm::removeDiscounts()
{
    for (int row = 1; row <= kManualLineCount; ++row) {
        ManualLine& l = lines_[row - 1];
        if (l.posted || l.discount <= vb::Money())
            continue;
        l.amount = l.amountBeforeDiscount;
        l.discount = vb::Money();
        l.discounted = false;
        showRow(row);
    }
    linesChanged(TotalEvent::Discount);
}

QString ManualPostingForm::TotalDiscount() const
{
    vb::Money total;
    for (const ManualLine& l : lines_)
        total += l.discount;
    return vb::amountText(total);
}

} // namespace posting
