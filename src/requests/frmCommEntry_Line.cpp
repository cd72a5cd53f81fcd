// Work on one request line: committing the editor's text (quantity, stock
// and amount checks), entering an item or a dosage, cancelling and delaying,
// and the double click (senior-citizen discount toggle, price override).
#include "requests/frmCommEntry.h"

#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Lookups.h"
#include "core/RequestUpdates.h"
#include "dialogs/frmListDrugs.h"
#include "dialogs/frmOverQty.h"
#include "dialogs/frmOverStock.h"
#include "dialogs/frmPriceInOut.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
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
constexpr quint32 kMdrp = 0x00FF80FF;

void showDialog(ui::Form& form)
{
    form.showModal();
}
} // namespace

// ---------------------------------------------------------------- commit

void frmCommEntry::txtEntry_DblClick()
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    const int col = g.col();
    const QString text = txtEntry->text();
    const double qty = vb::val(text);
    if (col != c.issued && col != c.amount && col != c.remarks) {
        cmdEntry_Click();
        return;
    }
    bool accept = true;
    bool refused = false; // the substitute asked for was not found
    QString logText;
    QString stockChoice;
    if (col == c.issued && vb::val(g.textMatrix(r, c.stock)) < qty) {
        if (gAllowZeroOnHand) {
            vb::MsgBox(QStringLiteral("Stock is not available to fill Prescription. Please enter quantity not greater "
                                      "than the stock onhand."),
                       vb::vbInformation, QStringLiteral("MESSAGE"));
            return;
        }
        auto& over = ui::defaultForm<dialogs::frmOverStock>();
        showDialog(over);
        logText = over.LogChoice;
        stockChoice = over.Choice;
        if (stockChoice == QLatin1String("2")) {
            const Substitution outcome = substitute(r);
            if (outcome != Substitution::Replaced)
                accept = false;
            refused = outcome == Substitution::NotFound;
        }
        if (stockChoice == QLatin1String("X"))
            accept = false;
    }
    if (col == c.issued && stockChoice != QLatin1String("X") && !refused) {
        const double price = overriddenPrice_.contains(r) ? vb::val(g.textMatrix(r, c.secondPrice))
                                                          : vb::val(g.textMatrix(r, c.unitPrice));
        if (qty > 100 || qty * price > 5000) {
            auto& big = ui::defaultForm<dialogs::frmOverQty>();
            big.DrugName = g.textMatrix(r, c.description);
            big.Quantity = qty;
            big.UnitPrice = price;
            showDialog(big);
            if (big.Choice == 2)
                accept = false;
        }
    }
    if (col == c.amount && qty > 5000)
        vb::MsgBox(QStringLiteral("Amount is already above P 5,000.00"), vb::vbExclamation, QStringLiteral("WARNING"));
    g.setTextMatrix(r, c.overStockChoice, logText);
    if (!accept)
        return;
    if (col == c.issued)
        recomputeAmount(r, qty);
    if (col == c.amount)
        g.setTextMatrix(r, col, vb::format(vb::val(text), u"######.00"));
    else
        g.setTextMatrix(r, col, text);
    editor_->moveNext();
}

void frmCommEntry::recomputeAmount(int r, double qty)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    if (core::GetFixedCharge(vb::trim(g.textMatrix(r, c.code))) != 0) {
        g.setTextMatrix(r, c.amount, vb::format(qty * vb::val(g.textMatrix(r, c.fixedCharge)), u"#####0.00"));
    } else {
        // A price the price dialog set stays the line's price.
        const double price = overriddenPrice_.contains(r) ? vb::val(g.textMatrix(r, c.secondPrice))
                                                          : vb::val(g.textMatrix(r, c.unitPrice));
        g.setTextMatrix(r, c.amount, vb::format(qty * price, u"######.00"));
    }
    reapplyDiscount(r);
    refreshTotal();
}

void frmCommEntry::reapplyDiscount(int r)
{
    // A line marked discounted keeps its discount on a recomputed amount, so
    // that the mark and the amount never disagree.
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    if (g.textMatrix(r, c.discountMark) != QLatin1String("*"))
        return;
    const double d = vb::val(txtDiscount->text());
    const double a = vb::val(g.textMatrix(r, c.amount));
    g.setTextMatrix(r, c.oldAmount, g.textMatrix(r, c.amount));
    g.setTextMatrix(r, c.amount, vb::cstr(a - d / 100 * a));
}

