#pragma once
// What the demo's documents share: their numbers, taken from the counters the
// program itself takes them from (so the program carries on after the demo),
// and the check that a row copied from the demo's other tables was written.
#include "hospital/db/SqlRunner.h"

#include <QString>

namespace hospital {

// The next number of a counter of Inventory..tbPharmaCounter, written as the
// drug component writes it (prefix, the number zero-padded to its digits,
// suffix); the counter moves on in the same statement. Raises vb::AppError
// when the counter has no row.
QString takeCounterNumber(const SqlRunner& sql, const char* counter);

// The next cash-assessment reference, "PH" and eight digits, from
// Billing..tbAssessmentNum, which moves on in the same statement.
QString takeAssessmentRef(const SqlRunner& sql);

// One charged line of a slip, as the drug component writes it to the stock
// card: priced from the item master for the patient's kind (admissions pay
// the in-patient price; out-patient lines carry "O", the room "OPD", no target
// location and "0" as the requested item).
struct DemoChargeLine {
    QString slip;
    QString patient;
    QString item;
    double quantity = 0;
    QString when; // stored date-time text
    int shift = 1;
    QString user;
    QString location;
    QString dosage;
    QString host;
    bool unitDose = false;
    QString remarks;
    QString requestNumber; // "" for none
};
void writeChargeLine(const SqlRunner& sql, const DemoChargeLine& line);

// A credit memo's (kind 2) or adjustment slip's (kind 3) line for part of a
// charged line of a slip: that line's patient, location and unit price.
// Credit memos carry the return codes "PC" and "C"; an adjustment slip keeps
// the pharmacy's own code.
struct DemoReturnLine {
    int kind = 2;
    QString document;
    QString slip;
    QString item;
    double quantity = 0;
    QString when;
    int shift = 1;
    QString user;
    QString remarks;
    QString host;
};
void writeReturnLine(const SqlRunner& sql, const DemoReturnLine& line);

// An INSERT ... RETURNING that wrote nothing found no row to copy from: the
// demo's tables disagree, and vb::AppError names the document.
void mustHaveWritten(const db::Recordset& rs, const QString& document);

} // namespace hospital
