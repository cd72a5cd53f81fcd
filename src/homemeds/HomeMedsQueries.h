#pragma once
// The take-home and ward-communication forms' questions to the database and
// their own writes: each a named function holding its statement, values
// always bound, results typed (a recordset where a bound list shows the rows
// as they come). The form files never call the connection.
#include "platform/db/Recordset.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <optional>

namespace homemeds {

// ---- take-home and refill requests

// A request still waiting, as the ward entered it.
struct PendingPrescription {
    QString targetLocationId;
    QString itemId;
    QString dosage;
    double quantity = 0;
    QString remarks;
    QString requestNumber;
    QString nurse;        // who entered the request
    QString requestDate;
    QString barCode;      // the barcode the request came with
    QString amount;       // the amount stored with the request, as text
};
// The patient's take-home (takeHome true) or refill requests still waiting,
// in the ward's order.
QList<PendingPrescription> pendingPrescriptions(const QString& patientId, bool takeHome);

// The same requests as the listing procedure gives them, for the request
// form's loader.
db::Recordset pendingPrescriptionList(const QString& patientId, bool takeHome);

// The take-home requests of these numbers, as the patient's queue holds them.
struct HomeMedicineRequest {
    QString requestNumber;
    QString itemId;
    QString status;        // "" waiting, "P" dispensed, "X" cancelled
    QString referenceNum;  // the slip of its last dispensing
    QString processedBy;
};
QList<HomeMedicineRequest> homeMedicineRequests(const QString& patientId, const QStringList& requestNumbers);

// Marks a posted line on the patient's take-home requests, inside the
// posting's transaction: the request of that number (of the item asked for)
// takes the slip and, when dispensed, leaves the queue. Returns the rows it
// changed: 0 means the request is no longer waiting. A line of no request
// marks the patient's waiting requests of the item, if any.
int markHomeMedicinePosted(const QString& patientId, const QString& requestNumber, const QString& itemId,
                           const QString& slip, bool dispensed, const QString& userId);

// Cancels the waiting take-home request of that number for the user; returns
// the rows it changed (0: it was no longer waiting).
int withdrawHomeMedicine(const QString& patientId, const QString& requestNumber, const QString& userId);

// The slip number kept on the patient's first take-home row (empty when the
// row has none); none when the patient has no take-home row.
std::optional<QString> homeMedicineSlip(const QString& admission);

// ---- ward credit memos

// Which lines a list shows.
enum class CreditMemoView { Unconfirmed = 1, Confirmed = 2, All = 3 };
// The day's credit-memo lines of the view, as the listing procedure gives
// them (14 columns; the credit memo, item code and description in 3, 4, 5).
// day is "MM/dd/yyyy"; search is passed as typed.
db::Recordset creditMemoLines(CreditMemoView view, const QString& day, const QString& search);
// The line of the credit memo and item is not confirmed yet.
bool isUnconfirmedCreditMemoLine(const QString& creditMemo, const QString& itemId);

// Confirms every line of the credit memo still unconfirmed, for the user,
// and returns how many it confirmed (0: another workstation was first).
// Raises vb::AppError when the database refuses.
int confirmCreditMemo(const QString& creditMemo, const QString& employeeCode);

// ---- package requests

// The day's package requests of the pharmacy (5 columns, the charge slip in
// column 4): pendingOnly keeps those still waiting. day is "MM/dd/yyyy".
db::Recordset packageRequests(const QString& day, bool pendingOnly, const QString& search);
// The items of one package request (7 columns).
db::Recordset packageItems(const QString& chargeSlip, bool pendingOnly);
// Dispenses the package request for the user. Raises vb::AppError when the
// database refuses.
void processPackageRequest(const QString& chargeSlip, const QString& employeeCode);

// ---- transcriptions

// The patients whose prescriptions were transcribed (9 columns), by name
// when sorted, else by date.
db::Recordset transcribedPatients(bool sorted);
// The free-text orders of the admission; none without a row.
std::optional<QString> prescriptionOrders(const QString& admission);

} // namespace homemeds