frmCommEntry::Substitution frmCommEntry::substitute(int r)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const QString code = vb::trim(gListDrugs->pickSubstitute());
    if (code.isEmpty())
        return Substitution::NoPick;
    if (core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable))
        gDrugFound = gDrug->Drug().SearchDrug(code, gLocationID, trimmedCaption(7));
    else
        gDrugFound = gDrug->Drug().SearchDrug(code);
    if (!gDrugFound) {
        // The pharmacist asked for another drug: the shortage is not taken
        // on the line's own item without a word.
        vb::MsgBox(QStringLiteral("Drug code not found!"), vb::vbExclamation, QStringLiteral("MESSAGE"));
        return Substitution::NotFound;
    }
    const hospital::DrugItem item = gDrug->Drug().Item();
    g.setTextMatrix(r, c.code, item.DrugCode);
    g.setTextMatrix(r, c.description, item.DrugName + QStringLiteral(" ") + item.Description);
    g.setTextMatrix(r, c.stock, vb::cstr(item.Invent.StockOnHand));
    writeItemPrices(r, item);
    g.setTextMatrix(r, c.fixedCharge, vb::cstr(core::GetFixedCharge(item.DrugCode)));
    overriddenPrice_.remove(r);
    return Substitution::Replaced;
}

void frmCommEntry::writeItemPrices(int r, const hospital::DrugItem& item)
{
    const UnitPrice price = inpatientUnitPrice(item.Invent, priceRules());
    flexMSEntry->setTextMatrix(r, columns().unitPrice, price.text);
    flexMSEntry->setTextMatrix(r, columns().secondPrice, price.text);
}

// ------------------------------------------------------------ item entry

bool frmCommEntry::pickItemCode(bool& usable)
{
    const RequestColumns& c = columns();
    const int r = flexMSEntry->row();
    usable = true;
    QString picked;
    const QString text = txtEntry->text();
    if (!vb::isNumeric(text)) {
        txtEntry->setText(gByGeneric ? gListDrugs->ShowList()
                                     : gListDrugs->ShowList(txtEntry->text(), std::nullopt, gLocationID));
        return true;
    }
    if (flexMSEntry->textMatrix(r, c.genericPending) != QLatin1String("*"))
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

void frmCommEntry::fillLine(int r)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const hospital::DrugItem item = gDrug->Drug().Item();
    g.setTextMatrix(r, c.description, item.DrugName + QStringLiteral(" ") + item.Description);
    g.setTextMatrix(r, c.stock, vb::cstr(item.Invent.StockOnHand));
    writeItemPrices(r, item);
    overriddenPrice_.remove(r);
    g.setTextMatrix(r, c.priceOut, vb::cstr(item.Invent.SellingPriceOut));
    g.setTextMatrix(r, c.fixedCharge, vb::cstr(core::GetFixedCharge(item.DrugCode)));
    const double q = vb::val(g.textMatrix(r, c.issued));
    if (core::GetFixedCharge(vb::trim(item.DrugCode)) != 0)
        g.setTextMatrix(r, c.amount, vb::format(q * vb::val(g.textMatrix(r, c.fixedCharge)), u"#####0.00"));
    else
        g.setTextMatrix(r, c.amount,
                        vb::format(q * vb::val(g.textMatrix(r, chkOPPrice->isChecked() ? c.priceOut : c.unitPrice)),
                                   u"######.00"));
    g.setCellBackColorAt(r, c.code, vb::colorFromBgr(vb::syscolor::InfoBackground));
    const QString code = txtEntry->text();
    if (core::GetSwitch(core::SwitchMdrpPricing, core::kPharmaSwitchTable) && core::IsMDRPItem(code) == 1) {
        g.setTextMatrix(r, c.unitPrice, vb::cstr(core::GetMDRPDrugPrice(code)));
        g.setCellBackColorAt(r, c.code, vb::colorFromBgr(kMdrp));
        g.setTextMatrix(r, c.amount, vb::format(vb::val(g.textMatrix(r, c.unitPrice)) * q, u"######0.00"));
    }
    reapplyDiscount(r);
    refreshTotal();
    if (g.textMatrix(r, c.genericPending) == QLatin1String("*")) {
        g.setTextMatrix(r, 0, g.textMatrix(r, 0).remove(QLatin1Char('+')));
        g.setTextMatrix(r, c.genericPending, QString());
    }
    g.setTextMatrix(r, c.barCode, item.Invent.barCode);
}

void frmCommEntry::enterDosage(bool& entered)
{
    const RequestColumns& c = columns();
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
    if (!(vb::val(flexMSEntry->textMatrix(r, c.requested)) > 0))
        flexMSEntry->setTextMatrix(r, c.requested, QString::number(gDosage->Frequency()));
}

