#pragma once
// Posting a return a ward announced, as one credit memo: the ward's own memo
// number when the stock card does not hold it yet, else the next free credit
// memo. In one transaction of the shared connection every postable line goes
// to the stock card through the drug component and its request row is marked
// posted under the memo used, with the quantity and amount credited; the
// request rows of lines whose slip line holds nothing more to return (it all
// went back before) or dropped by the pharmacist are removed, each by its own
// slip and item (rows the form did not list stay for the next opening). A
// line that cannot be credited (its slip charged the patient no such item)
// keeps its row. Every write names the patient's memo (WardMemoKey). A ward
// may return an item of one slip on several memos: each is credited while
// the total returned stays within what the slip issued.
//
// Whatever the save depends on is checked again inside the transaction: the
// account still available for late charges, each line's request row still
// unposted, its quantity within what its slip line still
// holds, and its credit what is left of that line's charge gives it. When
// one of them fails nothing is written and the lines are named.
#include "returns/WardReturnLine.h"

#include "hospital/components/StockCardLine.h"

#include <QList>
#include <QString>
#include <optional>

namespace returns {

struct WardReturnRequest {
    // The ward memo's key (ReturnQueries.h WardMemoKey), each trimmed.
    QString hospitalNumber;
    QString patientId;        // admission or out-patient number
    QString wardMemo;         // the ward's credit memo
    QString doctorId;         // the patient's doctor code (the stock card's DoctorID holds ids)
    QString roomId;           // the admission's room id; "OP" for out-patients
    QString remarks;          // the reason, as typed
    QString userId;           // the user posting
    bool clearPrintRows = false;
    WardReturnLines dropped;  // lines the pharmacist removed from the list
    bool inPatient = true;    // whose account is asked again: the admission's or the visit's
};

// A line another workstation (or the ward) got to first, or that asks more
// than its slip line still holds.
struct WardLineRefused {
    int line = 0;             // 1-based
    QString what;
    std::optional<hospital::SlipLineLeft> left; // what its slip line holds, when that refused it
    bool quantityAbove = false; // the quantity returned is above what is left (else its credit changed)
};

struct WardReturnOutcome {
    QString memo;                    // the memo used; "" when nothing was posted
    QList<int> posted;               // 1-based lines
    QList<int> returned;             // 1-based lines all returned before: request rows removed
    QList<WardLineRefused> refused;  // set when the save was refused (nothing written)
    QString refusal;                 // the account refused the save (nothing written): why
};

// The save's refusal of an account not available for late charges.
inline const QString kNotAvailableForLateCharges =
    QStringLiteral("Account is not available for late charges. Contact PARS section!");

// Posts lines (their STATUS marks already set). A database error rolls
// everything back and leaves through the caller.
WardReturnOutcome postWardReturn(const WardReturnLines& lines, const WardReturnRequest& request);

hospital::StockCardLine wardReturnStockCardLine(const WardReturnLine& line, const WardReturnRequest& request,
                                                const QString& memo, const QString& when);

// One sentence a line ("Line 2: PAR500 of charge slip 0000001 was returned meanwhile.").
QString describeRefused(const QList<WardLineRefused>& lines);

} // namespace returns
