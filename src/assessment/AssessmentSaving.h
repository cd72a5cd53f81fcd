#pragma once
// Storing an assessment: its number, its lines in the cashier's table and its
// slip's print rows, in one transaction on the shared connection. The number
// is taken and its counter advanced in one step inside that transaction, so
// two workstations never store under one number, and a failure leaves
// nothing behind: no lines, no print rows, no counter advance.
#include "assessment/AssessmentRows.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace assessment {

// Who and what the lines are stored for.
struct AssessmentHeader {
    QString customerName; // txtPatName without trailing blanks
    QString userId;       // the supervisor who signed in, else gEmployeeCode
    QString printUserId;  // gEmployeeCode: the slip's print rows are keyed by it
    QString idNumber;     // "ASSESS" for a walk-in
    QString hospNum;      // "CASH" for a walk-in
    QString doctorId;
    QString checkerId;
    QString scNumber;
    QString shift;
    bool pelmora = false;
    QString gsisNumber;
};

enum class SaveMode {
    Save,    // lines only
    Print,   // lines and the slip's print rows
    Preview, // the preview's print rows only, under the number the next save takes
};

// Where the number comes from.
enum class NumberSource {
    Counter,          // "PH" + the regular counter
    PreNumberCounter, // "PH" + eight digits from the pre-numbered counter
    SlipInHand,       // the pre-printed slip's own number
};

struct SaveRequest {
    AssessmentHeader header;
    QList<StoredRow> rows;
    SaveMode mode = SaveMode::Save;
    NumberSource source = NumberSource::Counter;
    QString slipInHand;               // SlipInHand: "PH" and eight digits
    bool recordDiscountType = false;  // switch 13: each line's discount code and rate recorded
    // The class the lines are discounted by: still offered at the save, or
    // nothing is stored.
    PickedClass discountClass;
    // The generic name printed behind an item's label.
    std::function<QString(const QString& code)> genericOf;
};

// The slip in hand is already stored (another workstation got to it first).
class SlipNumberTaken : public std::runtime_error {
public:
    explicit SlipNumberTaken(const QString& slip);
    QString slip;
};

// The discount class picked was withdrawn since (another workstation
// deactivated it): the lines are not stored under it.
class DiscountClassWithdrawn : public std::runtime_error {
public:
    explicit DiscountClassWithdrawn(const QString& entry);
    QString entry;
};

struct SavedAssessment {
    QString refNum;   // the number the lines (or preview rows) are under
    // After a save numbered from the pre-printed series (the slip in hand or
    // the pre-numbered counter): the next pre-printed slip ("PH" and eight
    // digits), which the slip box shows for the next save. Empty otherwise.
    QString nextSlip;
};

// Stores the rows whole or not at all; throws on a database error (after the
// rollback), SlipNumberTaken for a used slip in hand and
// DiscountClassWithdrawn for a class no longer offered.
SavedAssessment saveAssessment(const SaveRequest& request);

// A pre-printed slip number is stored already (revenue "PH").
bool CheckSlipExists(const QString& slip);

// Sets the pre-printed slips' counter (the next slip's number).
void setPreNumberCounter(qint64 number);

// "PH" and the number in eight digits.
QString preNumberedSlip(qint64 number);
// The slip the pre-numbered counter stands for: the counter holds the next
// slip, and a counter not yet started (NULL or 0) stands for slip 1.
qint64 slipOfCounter(qint64 counter);
// The next pre-printed slip as the counter gives it.
QString nextPreNumberedSlip();

// Takes the next number of the counter shared by assessments ("PH") and
// surcharges ("SU") and advances the counter, in one step inside the
// caller's transaction. A counter not yet started (0 or NULL) gives a
// surcharge ("SU") number 1 and an assessment the number after the highest
// already stored (1 when none is); a number already stored under either
// prefix is skipped.
QString takeAssessmentNumber(const QString& prefix);

} // namespace assessment
