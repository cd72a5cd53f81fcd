// Work on one request line: committing the editor's text (quantity, stock
// and amount checks), entering an item or a dosage, cancelling and delaying,
// and the double click (senior-citizen discount toggle, price override).
#include "requests/frmCommEntry.h"

#include "requests/DrugSearch.h"
#include "requests/RequestQueries.h"
#include "requests/SaveChecks.h"

#include "core/Components.h"
#include "core/EnteredFigures.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/ScannedCode.h"
#include "dialogs/frmListDrugs.h"
#include "dialogs/frmPriceInOut.h"
#include "entry/ItemPricing.h"
#include "entry/QuantityCheck.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace requests {

namespace {
void showDialog(ui::Form& form)
{
    form.showModal();
}
} // namespace

double frmCommEntry::discountPercent() const
{
    return vb::val(txtDiscount->text());
}

// ---------------------------------------------------------------- commit

void frmCommEntry::txtEntry_DblClick()
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    const int col = g.col();
    if (r < 1 || r > int(lines_.size()))
        return;
    const QString text = txtEntry->text();
    if (col != c.issued && col != c.amount && col != c.remarks) {
        cmdEntry_Click();
        return;
    }
    // An empty quantity is no quantity (the editor held the rest to the figure rule).
    if (col == c.issued && text.isEmpty()) {
        vb::MsgBox(QStringLiteral("Please enter a valid quantity."), vb::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    RequestLine& line = lines_[r - 1];
    const double qty = vb::val(text);
    // A quantity or an amount the columns cannot hold is never taken.
    const std::optional<QString> tooLarge = col == c.issued ? core::typedQuantityRefusal(qty, line.chargedPrice())
                                           : col == c.amount ? core::amountRefusal(qty)
                                                             : std::nullopt;
    if (tooLarge) {
        editor_->refuse(*tooLarge);
        return;
    }
    if (col == c.issued) {
        commitIssued(r, text);
        return;
    }
    if (col == c.amount && qty > kLargeAmount)
        vb::MsgBox(QStringLiteral("Amount is already above P 5,000.00"), vb::vbExclamation, QStringLiteral("WARNING"));
    line.overStockChoice.clear();
    if (col == c.amount)
        line.amount = ShownNumber::money(qty);
    else
        line.remarks = text;
    showRow(r);
    editor_->moveNext();
}

void frmCommEntry::commitIssued(int r, const QString& text)
{
    if (takeIssued(r, text))
        editor_->moveNext();
}

bool frmCommEntry::takeIssued(int r, const QString& text)
{
    RequestLine& line = lines_[r - 1];
    const double qty = vb::val(text);
    if (!quantityAllowed(r, qty))
        return false;
    entry::QuantityCheckLine check;
    check.stock = line.stock.value;
    check.description = line.description;
    check.unitPrice = line.chargedPrice();
    check.patientId = patient_.id;
    check.searchSubstitute = [this](const QString& code) {
        std::optional<hospital::DrugItem> item = searchDrugFor(code, patient_, SearchScope::Anywhere);
        if (!item) {
            // The pharmacist asked for another drug: the shortage is not taken
            // on the line's own item without a word.
            vb::MsgBox(QStringLiteral("Drug code not found!"), vb::vbExclamation, QStringLiteral("MESSAGE"));
        }
        return item;
    };
    entry::QuantityCheckRules rules;
    if (const std::optional<QString> refusal = aboveStockRefusal()) {
        rules.stockRefusal = entry::QuantityCheckRules::StockRefusal::Always;
        rules.stockRefusalMessage = *refusal;
    } else {
        rules.stockRefusal = entry::QuantityCheckRules::StockRefusal::Never;
    }
    rules.refusesInactive = false; // the save names an inactive line
    const entry::QuantityCheck result = entry::checkLineQuantity(
        line, qty, check, rules, [this](RequestLine& l, const hospital::DrugItem& item) { return takeSubstitute(l, item); });
    if (result.outcome == entry::QuantityCheck::Outcome::StockRefused)
        return false;
    line.overStockChoice = result.overStockNote;
    if (result.accepted()) {
        chargeQuantity(line, ShownNumber::fromText(text), discountPercent());
        refreshTotal();
    }
    showRow(r);
    return result.accepted();
}

void frmCommEntry::checkQuantityOfNewItem(int r)
{
    // The line's quantity was the request's, or typed for the item replaced:
    // above the new item's stock it is taken only as a typed one is, through
    // the over-stock question. One not taken leaves the line nothing to
    // charge until a quantity is typed (the save names a line without one).
    RequestLine& line = lines_[r - 1];
    if (!(line.issued.value > 0) || !line.stock.isNumber() || line.issued.value <= line.stock.value)
        return;
    if (takeIssued(r, line.issued.text))
        return;
    RequestLine& kept = lines_[r - 1];
    kept.issued = ShownNumber{};
    kept.amount = ShownNumber{};
    showRow(r);
    refreshTotal();
}

double frmCommEntry::listedPrice(const hospital::DrugItem& item)
{
    RequestLine priced;
    kind_->priceLine(priced, item.Invent, kind_->unitPrice(item.Invent));
    const ItemFacts& facts = facts_.of(item.DrugCode);
    if (mdrpPricing_ && facts.mdrp)
        return facts.mdrpPrice;
    if (facts.fixedCharge != 0)
        return facts.fixedCharge;
    return chkOPPrice->isChecked() ? item.Invent.SellingPriceOut : priced.unitPrice.value;
}

double frmCommEntry::takeSubstitute(RequestLine& line, const hospital::DrugItem& item)
{
    line.code = item.DrugCode;
    line.description = item.DrugName + QStringLiteral(" ") + item.Description;
    line.stock = ShownNumber::plain(item.Invent.StockOnHand);
    line.stockLocation = item.Invent.StockLocationID;
    kind_->priceLine(line, item.Invent, kind_->unitPrice(item.Invent));
    line.priceOverridden = false;
    line.mdrpPriced = false; // a substitute is never priced at the MDRP price
    line.fixedCharge = ShownNumber::plain(facts_.of(item.DrugCode).fixedCharge);
    // What its quantity is charged at: the drug picker lists it.
    return line.fixedCharge.value != 0 ? line.fixedCharge.value : line.chargedPrice();
}

// ------------------------------------------------------------ item entry

bool frmCommEntry::pickItemCode(bool& usable)
{
    const int r = flexMSEntry->row();
    usable = true;
    QString picked;
    // A scanned barcode names its item, as on every entry grid; in barcode
    // mode the scan itself is what the line's barcode is checked against.
    if (!gIsCheckBarCode)
        txtEntry->setText(core::itemCodeOfScan(txtEntry->text()));
    const QString text = txtEntry->text();
    const hospital::ListingPrice listed(gListDrugs.get(),
                                        [this](const hospital::DrugItem& item) { return listedPrice(item); });
    if (!vb::isNumeric(text)) {
        txtEntry->setText(gByGeneric ? gListDrugs->ShowList()
                                     : gListDrugs->ShowList(txtEntry->text(), std::nullopt, gLocationID));
        return true;
    }
    if (!lines_[r - 1].genericPending)
        picked = text;
    else if (gByGeneric)
        txtEntry->setText(gListDrugs->ShowList());
    else
        picked = gListDrugs->ShowList(std::nullopt, std::nullopt, gLocationID, txtEntry->text());
    if (picked.isEmpty()) {
        usable = false;
    } else {
        txtEntry->setText(picked);
        usable = true;
    }
    return usable;
}

void frmCommEntry::fillLine(int r, const hospital::DrugItem& item, bool changeRequest)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    RequestLine& line = lines_[r - 1];
    line.description = item.DrugName + QStringLiteral(" ") + item.Description;
    line.stock = ShownNumber::plain(item.Invent.StockOnHand);
    line.stockLocation = item.Invent.StockLocationID;
    kind_->priceLine(line, item.Invent, kind_->unitPrice(item.Invent, changeRequest));
    line.priceOverridden = false;
    line.priceOut = ShownNumber::plain(item.Invent.SellingPriceOut);
    line.fixedCharge = ShownNumber::plain(facts_.of(item.DrugCode).fixedCharge);
    chargeItem(line, chkOPPrice->isChecked() ? line.priceOut.value : line.unitPrice.value);
    g.setCellBackColorAt(r, c.code, vb::colorFromBgr(vb::syscolor::InfoBackground));
    const QString code = item.DrugCode;
    line.mdrpPriced = mdrpPricing_ && facts_.of(code).mdrp;
    if (line.mdrpPriced) {
        line.unitPrice = ShownNumber::plain(facts_.of(code).mdrpPrice);
        g.setCellBackColorAt(r, c.code, vb::colorFromBgr(entry::kMdrpColor));
        line.amount = ShownNumber::money(line.unitPrice.value * line.issued.value);
    }
    reapplyDiscount(line, discountPercent());
    line.genericPending = false;
    line.barCode = item.Invent.barCode;
    showRow(r);
    refreshTotal();
}

