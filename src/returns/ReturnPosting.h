#pragma once
// Posting a credit memo or an adjustment slip: every line that can be saved
// goes to the stock card through the drug component under one document
// number, with its follow-up writes (the late-charge permission used up, the
// verifier, the remarks), all in one transaction of the shared connection:
// the number is taken and its counter advanced in the same step, and the
// document is written whole or not at all.
//
// Inside that transaction each line is checked again against what its slip
// line still holds, in quantity and in amount: when another workstation took
// part of it back since the pick, nothing is written and the lines are named
// with what is left of them. The account is asked again first, as the
// patient's look-up asked it. A line whose item the drug component no longer
// finds at the location is left out and named; the others are posted.
#include "returns/ReturnLine.h"

#include "entry/ChargedAccount.h"
#include "hospital/components/StockCardLine.h"
#include "platform/vb/Money.h"

#include <QList>
#include <QString>

namespace returns {

// What one save posts with, captured when it starts.
struct ReturnPostingRequest {
    ReturnDocument document = ReturnDocument::CreditMemo;
    bool inPatient = true;
    QString hospitalNumber;
    QString patientId;        // admission or out-patient number
    QString roomNumber;       // the admission's room (in-patients)
    QString doctorCode;       // the requesting doctor, trimmed
    QString verifierId;       // the supervisor who signed in for this patient or save; "" for none
    QString remarks;          // the reason, as typed
    QString userId;           // the user posting
    QString locationId;       // where the items go back to
    QString hostId;           // the workstation, which keys the print rows
    int shift = 0;
    double receivedBy = 0;    // the receiving dispenser's code as a number
    bool clearPrintRows = false; // Print/Save: the document's print rows cleared first
    entry::ChargedAccount account; // as the patient's look-up found it, asked again inside
};

// A line that asks more than its slip line still holds, or whose credit is
// no longer what that leaves it.
struct Overdrawn {
    int line = 0;             // 1-based
    QString itemId;
    QString chargeSlip;
    double held = 0;          // what the slip holds now
    vb::Money amountLeft;     // what is left of its charge now
    bool quantityAbove = true; // the quantity is above what is held (else only its credit changed)
};

struct ReturnPostingOutcome {
    QString documentNumber;   // the number used; "" when nothing was posted
    QList<int> posted;        // 1-based lines posted
    QList<int> notFound;      // 1-based lines left out: item not found at the location
    QList<Overdrawn> overdrawn; // set when the document was refused (nothing written)
    QString refusal;          // the account refused the document (nothing written): why
};

// Posts the lines that pass canSaveLine. A database error rolls the document
// back and leaves through the caller.
ReturnPostingOutcome postReturnDocument(const ReturnLines& lines, const ReturnPostingRequest& request);

// The stock-card line of a return line posted under documentNumber at `when`.
hospital::StockCardLine returnStockCardLine(const ReturnLine& line, const ReturnPostingRequest& request,
                                            const QString& documentNumber, const QString& when);

// "Line 2: PAR500 of charge slip 0000001 (4 left to return)." for each line;
// a line whose credit alone changed: "... (1 left to return, 2.92 left of its
// charge)."
QString describeOverdrawn(const QList<Overdrawn>& lines);

// The overdrawn lines take what their slips hold now (what is left to take
// back, and of the charge) and are credited again from it.
void takeWhatIsLeft(ReturnLines& lines, const QList<Overdrawn>& overdrawn);

} // namespace returns
