#pragma once
// The rules that set the take-home form apart from ward request entry: the
// refill question of a quantity above what is left for refill, the charge
// slip a posting pass goes under, and what the posting of a line marks on the
// patient's take-home request.
#include <QString>
#include <optional>

namespace homemeds {

// The question asked when the quantity to issue is above the quantity left
// for refill (the requested quantity); none when it is not above.
std::optional<QString> refillQuestion(double leftForRefill, double toIssue);
inline const QString kRefillQuestionTitle = QStringLiteral("DO YOU WANT TO CONTINUE?");

// Where a pass takes its charge slip from.
enum class SlipSource {
    HomeMedicineRow, // the number kept on the patient's take-home rows
    Counter,         // the dispensing counter (the user's own series at KVT)
};
struct PassSlip {
    SlipSource source = SlipSource::Counter;
    QString number; // the home-medicine row's number; empty for the counter
};
// The slip of a pass: the first pass of a save goes under the number kept on
// the patient's first take-home row when it holds one; every later pass, and
// a first pass without such a number, takes a fresh number from the counter,
// so no two passes of one save share a slip.
PassSlip slipOfPass(int pass, const std::optional<QString>& homeMedicineNumber);

// What posting a line marks on the patient's take-home request: the request
// of the item the ward asked for (a substitute posts in its place), dispensed
// once the quantity issued covers the quantity requested.
struct RequestMark {
    QString itemId;
    bool dispensed = false;
};
RequestMark requestMark(const QString& postedItem, const QString& requestedItem, double issued, double requested);

} // namespace homemeds