void frmCommEntry::enterDosage(bool& entered)
{
    const int r = flexMSEntry->row();
    entered = gDosage->GetInfo(txtEntry->text());
    if (!entered) {
        const QString chosen = gDosageList->ShowList();
        if (!chosen.isEmpty()) {
            txtEntry->setText(chosen);
            entered = gDosage->GetInfo(txtEntry->text());
        }
    }
    if (!entered)
        return;
    txtEntry->setText(gDosage->DosageID());
    RequestLine& line = lines_[r - 1];
    if (!(line.requested.value > 0))
        line.requested = ShownNumber::fromText(QString::number(gDosage->Frequency()));
}

void frmCommEntry::cmdEntry_Click()
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    const int col = g.col();
    if (r < 1 || r > int(lines_.size()))
        return;
    bool entered = false;
    const QString text0 = txtEntry->text();
    if (col == c.code) {
        if (gClientName == QLatin1String("ZQ")) {
            auto& where = ui::defaultForm<dialogs::frmListDrugs>();
            showDialog(where);
            gLocationID = where.LocationID;
        }
        bool usable = true;
        pickItemCode(usable);
        if (!entryNeedsUsableCode() && !vb::isNumeric(text0))
            usable = false;
        if (gIsCheckBarCode) {
            verifyScan(usable);
            return;
        }
        if (isDuplicateCode(lines_, txtEntry->text(), r - 1)) {
            vb::MsgBox(QStringLiteral("The same medicine was already requested"), vb::vbExclamation);
        } else {
            if (gByGeneric)
                txtEntry->setText(core::GetItemIDByGeneric(vb::trim(txtEntry->text())));
            const std::optional<hospital::DrugItem> item = searchDrugFor(txtEntry->text(), patient_);
            if (!item && !vb::trim(txtEntry->text()).isEmpty() && (usable || !entryNeedsUsableCode())) {
                // A code typed that names no drug is said, and kept to be typed over.
                vb::MsgBox(QStringLiteral("Drug code not found!"), vb::vbExclamation, QStringLiteral("MESSAGE"));
                if (txtEntry->isVisible()) {
                    txtEntry->setFocus();
                    txtEntry->selectAll();
                }
                return;
            }
            if (!item || (!usable && entryNeedsUsableCode())) {
                txtEntry->setFocus();
            } else if (item->Status != hospital::DrugStatus::Active) {
                vb::MsgBox(QStringLiteral("The drug was set to inactive.  Please refer to pharmacy warehouse staff."));
            } else {
                fillLine(r, *item);
                entered = true;
            }
        }
    } else if (col == c.dosage) {
        enterDosage(entered);
    }
    if (entered) {
        RequestLine& line = lines_[r - 1];
        if (col == c.code)
            line.code = txtEntry->text();
        else
            line.dosage = txtEntry->text();
        showRow(r);
        if (col == c.code)
            checkQuantityOfNewItem(r);
    }
    if (txtEntry->text().isEmpty()) {
        if (!entryNeedsUsableCode() && txtEntry->isVisible())
            txtEntry->setFocus();
        return;
    }
    if (entered) {
        txtEntry->clear();
        editor_->moveNext();
    } else if (entryNeedsUsableCode() && txtEntry->isVisible()) {
        txtEntry->setFocus();
    }
}

