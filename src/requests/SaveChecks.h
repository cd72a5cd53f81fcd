#pragma once
// The checks a ward request passes before it is posted, in their order, as
// one routine that returns the first refusal. Save runs them all; Print/Save
// runs its own few first (then Save runs them all again). Two of them are
// questions the form puts (large amounts, the supervisor's sign-in): the
// routine names them, the form asks, and carries on after them.
#include "requests/RequestLineRules.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace requests {

// Above this a line's amount is large: typing one warns, and Save asks.
inline constexpr double kLargeAmount = 5000;

enum class SaveCheck {
    Patient,            // a patient was loaded at the opening
    Doctor,             // a requesting doctor is given
    InsufficientStock,  // while the site blocks insufficient stock
    LargeAmounts,       // a question: amounts above 5000.00
    StockOnHand,        // while the site refuses quantities above stock
    ZeroValues,
    Duplicates,
    SupervisorSignIn,   // a question: the sign-in, where the site asks for one
    DangerousDrugs,     // the prescriber's licence, while the site checks it
    Completeness,
    InactiveDrugs,
};

// The checks of Save, in order, and those Print/Save makes before it saves.
const QList<SaveCheck>& saveChecks();
const QList<SaveCheck>& printSaveChecks();
// The checks of a plan after one of them.
QList<SaveCheck> checksAfter(const QList<SaveCheck>& plan, SaveCheck check);

struct SaveCheckInput {
    const RequestLines* lines = nullptr;
    bool patientLoaded = false;
    QString doctorCode;            // the doctor box as typed
    QString doctorCaption;         // the doctor's name as the header shows it
    bool barcodeMode = false;
    bool allowZeroOnHand = false;  // the setting that makes the stock check refuse
    bool supervisorSignsIn = false;
    std::function<bool()> blocksInsufficientStock;   // the switch, read when its check runs
    std::function<bool()> checksDangerousDrugs;      // likewise
    // The doctor may prescribe the items (no dangerous drug, or a valid licence).
    std::function<bool(const QString& doctorCode, const QStringList& itemCodes)> prescriberValid;
    // The line's item is set to inactive.
    std::function<bool(const RequestLine& line)> inactive;
};

struct Refusal {
    SaveCheck check = SaveCheck::Patient;
    QString prompt;          // what the message box says ("" for the sign-in)
    QString title;
    int buttons = 0;         // the message box's buttons and icon
    int line = 0;            // the 1-based line refused, where one is
};

// The first check of the plan that refuses, or that is a question to put.
std::optional<Refusal> firstRefusal(const SaveCheckInput& input, const QList<SaveCheck>& plan);

} // namespace requests
