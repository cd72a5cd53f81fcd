#pragma once
// The ward request forms' questions to the database and their own writes:
// each a named function holding its statement, values always bound, results
// typed. The form files never call the connection; what the sibling
// components and the core's shared routines do is theirs.
#include "core/SharedConnection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace requests {

// Held while a form opens: its look-ups share one read of the database
// rather than each locking and unlocking the files.
using OpeningReads = core::ReadsTogether;

// ---- items

// What the request forms show and price by, per item: the fixed charge (the
// first location row's), the MDRP flag and price, whether it is a Medicare
// item, its antibiotic class.
struct ItemFacts {
    double fixedCharge = 0;
    bool mdrp = false;
    double mdrpPrice = 0;
    bool medicare = false;
    QString antibioticClass;
};
// The facts of many items in one statement, keyed by the code trimmed and
// upper-cased (itemFactsKey); an unknown code gets the facts of no item.
QHash<QString, ItemFacts> itemFacts(const QStringList& codes);
QString itemFactsKey(const QString& code);

// ---- posting

// A ward request as the queue holds it now.
struct QueuedRequest {
    QString requestNumber;
    QString itemId;
    QString status;       // "" pending, "P" posted, "X" cancelled
    QString chargeSlip;
    QString processedBy;
    bool pending() const { return status.trimmed().isEmpty(); }
};
// The patient's requests of these numbers, in the queue's order.
QList<QueuedRequest> queuedRequests(const QString& patientId, const QStringList& requestNumbers);
// The patient's requests of an item in every state, whatever their station
// or department: what a cancel of the item can reach.
QList<QueuedRequest> requestsOfItem(const QString& patientId, const QString& itemId);

// ---- prescriptions

// The doctor's stored signature picture; empty when there is none.
QByteArray doctorSignature(const QString& doctorCode);

struct PrescriptionRow {
    QString itemName, itemDesc, dosage, quantity, patientName, doctor, prc, ptr, tin, s2, isDocSign, remarks;
};
// The prescription lines of the patient and doctor for the request kind.
QList<PrescriptionRow> prescriptionRows(const QString& patientId, const QString& doctorCode, const QString& kind);
// The doctors whose prescriptions of the request kind the patient has, in
// code order.
QStringList prescriptionDoctors(const QString& patientId, const QString& kind);

} // namespace requests
