#pragma once
// The checks of a quantity committed in an entry grid: above the line's
// stock it is refused (where the form refuses) or the over-stock dialog
// offers to proceed, to find a substitute or to cancel; then, where the form
// asks it, a quantity above 100, or an amount above 5000, asks the
// over-quantity question. A
// substitute is searched, and refused when another line holds it or it is
// inactive, like an item typed in; the form prices it when the quantity
// stands. The refusals are told here.
#include "hospital/components/DrugItem.h"

#include <QString>
#include <functional>
#include <optional>

namespace entry {

struct QuantityCheckRules {
    enum class StockRefusal {
        WhileAllowZeroOnHand,      // every site, while AllowZeroOnHand is on
        AtKVTWhileAllowZeroOnHand, // only site KVT, while AllowZeroOnHand is on
        Never,                     // the over-stock dialog is always offered
    };
    StockRefusal stockRefusal = StockRefusal::WhileAllowZeroOnHand;
    bool overQuantityQuestion = true; // asks about more than 100 units or 5000 in value
    bool searchByAdmission = true; // a substitute is searched as the form searches items
    // A substitute's refusals, worded as the form's item entry words them.
    QString duplicateMessage = QStringLiteral("The same medicine was already requested");
    bool inactiveNamesItem = false; // "<name> <description> was set to inactive."
    bool searchAtLocation = true;  // ... at the current location, or by its code alone
    // A substitute takes the quantity typed (false: it stands without one,
    // to be typed again, and no over-quantity question is asked).
    bool substituteTakesQuantity = true;
};

// The line as the checks see it.
struct QuantityCheckLine {
    double stock = 0;
    QString description; // shown by the over-quantity question
    double unitPrice = 0;
    QString patientId;
    // Another line holds the code.
    std::function<bool(const QString& code)> isDuplicate;
    // The unit price a substitute would get (for the over-quantity question).
    std::function<double(const hospital::DrugItem& substitute)> substitutePrice;
};

struct QuantityCheck {
    enum class Outcome {
        Accepted,
        Rejected,       // the editor keeps the text; the line keeps its quantity
        StockRefused,   // "Stock is not available ..."; nothing of the line changes
    };
    Outcome outcome = Outcome::Rejected;
    // The over-stock dialog's choice text, logged with the line when it is
    // posted; "" when the dialog was not shown.
    QString overStockNote;
    // The substitute the line takes (only when accepted).
    std::optional<hospital::DrugItem> substitute;

    bool accepted() const { return outcome == Outcome::Accepted; }
};

QuantityCheck checkQuantity(double quantity, const QuantityCheckLine& line, const QuantityCheckRules& rules = {});

// The over-quantity limits: more than 100 units, or more than 5000 in value.
bool needsOverQuantityQuestion(double quantity, double unitPrice);

} // namespace entry
