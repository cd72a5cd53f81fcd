#pragma once
// The return forms' questions to the database and their own writes: each a
// named function holding its statement, values always bound, results typed.
// The form files never call the connection; what the sibling components and
// the core's shared routines do is theirs.
#include "returns/WardReturnLine.h"

#include "platform/vb/Money.h"

#include <QString>

namespace returns {

// ---- returns and corrections

// The stock card holds lines under the credit memo or adjustment slip.
bool isSaveInStockcard(const QString& documentNumber);
// The late-charge permission of a discharged admission, or of a visit, used up.
void clearInPatientLateCharges(const QString& admission);
void clearOutPatientLateCharges(const QString& opdNumber);
// The supervisor who validated the document, on its line of the slip and item.
void recordVerifier(const QString& verifierId, const QString& chargeSlip, const QString& itemId,
                    const QString& documentNumber);
// The reason for the return on every stock-card line and print row of the document.
void recordRemarks(const QString& remarks, const QString& documentNumber);

// ---- returns announced by a ward

// A ward's credit memo as the form loads it. Each ward numbers its memos on
// its own, so one number may name the returns of several patients: the memo
// is the patient's (hospital number and admission or visit) under the ward's
// number, and every write of its rows is keyed by all three.
struct WardMemoKey {
    QString hospNum;
    QString idNum;
    QString memo;
};

// The unposted lines of the ward's credit memo for the patient, by
// description, with the stock on hand at the main pharmacy ("" without a row:
// every line is shown, stocked there or not).
WardReturnLines wardReturnLines(const QString& hospNum, const QString& idNum, const QString& wardMemo);

struct WardReturnNurse {
    bool found = false;
    QString nurse;     // "Last, First Middle" of the requesting nurse
    QString remarks;   // the ward's reason
};
WardReturnNurse wardReturnNurse(const QString& wardMemo, const QString& idNum);

// Removes every unposted line of the patient's ward memo; the number of lines removed.
int cancelWardReturn(const WardMemoKey& ward);
// The patient may still be credited: not discharged, or open for late charges.
bool isAvailableForLateCharges(bool inPatient, const QString& idNum);
// What a unit of the item was charged on the slip, as the hospital's look-up
// of the slip gives it. The caller asks it only of a slip that charged the
// patient the item (a ward may name another patient's slip).
double unitAmountOfSlip(const QString& chargeSlip, const QString& itemId);
// The ward's unposted line of the slip and item marked posted under memo,
// with what was credited: the quantity taken back and its amount, so the
// row reads as the credit memo gives it. The number of request rows it
// changed (0: no longer unposted).
int markWardLinePosted(const WardMemoKey& ward, const QString& memo, const QString& userId,
                       const QString& chargeSlip, const QString& itemId, double returned, vb::Money credited);
// The ward's unposted line of the slip and item removed; the rows removed.
int deleteWardLine(const WardMemoKey& ward, const QString& chargeSlip, const QString& itemId);

} // namespace returns