// ------------------------------------------------------- cancel and delay

QString frmCommEntry::lineShowing(const QString& requestNumber) const
{
    for (int r = 1; r <= int(lines_.size()); ++r)
        if (!requestNumber.isEmpty() && vb::trim(lines_[r - 1].requestNumber) == requestNumber)
            return QStringLiteral("line ") + QString::number(r);
    return {};
}

bool frmCommEntry::cancelThroughQueue(const RequestLine& line, const CancelQueue& queue)
{
    // The request is withdrawn by the user logged in now.
    const CancelLine cancel{patient_.id, line.requestNumber, line.code, gEmployeeCode,
                            [this](const QString& number) { return lineShowing(number); }};
    const CancelPlan plan = planCancel(cancel, queue);
    if (!plan.refusal.isEmpty()) {
        tellRefusal(plan.refusal, plan.reopen);
        return false;
    }
    // Other requests of the item on the form: the pharmacist says which go.
    QStringList alsoWithdraw;
    if (!plan.othersOnLines.isEmpty()) {
        const int answer = vb::askBeforeLosing(cancelChoiceQuestion(cancel, plan), vb::vbQuestion | vb::vbYesNoCancel,
                                               QStringLiteral("Cancel Request"));
        if (answer != vb::vbYes && answer != vb::vbNo)
            return false;
        if (answer == vb::vbYes)
            alsoWithdraw = plan.othersOnLines;
    }
    const CancelOutcome outcome = cancelLineRequest(cancel, queue, alsoWithdraw);
    if (!outcome.refusal.isEmpty())
        tellRefusal(outcome.refusal, outcome.reopen);
    if (!outcome.withdrawn)
        return false;
    for (int r = 1; r <= int(lines_.size()); ++r) {
        if (!alsoWithdraw.contains(vb::trim(lines_[r - 1].requestNumber)))
            continue;
        setAside(lines_[r - 1], LineStatus::Cancelled);
        showRow(r);
    }
    return true;
}

