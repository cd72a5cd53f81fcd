#pragma once
// Posting a return a ward announced, as one credit memo: the ward's own memo
// number when the stock card does not hold it yet, else the next free credit
// memo. In one transaction of the shared connection every postable line goes
// to the stock card through the drug component and its request row is marked
// posted under the memo used; the request rows of lines already returned,
// dropped by the pharmacist or not postable are removed, each by its own
// slip and item (rows the form did not list stay for the next opening).
//
// Whatever a line depends on is checked again inside the transaction: its
// request row still unposted, its item of that slip not returned meanwhile,
// and its quantity not above what the slip still holds. When one of them
// fails nothing is written and the lines are named.
#include "returns/WardReturnLine.h"

#include "hospital/components/StockCardLine.h"

#include <QList>
#include <QString>

namespace returns {

struct WardReturnRequest {
    QString hospitalNumber;   // trimmed
    QString patientId;        // admission or out-patient number, trimmed
    QString wardMemo;         // the ward's credit memo, trimmed
    QString doctorId;         // the patient's doctor code (the stock card's DoctorID holds ids)
    QString roomId;           // the admission's room id; "OP" for out-patients
    QString remarks;          // the reason, as typed
    QString userId;           // the user posting
    bool clearPrintRows = false;
    WardReturnLines dropped;  // lines the pharmacist removed from the list
};

// A line another workstation (or the ward) got to first, or that asks more
// than its slip still holds.
struct WardLineRefused {
    int line = 0;             // 1-based
    QString what;
};

struct WardReturnOutcome {
    QString memo;                    // the memo used; "" when nothing was posted
    QList<int> posted;               // 1-based lines
    QList<WardLineRefused> refused;  // set when the save was refused (nothing written)
};

// Posts lines (their STATUS marks already set). A database error rolls
// everything back and leaves through the caller.
WardReturnOutcome postWardReturn(const WardReturnLines& lines, const WardReturnRequest& request);

hospital::StockCardLine wardReturnStockCardLine(const WardReturnLine& line, const WardReturnRequest& request,
                                                const QString& memo, const QString& when);

// One sentence a line ("Line 2: PAR500 of charge slip 0000001 was returned meanwhile.").
QString describeRefused(const QList<WardLineRefused>& lines);

} // namespace returns