void frmCommEntry::cmdEntry_Click()
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    const int col = g.col();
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
        if (core::IsDuplicateInColumn(g, c.code, txtEntry->text(), 1)) {
            vb::MsgBox(QStringLiteral("The same medicine was already requested"), vb::vbExclamation);
        } else {
            if (gByGeneric)
                txtEntry->setText(core::GetItemIDByGeneric(vb::trim(txtEntry->text())));
            const bool found = searchItem(txtEntry->text());
            if (!found || (!usable && entryNeedsUsableCode())) {
                txtEntry->setFocus();
            } else if (gDrug->Drug().Status() != hospital::DrugStatus::Active) {
                vb::MsgBox(QStringLiteral("The drug was set to inactive.  Please refer to pharmacy warehouse staff."));
            } else {
                fillLine(r);
                entered = true;
            }
        }
    } else if (col == c.dosage) {
        enterDosage(entered);
    }
    if (entered)
        g.setTextMatrix(r, col, txtEntry->text());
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

void frmCommEntry::cmdCancel_Click()
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    if (vb::MsgBox(QStringLiteral("Are you sure to cancel the request?"), vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
        return;
    const int r = g.row();
    // The request is withdrawn by the user logged in now; a request the
    // database did not cancel stays open on the line.
    if (!core::CancelNursingRequest(trimmedCaption(7), QStringLiteral("PH"), vb::trim(g.textMatrix(r, c.code)),
                              gEmployeeCode, 0))
        return;
    markSetAside(g, c, r, kCancelled);
    setDiscountPicture(r, 3);
    cmdCancel->setEnabled(false);
    lblPatInfo[6]->setText(vb::cstr(core::SumGridColumn(g, c.amount, 1)));
    editor_->hideEditor();
    if (g.isEnabled())
        g.setFocus();
}

void frmCommEntry::cmdDelay_Click()
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    if (vb::MsgBox(QStringLiteral("Are you sure to delay this item?"), vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
        return;
    const int r = g.row();
    markSetAside(g, c, r, kDelayed);
    setDiscountPicture(r, 3);
    cmdCancel->setEnabled(!entryLocked_);
    lblPatInfo[6]->setText(vb::cstr(core::SumGridColumn(g, c.amount, 1)));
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
    if (r < 1 || r >= g.rows())
        return;
    // The toggle acts only on a charged line of a senior citizen.
    if (mouseCol == c.discountPicture && g.colWidth(c.discountPicture) > 0 && !lines().isSetAside(r)
        && g.textMatrix(r, c.amount) != kNotCharged) {
        const double d = vb::val(txtDiscount->text());
        const double a = vb::val(g.textMatrix(r, c.amount));
        if (g.textMatrix(r, c.discountMark) != QLatin1String("*")) {
            g.setTextMatrix(r, c.oldAmount, g.textMatrix(r, c.amount));
            g.setTextMatrix(r, c.amount, vb::cstr(a - d / 100 * a));
            setDiscountPicture(r, 2);
            g.setTextMatrix(r, c.discountMark, QStringLiteral("*"));
        } else {
            // At 100 % the discounted amount holds nothing to divide back:
            // the amount from before the discount is put back.
            g.setTextMatrix(r, c.amount, d >= 100 ? g.textMatrix(r, c.oldAmount) : vb::cstr(a * 100 / (100 - d)));
            setDiscountPicture(r, 1);
            g.setTextMatrix(r, c.discountMark, QString());
        }
        lblPatInfo[6]->setText(vb::cstr(core::SumGridColumn(g, c.amount, 1)));
    }
    if (g.col() == c.amount && !BlankRow(r) && gAllowPriceChange) {
        // The dialog needs a line with numbers: a generic line without an
        // item or a set-aside line has no price to change.
        for (int col : {c.issued, c.unitPrice, c.secondPrice, c.amount}) {
            if (!vb::isNumeric(g.textMatrix(r, col)))
                return;
        }
        auto& price = ui::defaultForm<dialogs::frmPriceInOut>();
        price.ItemDesc = g.textMatrix(r, c.description);
        price.ItemQuantity = vb::val(g.textMatrix(r, c.issued));
        price.ItemPrice = vb::cdbl(g.textMatrix(r, c.unitPrice));
        price.NewItemPrice = vb::cdbl(g.textMatrix(r, c.secondPrice));
        price.TotalAmount = vb::cdbl(g.textMatrix(r, c.amount));
        showDialog(price);
        g.setTextMatrix(r, c.amount, vb::format(price.TotalAmount, u"#######0.00"));
        g.setTextMatrix(r, c.secondPrice, vb::format(price.ItemPrice, u"#######0.00"));
        overriddenPrice_.insert(r);
        reapplyDiscount(r);
        lblPatInfo[6]->setText(vb::cstr(core::SumGridColumn(g, c.amount, 1)));
    }
}

} // namespace requests
