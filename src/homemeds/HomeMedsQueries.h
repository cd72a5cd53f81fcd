#pragma once
// The take-home and ward-communication forms' questions to the database and
// their own writes: each a named function holding its statement, values
// always bound, results typed (a recordset where a bound list shows the rows
// as they come). The form files never call the connection.
#include "platform/db/Recordset.h"
#include "requests/RequestQueries.h"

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

// What is left to refill of the patient's waiting request of that number, as
// the listing gives it now; none when it is no longer listed.
std::optional<double> leftToRefill(const QString& patientId, bool takeHome, const QString& requestNumber);
// The same, of a listing already read.
std::optional<double> leftToRefill(const QList<PendingPrescription>& waiting, const QString& requestNumber);

// The patient's take-home order of a number, or every take-home and refill
// order of an item, as the queue holds them now (the slip of the last
// dispensing as the charge slip).
QList<requests::QueuedRequest> takeHomeOrders(const QString& patientId, const QString& itemId,
                                              const QString& requestNumber = {});

// The hospital's marks of a posting, by patient and item and keyed by the
// order's own number as well, so that no other order of the item is reached:
// the order is dispensed, or takes the slip. Each returns the rows it reached.
long markHomeMedicineDispensed(const QString& patientId, const QString& itemId, const QString& orderNumber);
long setHomeMedicineSlip(const QString& patientId, const QString& itemId, const QString& slip,
                         const QString& orderNumber);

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
// The admission's (or visit's) line of the credit memo and item is not
// confirmed yet. Wards number their memos each on its own: a memo is one
// patient's.
bool isUnconfirmedCreditMemoLine(const QString& creditMemo, const QString& idNum, const QString& itemId);

// Confirms every line of the patient's credit memo for the user, as long as
// the admission's line of the item is still unconfirmed when the write runs
// (checked again in the write's transaction); false when another workstation
// confirmed it first. The memo is the line's patient's (hospital number and
// admission) under its number: another patient's memo of the same number is
// left alone. Raises vb::AppError when the database refuses.
bool confirmCreditMemo(const QString& creditMemo, const QString& idNum, const QString& itemId,
                       const QString& employeeCode);

// ---- package requests

// The day's package requests of the pharmacy (5 columns, the charge slip in
// column 4): pendingOnly keeps those still waiting. day is "MM/dd/yyyy".
db::Recordset packageRequests(const QString& day, bool pendingOnly, const QString& search);
// The items of one package request (7 columns).
db::Recordset packageItems(const QString& chargeSlip, bool pendingOnly);
// What Process did with a package request.
struct PackageProcessing {
    bool processed = false;
    // Nothing was written because billing closed the patient's bill, or the
    // visit to charges, meanwhile: the look-up's words. Empty otherwise.
    QString refusal;
};
// Dispenses the package request of the patient (its "ID No.") for the user,
// in one transaction that first asks again, as every save does, whether the
// patient's bill or visit may still be charged, then whether any of its items
// still waits: not processed when either says no (none waits when it was
// processed meanwhile, at another workstation), nothing written. Raises
// vb::AppError when the database refuses.
PackageProcessing processPackageRequest(const QString& chargeSlip, const QString& patientId,
                                        const QString& employeeCode);

// ---- transcriptions

// The patients whose prescriptions were transcribed (9 columns), by name
// when sorted, else by date.
db::Recordset transcribedPatients(bool sorted);
// The free-text orders of the admission; none without a row.
std::optional<QString> prescriptionOrders(const QString& admission);

} // namespace homemeds
