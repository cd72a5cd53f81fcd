#include "entry/QuantityCheck.h"

#include "core/Components.h"
#include "core/EnteredFigures.h"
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
    if (rules.stockRefusal == QuantityCheckRules::StockRefusal::Always)
        return true;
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
    code = code.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    std::optional<hospital::DrugItem> item;
    if (line.searchSubstitute) {
        item = line.searchSubstitute(code);
        if (!item)
            return std::nullopt; // the form's search said why
    } else {
        item = searchItem(code, line.patientId, rules.searchByAdmission, rules.searchAtLocation);
        if (!item) {
            vb::MsgBox(QStringLiteral("Drug code not found!"), vb::vbExclamation);
            return std::nullopt;
        }
    }
    if (line.isDuplicate && line.isDuplicate(item->DrugCode.trimmed())) {
        vb::MsgBox(rules.duplicateMessage, vb::vbExclamation);
        return std::nullopt;
    }
    if (rules.refusesInactive && item->Status == hospital::DrugStatus::Inactive) {
        vb::MsgBox(inactiveItemMessage(*item, rules.inactiveNamesItem), vb::vbInformation, QStringLiteral("MESSAGE"));
        return std::nullopt;
    }
    return item;
}

} // namespace

QuantityCheck quantityWithoutItem()
{
    vb::MsgBox(core::quantityWithoutItemRefusal(), vb::vbInformation, QStringLiteral("MESSAGE"));
    return {};
}

bool needsOverQuantityQuestion(double quantity, double unitPrice)
{
    return quantity > 100 || quantity * unitPrice > 5000;
}

QuantityCheck checkQuantity(double quantity, const QuantityCheckLine& line, const QuantityCheckRules& rules)
{
    QuantityCheck result;
    QString description = line.description;
    double unitPrice = line.unitPrice;
    bool refused = false;
    if (quantity > line.stock) {
        if (refusesOverStock(rules)) {
            vb::MsgBox(rules.stockRefusalMessage, vb::vbInformation, QStringLiteral("MESSAGE"));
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
            if (!result.substitute) {
                refused = true;
            } else if (!rules.substituteTakesQuantity) {
                // The substitute takes the line, priced, and waits for its own quantity.
                if (line.substitutePrice)
                    line.substitutePrice(*result.substitute);
                result.outcome = QuantityCheck::Outcome::Accepted;
                return result;
            } else {
                description = result.substitute->DrugName + QLatin1Char(' ') + result.substitute->Description;
                if (line.substitutePrice)
                    unitPrice = line.substitutePrice(*result.substitute);
            }
        } else if (overStock.Choice != QLatin1String("1")) {
            refused = true; // cancelled
        }
        if (refused && !rules.quantityQuestionAfterRefusal)
            return result;
    }
    if (rules.overQuantityQuestion && needsOverQuantityQuestion(quantity, unitPrice)) {
        auto& overQty = ui::defaultForm<dialogs::frmOverQty>();
        overQty.DrugName = description;
        overQty.Quantity = quantity;
        overQty.UnitPrice = unitPrice;
        overQty.Choice = 2; // closed without an answer: No
        overQty.showModal();
        if (overQty.Choice == 2)
            refused = true;
    }
    if (refused) {
        // Nothing of the line changes: neither its quantity nor its item.
        result.substitute.reset();
        return result;
    }
    result.outcome = QuantityCheck::Outcome::Accepted;
    return result;
}

} // namespace entry
