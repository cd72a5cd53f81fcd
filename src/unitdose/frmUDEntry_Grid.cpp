// What the pharmacist does to the lines before posting them: by-pass,
// discontinue, and the entries of the cell editor (item, dosage, quantity,
// remarks).
#include "unitdose/frmUDEntry.h"

#include "unitdose/UnitDoseGrid.h"
#include "unitdose/UnitDoseQueries.h"

#include "core/Components.h"
#include "core/EnteredFigures.h"
#include "core/Globals.h"
#include "core/RequestUpdates.h"
#include "core/ScannedCode.h"
#include "entry/QuantityCheck.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

namespace unitdose {

namespace {

// The item's name and form as the list shows them.
QString describe(const hospital::DrugItem& item)
{
    return item.DrugName + QLatin1Char(' ') + item.Description;
}

} // namespace

void frmUDEntry::cmdCancel_Click()
{
    markCurrentLine(QStringLiteral("Are you sure to by pass the request?"), cmdCancel, byPass);
}

void frmUDEntry::cmdDiscontinue_Click()
{
    markCurrentLine(QStringLiteral("Are you sure to discontinue the drug?"), cmdDiscontinue, [this](UnitDoseLine& line) {
        // The ward's order is closed now, before the line changes (a failure
        // leaves the line as it was); the pharmacy's when the list is saved.
        // The order is the one listed, whatever code the line shows now.
        DiscontinueOnWard(admission(), line.orderItem);
        discontinue(line);
    });
}

void frmUDEntry::markCurrentLine(const QString& question, QPushButton* button,
                                 const std::function<void(UnitDoseLine&)>& mark)
{
    UnitDoseLine* line = currentLine();
    if (!line || vb::askBeforeLosing(question, vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
        return;
    mark(*line);
    showRow(flexMSEntry->row());
    editor_->hideEditor();
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
    refreshTotal(false);
    button->setEnabled(false);
}

void frmUDEntry::cmdEntry_Click()
{
    const int row = editor_->editRow();
    if (row < 1 || row > int(lines_.size()))
        return;
    if (editor_->editCol() == col::kCode)
        enterItem(row);
    else if (editor_->editCol() == col::kDosage)
        enterDosage(row);
}

void frmUDEntry::txtEntry_DblClick()
{
    const int row = editor_->editRow();
    if (row < 1 || row > int(lines_.size()))
        return;
    switch (editor_->editCol()) {
    case col::kCode:
    case col::kDosage:
        cmdEntry_Click();
        break;
    case col::kQuantity:
        commitQuantity(row);
        break;
    case col::kRemarks:
        commitRemarks(row);
        break;
    default:
        break;
    }
}

void frmUDEntry::keepEditing()
{
    if (txtEntry->isEnabled() && txtEntry->isVisible())
        txtEntry->setFocus();
}

void frmUDEntry::enterItem(int row)
{
    const QString kept = txtEntry->text();
    // A scanned barcode names its item, as on every entry grid.
    QString code = core::itemCodeOfScan(kept);
    if (!vb::isNumeric(code)) {
        const hospital::ListingPrice listed(gListDrugs.get(), unitDosePrice);
        code = gListDrugs->ShowList(txtEntry->text(), std::nullopt, gLocationID);
        txtEntry->setText(code);
    }
    UnitDoseLine& line = lines_[row - 1];
    bool entered = false;
    if (isOnAnotherLine(lines_, row - 1, code)) {
        vb::MsgBox(QStringLiteral("The same medicine was already requested"), vb::vbExclamation);
    } else if (!gDrug->Drug().SearchDrug(code, gLocationID)) {
        if (!code.isEmpty())
            vb::MsgBox(QStringLiteral("Drug code not found."), vb::vbInformation);
    } else if (gDrug->Drug().Status() == hospital::DrugStatus::Inactive) {
        vb::MsgBox(QStringLiteral("Drug was set to inactive."), vb::vbInformation, QStringLiteral("MESSAGE"));
    } else {
        const hospital::DrugItem item = gDrug->Drug().Item();
        const QString itemBefore = line.code;
        line.description = describe(item);
        line.stock = item.Invent.StockOnHand;
        line.unitPrice = unitDosePrice(item);
        line.code = code;
        markIssuedItem(line, itemBefore);
        if (line.quantity > 0) {
            setAmount(line, amountOf(line, line.quantity), kComputedAmount);
            refreshTotal(true);
        }
        showRow(row);
        // The line's quantity, typed for the item replaced, is taken above
        // the new item's stock only as a typed one is: through the over-stock
        // question, asked over the line as it now stands. Not taken, the line
        // charges nothing until a quantity is typed.
        if (line.quantity > 0 && line.quantity > line.stock) {
            UnitDoseLine& asked = lines_[row - 1];
            if (quantityTaken(row, asked.quantity)) {
                setAmount(asked, amountOf(asked, asked.quantity), kComputedAmount); // a substitute's price
            } else {
                setQuantity(asked, QString());
                asked.amountText.clear();
                asked.amount = 0;
            }
            refreshTotal(true);
            showRow(row);
        }
        entered = true;
    }
    if (!code.isEmpty() && entered) {
        txtEntry->clear();
        editor_->moveNext();
        return;
    }
    if (!code.isEmpty())
        txtEntry->setText(kept);
    keepEditing();
}

void frmUDEntry::enterDosage(int row)
{
    const QString kept = txtEntry->text();
    bool found = gDosage->GetInfo(txtEntry->text());
    if (!found) {
        txtEntry->setText(gDosageList->ShowList());
        found = gDosage->GetInfo(txtEntry->text());
    }
    if (found) {
        UnitDoseLine& line = lines_[row - 1];
        line.dosage = gDosage->DosageID();
        if (!line.requested || *line.requested <= 0)
            line.requested = gDosage->Frequency();
        showRow(row);
        txtEntry->clear();
        editor_->moveNext();
        return;
    }
    // A dosage not found leaves the line as it was.
    if (!kept.isEmpty())
        txtEntry->setText(kept);
    keepEditing();
}

void frmUDEntry::commitQuantity(int row)
{
    UnitDoseLine& line = lines_[row - 1];
    const QString typed = txtEntry->text();
    const double quantity = vb::val(typed);
    if (const std::optional<QString> tooLarge = core::typedQuantityRefusal(quantity, line.unitPrice)) {
        editor_->refuse(*tooLarge);
        return;
    }
    if (!quantityTaken(row, quantity)) {
        showRow(row);
        txtEntry->setText(typed);
        keepEditing();
        return;
    }
    setAmount(line, amountOf(line, quantity), kComputedAmount);
    setQuantity(line, typed);
    refreshTotal(true);
    showRow(row);
    editor_->moveNext();
}

bool frmUDEntry::quantityTaken(int row, double quantity)
{
    UnitDoseLine& line = lines_[row - 1];
    entry::QuantityCheckLine check;
    check.stock = line.stock;
    check.description = line.description;
    check.unitPrice = line.unitPrice;
    check.searchSubstitute = [](const QString& code) -> std::optional<hospital::DrugItem> {
        if (!gDrug->Drug().SearchDrug(code, gLocationID)) {
            vb::MsgBox(QStringLiteral("Drug not found!"), vb::vbInformation);
            return std::nullopt;
        }
        return gDrug->Drug().Item();
    };
    // Above the stock: proceed, take a substitute (its stock is not checked
    // again) or cancel; this form never refuses the quantity outright. The
    // quantity question comes whatever the stock question decided.
    const QString itemBefore = line.code;
    entry::QuantityCheckRules rules;
    rules.stockRefusal = entry::QuantityCheckRules::StockRefusal::Never;
    rules.refusesInactive = false;
    rules.quantityQuestionAfterRefusal = true;
    const entry::QuantityCheck result =
        entry::checkLineQuantity(line, quantity, check, rules, [](UnitDoseLine& l, const hospital::DrugItem& item) {
            l.code = item.DrugCode;
            l.description = describe(item);
            l.stock = item.Invent.StockOnHand;
            l.unitPrice = unitDosePrice(item);
            return l.unitPrice;
        });
    markIssuedItem(lines_[row - 1], itemBefore);
    return result.accepted();
}

void frmUDEntry::markIssuedItem(UnitDoseLine& line, const QString& itemBefore)
{
    if (!line.isOpen() || vb::trim(line.code).compare(vb::trim(itemBefore), Qt::CaseInsensitive) == 0)
        return;
    // As the list marks an order's item: a second dose of the day shows
    // "--Issued--" whichever order's line it goes out on, and the card
    // records the mark with it.
    const bool issued = core::IssuedUnitDose(admission(), vb::trim(line.code));
    if (issued == line.issuedToday)
        return;
    line.issuedToday = issued;
    line.remarks = issued ? kIssuedRemark : QString();
}

void frmUDEntry::commitRemarks(int row)
{
    UnitDoseLine& line = lines_[row - 1];
    // A dose issued today keeps its mark: it is what the stock card records
    // of a second dose, so a note typed over it is refused with a word.
    if (line.isOpen() && line.issuedToday && vb::trim(txtEntry->text()) != kIssuedRemark) {
        vb::MsgBox(QStringLiteral("This dose was already issued to the patient today, so its remarks stay \"")
                       + kIssuedRemark + QStringLiteral("\". By-pass the line not to issue the dose again."),
                   vb::vbInformation, QStringLiteral("MESSAGE"));
        showRow(row);
        editor_->moveNext();
        return;
    }
    line.remarks = txtEntry->text();
    showRow(row);
    editor_->moveNext();
}

} // namespace unitdose