bool frmCommEntry::withdrawRequest(const RequestLine& line)
{
    return cancelThroughQueue(line, wardCancelQueue());
}

std::optional<QString> frmCommEntry::aboveStockRefusal() const
{
    if (!gAllowZeroOnHand)
        return std::nullopt;
    return QStringLiteral("Stock is not available to fill Prescription. Please enter quantity not greater than the "
                          "stock onhand.");
}

void frmCommEntry::cmdCancel_Click()
{
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    if (r < 1 || r > int(lines_.size()))
        return;
    if (vb::askBeforeLosing(QStringLiteral("Are you sure to cancel the request?"), vb::vbQuestion | vb::vbYesNo)
        != vb::vbYes)
        return;
    RequestLine& line = lines_[r - 1];
    if (line.posted) {
        // Its request was posted with it: cancelling would withdraw another
        // pending request of the same item.
        vb::MsgBox(QStringLiteral("Nothing was cancelled: this line was already posted on charge slip ") + shownSlip_
                       + QStringLiteral(". The line stays as it was."),
                   vb::vbExclamation, QStringLiteral("MESSAGE"));
        return;
    }
    if (!withdrawRequest(line))
        return;
    setAside(line, LineStatus::Cancelled);
    showRow(r);
    enableLineCommands();
    setCaption(6, QStringLiteral(" ") + totalCharges(lines_));
    editor_->hideEditor();
    if (g.isEnabled())
        g.setFocus();
}

void frmCommEntry::lineCommandTriedWhileOff(bool cancel)
{
    QString why;
    const int r = flexMSEntry->row();
    const bool onLine = r >= 1 && r <= int(lines_.size());
    if (entryLocked_)
        why = lockedWhy();
    else if (onLine && isBlank(lines_[r - 1]))
        why = QStringLiteral("Line %1 holds no request: there is nothing on it to %2.")
                  .arg(r)
                  .arg(cancel ? QStringLiteral("cancel") : QStringLiteral("delay"));
    else if (onLine && (cancel ? lines_[r - 1].isCancelled() : lines_[r - 1].isSetAside()))
        why = QStringLiteral("Line %1 %2 is %3 already.")
                  .arg(r)
                  .arg(vb::trim(lines_[r - 1].code))
                  .arg(lines_[r - 1].isCancelled() ? QStringLiteral("cancelled") : QStringLiteral("delayed"));
    else if (cancel)
        why = QStringLiteral("Click the line to cancel first, then Cancel Request.");
    if (!why.isEmpty())
        vb::MsgBox(why, vb::vbInformation, QStringLiteral("MESSAGE"));
}

void frmCommEntry::cmdDelay_Click()
{
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    if (r < 1 || r > int(lines_.size()))
        return;
    if (vb::askBeforeLosing(QStringLiteral("Are you sure to delay this item?"), vb::vbQuestion | vb::vbYesNo)
        != vb::vbYes)
        return;
    setAside(lines_[r - 1], LineStatus::Delayed);
    showRow(r);
    enableLineCommands();
    setCaption(6, QStringLiteral(" ") + totalCharges(lines_));
    editor_->hideEditor();
    if (g.isEnabled())
        g.setFocus();
}

// --------------------------------------------------------- double click

void frmCommEntry::flexMSEntry_DblClick()
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    const int mouseCol = g.mouseCol() >= 0 ? g.mouseCol() : g.col();
    if (r < 1 || r > int(lines_.size()))
        return;
    RequestLine& line = lines_[r - 1];
    // The toggle acts only on a charged line of a senior citizen.
    if (mouseCol == c.discountPicture && g.colWidth(c.discountPicture) > 0 && !line.isSetAside()
        && line.amount.text != kNotCharged) {
        toggleDiscount(line, discountPercent());
        showRow(r);
        setCaption(6, QStringLiteral(" ") + totalCharges(lines_));
    }
    if (g.col() == c.amount && !isBlank(line) && gAllowPriceChange) {
        // The dialog needs a line with numbers: a generic line without an
        // item or a set-aside line has no price to change.
        for (const ShownNumber* n : {&line.issued, &line.unitPrice, &line.secondPrice, &line.amount}) {
            if (!n->isNumber())
                return;
        }
        auto& price = ui::defaultForm<dialogs::frmPriceInOut>();
        price.ItemDesc = line.description;
        price.ItemQuantity = line.issued.value;
        price.ItemPrice = line.unitPrice.value;
        price.NewItemPrice = line.secondPrice.value;
        price.TotalAmount = line.amount.value;
        showDialog(price);
        overridePrice(line, price.ItemPrice, price.TotalAmount, discountPercent());
        showRow(r);
        setCaption(6, QStringLiteral(" ") + totalCharges(lines_));
    }
}

} // namespace requests
