#pragma once
// The checks of a quantity committed in an entry grid: above the line's
// stock it is refused (where the form refuses) or the over-stock dialog
// offers to proceed, to find a substitute or to cancel; then, where the form
// asks it, a quantity above 100, or an amount above 5000, asks the
// over-quantity question. A
// substitute is searched, and refused when another line holds it or it is
// inactive, like an item typed in; the form prices it when the quantity
// stands. The refusals are told here.
//
// Every entry form commits a quantity through checkLineQuantity: a line's
// item and its price are never apart, and a line without an item takes no
// quantity. The substitute takes the line, priced
// by the form's own rule, only once the quantity stands; every other answer
// leaves the whole line as it was (item, codes, price, amount, marks).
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
        Always,                    // the form decided it refuses (its own words below)
    };
    StockRefusal stockRefusal = StockRefusal::WhileAllowZeroOnHand;
    QString stockRefusalMessage = QStringLiteral(
        "Stock is not available to fill Prescription. Please enter quantity not greater than the stock onhand.");
    bool overQuantityQuestion = true; // asks about more than 100 units or 5000 in value
    // The over-quantity question is asked even after the stock question
    // refused the quantity (its answer then changes nothing).
    bool quantityQuestionAfterRefusal = false;
    bool searchByAdmission = true; // a substitute is searched as the form searches items
    // A substitute's refusals, worded as the form's item entry words them.
    QString duplicateMessage = QStringLiteral("The same medicine was already requested");
    bool inactiveNamesItem = false; // "<name> <description> was set to inactive."
    bool refusesInactive = true;    // false: the form's save judges an inactive substitute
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
    // The form's own search of a picked substitute, which says why it found
    // none; unset: searched as the form's rules search an item typed in.
    std::function<std::optional<hospital::DrugItem>(const QString& code)> searchSubstitute;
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

// A quantity typed on a line that has no item yet: refused with a word (the
// item is entered first; an item placed over a quantity then asks about it).
QuantityCheck quantityWithoutItem();

// The over-quantity limits: more than 100 units, or more than 5000 in value.
bool needsOverQuantityQuestion(double quantity, double unitPrice);

// The quantity commit of one line. `place(line, item)` puts a substitute on a
// line by the form's pricing rule and returns the unit price its quantity is
// charged at; it is given copies of the line (to list and ask about a
// substitute) and the line itself only once the quantity stands. The form
// then charges the quantity on the line it gets back; a refusal leaves it
// untouched. `check.substitutePrice` is this placement's.
template <class Line, class Place>
QuantityCheck checkLineQuantity(Line& line, double quantity, QuantityCheckLine check, const QuantityCheckRules& rules,
                                Place place)
{
    // A line without an item has no stock to weigh the quantity against: the
    // over-stock question would be about nothing, and its Find Substitute
    // would put an item on the line whose own stock nobody was asked about.
    if (line.code.trimmed().isEmpty())
        return quantityWithoutItem();
    check.substitutePrice = [&line, &place](const hospital::DrugItem& item) {
        Line priced = line;
        return double(place(priced, item));
    };
    QuantityCheck result = checkQuantity(quantity, check, rules);
    if (result.accepted() && result.substitute)
        place(line, *result.substitute);
    return result;
}

} // namespace entry
