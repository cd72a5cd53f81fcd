// The return form's lines: the charge-slip and issued-medicine pickers, the
// confirmed quantity and its amount, Clear Row, the total and the buttons
// that follow the lines. Every line's slip, item, issued quantity and unit
// amount come from one pick, so a line never mixes two charges.
#include "returns/frmReturn.h"

#include "returns/ReturnGrid.h"
#include "returns/ReturnLineRules.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/ScannedCode.h"
#include "core/Lookups.h"
#include "core/SiteSettings.h"
#include "dialogs/frmListDrugs.h"
#include "hospital/components/clsChargeSlip.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"

namespace returns {

int frmReturn::currentRow() const
{
    const int row = editor_->isOpen() ? editor_->editRow() : flexMSEntry->row();
    return row >= 1 && row <= int(lines_.size()) ? row : 0;
}

void frmReturn::cmdEntry_Click()
{
    if (!patient_.loaded || currentRow() == 0)
        return;
    const int col = editor_->isOpen() ? editor_->editCol() : flexMSEntry->col();
    if (col == ColChargeSlip)
        pickChargeSlip();
    else if (col == ColCode)
        finishEntry(pickItem());
}

void frmReturn::txtEntry_DblClick()
{
    if (!patient_.loaded || currentRow() == 0)
        return;
    const int col = editor_->isOpen() ? editor_->editCol() : flexMSEntry->col();
    if (col == ColQuantity)
        confirmLineQuantity();
    else
        cmdEntry_Click();
}

void frmReturn::pickChargeSlip()
{
    const int row = currentRow();
    const QString slip = gChargeSlip->ShowList(patient_.id, lblPatInfo[kind_.nameLabel]->text());
    // A new slip starts the line afresh, chosen or not.
    ReturnLine& line = lines_[size_t(row - 1)];
    line = ReturnLine{};
    line.chargeSlip = slip;
    txtEntry->setText(slip);
    showLine(row);
    showTotal();
    finishEntry(true);
}

bool frmReturn::pickItem()
{
    const int row = currentRow();
    ReturnLine& line = lines_[size_t(row - 1)];
    auto& drug = gDrug->Drug();
    // A scanned barcode names its item, as on every entry grid.
    const QString typed = core::itemCodeOfScan(txtEntry->text());
    // Enter on a line already picked keeps it as it is.
    if (!typed.isEmpty() && typed == line.code.trimmed() && !line.issuedText.isEmpty())
        return true;
    // A code typed that was posted to the patient is the line's item: the
    // picker opens at it only when it stands on several slips.
    const bool posted = !typed.isEmpty() && drug.QuantityIssued(patient_.id, typed) != 0;
    if (!typed.isEmpty() && !posted)
        vb::MsgBox(QStringLiteral("That medicine was not posted to the patient."), vb::vbInformation);
    const QString wanted = posted ? typed : QString();

    QString code;
    QString slip;
    if (line.chargeSlip.trimmed().isEmpty()) {
        code = gIssuedMedicines->ListIssuedbyDrugs(patient_.id, wanted);
        slip = gIssuedMedicines->Chargeslip();
    } else {
        slip = line.chargeSlip.trimmed();
        code = gIssuedMedicines->ShowList(patient_.id, slip, lblPatInfo[kind_.nameLabel]->text(), wanted);
    }
    txtEntry->setText(code);
    // Nothing chosen: the line stays as it was.
    if (code.trimmed().isEmpty())
        return false;

    const int position = drugPosition(lines_, code, slip);
    if (position == row)
        return true;
    if (position > 0) {
        if (kind_.inPatient) {
            vb::MsgBox(QStringLiteral("Item already on the list"), vb::vbOKOnly);
            line = ReturnLine{};
            showLine(row);
            showTotal();
        } else {
            vb::MsgBox(QStringLiteral("Drug code is already in line ") + QString::number(position) + QStringLiteral("."),
                       vb::vbOKOnly);
        }
        return false;
    }
    if (core::atSite({"ZQ"})) {
        auto& location = ui::defaultForm<dialogs::frmListDrugs>();
        location.showModal();
        gLocationID = location.LocationID;
    }
    if (!drug.SearchDrug(code, gLocationID))
        return false;

    ReturnLine picked;
    picked.chargeSlip = slip;
    picked.code = code;
    picked.description = drug.DrugName() + QStringLiteral(" ") + drug.Description();
    picked.stockText = vb::cstr(drug.Invent().StockOnHand);
    picked.stockLocation = drug.Invent().StockLocationID;
    picked.priceInText = vb::cstr(drug.Invent().SellingPriceIn);
    const double issued = gIssuedMedicines->IssuedQuantity();
    if (issued > 0) {
        picked.unitAmountText = core::GetActualAmount(slip, code.trimmed());
        const hospital::SlipLineLeft left = gIssuedMedicines->Returnable(patient_.id, slip, code);
        picked.amountLeft = left.amount;
    }
    picked.issuedText = vb::cstr(issued);
    // The in-patient line starts from the whole quantity the slip holds; the
    // out-patient line waits for its quantity.
    if (kind_.pickTakesWholeQuantity)
        returns::confirmQuantity(picked, picked.issuedText);
    line = picked;
    showLine(row);
    showTotal();
    return true;
}

void frmReturn::confirmLineQuantity()
{
    const int row = currentRow();
    ReturnLine& line = lines_[size_t(row - 1)];
    // A scanned barcode names its item, as on every entry grid.
    const QString typed = core::itemCodeOfScan(txtEntry->text());
    switch (checkQuantity(line, typed)) {
    case QuantityRefusal::AboveIssued:
        vb::MsgBox(QStringLiteral("Quantity returned is greater than quantity issued."), vb::vbExclamation);
        txtEntry->setFocus();
        return;
    case QuantityRefusal::Zero:
        vb::MsgBox(QStringLiteral("Quantity 0 is not allowed."), vb::vbExclamation);
        txtEntry->setFocus();
        return;
    case QuantityRefusal::None:
        break;
    }
    returns::confirmQuantity(line, typed);
    showLine(row);
    showTotal();
    txtEntry->clear();
    editor_->moveNext();
    updateButtons();
}

void frmReturn::finishEntry(bool done)
{
    if (!done || txtEntry->text().trimmed().isEmpty()) {
        if (txtEntry->isVisible())
            txtEntry->setFocus();
        updateButtons();
        return;
    }
    txtEntry->clear();
    editor_->moveNext();
    updateButtons();
}

void frmReturn::cmdClearRow_Click()
{
    const int row = flexMSEntry->row();
    if (row < 1 || row > int(lines_.size()) || isBlank(lines_[size_t(row - 1)]))
        return;
    if (vb::askBeforeLosing(QStringLiteral("Are you sure to delete the request?"), vb::vbQuestion | vb::vbYesNo)
        != vb::vbYes)
        return;
    lines_[size_t(row - 1)] = ReturnLine{};
    showLine(row);
    showTotal();
    cmdClearRow->setEnabled(false);
    txtEntry->clear();
    editor_->hideEditor();
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
    updateButtons();
}

void frmReturn::showLine(int row)
{
    showReturnLine(*flexMSEntry, row, lines_[size_t(row - 1)]);
}

void frmReturn::showTotal()
{
    lblPatInfo[kind_.totalLabel]->setText(QStringLiteral(" ") + totalCharges(lines_));
}

void frmReturn::updateButtons()
{
    if (!cmdSave)
        return;
    const int row = flexMSEntry->row();
    const bool onLine = patient_.loaded && row >= 1 && row <= int(lines_.size());
    cmdClearRow->setEnabled(onLine && !isBlank(lines_[size_t(row - 1)]));
    const bool ready = patient_.loaded && canSave();
    cmdSave->setEnabled(ready);
    cmdPrintSave->setEnabled(ready);
}

} // namespace returns
