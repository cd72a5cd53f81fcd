#include "entry/QuantityCheck.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"
#include "dialogs/frmOverQty.h"
#include "dialogs/frmOverStock.h"
#include "entry/ItemPick.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/vb/MsgBox.h"

namespace entry {

namespace {

bool refusesOverStock(const QuantityCheckRules& rules)
{
    if (!gAllowZeroOnHand || rules.stockRefusal == QuantityCheckRules::StockRefusal::Never)
        return false;
    return rules.stockRefusal == QuantityCheckRules::StockRefusal::WhileAllowZeroOnHand || core::atSite({"KVT"});
}

// The substitute the pharmacist picks; none (with its message) when it
// cannot take the line.
std::optional<hospital::DrugItem> findSubstitute(const QuantityCheckLine& line, const QuantityCheckRules& rules)
{
    QString code;
    {
        const hospital::ListingPrice listed(gListDrugs.get(), line.substitutePrice);
        code = gListDrugs->pickSubstitute();
    }
    if (code.isEmpty())
        return std::nullopt;
    auto item = searchItem(code, line.patientId, rules.searchByAdmission, rules.searchAtLocation);
    if (!item) {
        vb::MsgBox(QStringLiteral("Drug code not found!"), vb::vbExclamation);
        return std::nullopt;
    }
    if (line.isDuplicate && line.isDuplicate(item->DrugCode.trimmed())) {
        vb::MsgBox(rules.duplicateMessage, vb::vbExclamation);
        return std::nullopt;
    }
    if (item->Status == hospital::DrugStatus::Inactive) {
        vb::MsgBox(inactiveItemMessage(*item, rules.inactiveNamesItem), vb::vbInformation, QStringLiteral("MESSAGE"));
        return std::nullopt;
    }
    return item;
}

} // namespace

bool needsOverQuantityQuestion(double quantity, double unitPrice)
{
    return quantity > 100 || quantity * unitPrice > 5000;
}

QuantityCheck checkQuantity(double quantity, const QuantityCheckLine& line, const QuantityCheckRules& rules)
{
    QuantityCheck result;
    QString description = line.description;
    double unitPrice = line.unitPrice;
    if (quantity > line.stock) {
        if (refusesOverStock(rules)) {
            vb::MsgBox(QStringLiteral("Stock is not available to fill Prescription. Please enter quantity not greater "
                                      "than the stock onhand."),
                       vb::vbInformation, QStringLiteral("MESSAGE"));
            result.outcome = QuantityCheck::Outcome::StockRefused;
            return result;
        }
        auto& overStock = ui::defaultForm<dialogs::frmOverStock>();
        // A dialog closed without an answer cancels.
        overStock.Choice = QStringLiteral("X");
        overStock.LogChoice = QStringLiteral("Cancel");
        overStock.showModal();
        result.overStockNote = overStock.LogChoice;
        if (overStock.Choice == QLatin1String("2")) {
            result.substitute = findSubstitute(line, rules);
            if (!result.substitute)
                return result;
            if (!rules.substituteTakesQuantity) {
                // The substitute takes the line, priced, and waits for its own quantity.
                if (line.substitutePrice)
                    line.substitutePrice(*result.substitute);
                result.outcome = QuantityCheck::Outcome::Accepted;
                return result;
            }
            description = result.substitute->DrugName + QLatin1Char(' ') + result.substitute->Description;
            if (line.substitutePrice)
                unitPrice = line.substitutePrice(*result.substitute);
        } else if (overStock.Choice != QLatin1String("1")) {
            return result; // cancelled: no over-quantity question either
        }
    }
    if (rules.overQuantityQuestion && needsOverQuantityQuestion(quantity, unitPrice)) {
        auto& overQty = ui::defaultForm<dialogs::frmOverQty>();
        overQty.DrugName = description;
        overQty.Quantity = quantity;
        overQty.UnitPrice = unitPrice;
        overQty.Choice = 2; // closed without an answer: No
        overQty.showModal();
        if (overQty.Choice == 2) {
            result.substitute.reset();
            return result;
        }
    }
    result.outcome = QuantityCheck::Outcome::Accepted;
    return result;
}

} // namespace entry
