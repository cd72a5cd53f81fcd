#pragma once
// Posting the unit-dose list: every line to issue goes to the stock card
// under one charge slip, and every discontinued line closes its order in the
// pharmacy, all in one transaction (the slip passes of entry/SlipPosting.h
// with a single slip). An order closed in the pharmacy since the list was read
// (by the ward or another workstation), an order whose ward copy is closed (a
// Discontinue never saved, or the ward's own), or a dose issued since the
// list was read that it did not mark "--Issued--", rolls the whole save back
// and is named; a line whose
// item is no longer found is left unposted and named. A line the list marked
// issued is posted as the pharmacist left it, with "--Issued--" as its
// remarks: not by-passing it is the choice to issue it again.
#include "entry/ChargedAccount.h"
#include "entry/LineNotes.h"
#include "hospital/components/StockCardLine.h"
#include "unitdose/UnitDoseRules.h"

#include <QList>
#include <QString>
#include <functional>

namespace unitdose {

// What one save posts with, captured when it starts.
struct UnitDosePosting {
    QString hospitalNumber;
    QString admission;
    QString room;
    QString userId;       // the pharmacist posting, who also closes the orders
    QString locationId;   // where the doses come from
    QString hostId;       // the workstation, which keys the print rows
    int shift = 0;
    entry::ChargedAccount account; // the bill must still be open
};

// A line whose order was closed since the list was read, and by whom.
using OrderGone = entry::LineNote;

struct UnitDoseOutcome {
    QString slip;                 // the slip the lines went on; "" when none was posted
    int ordersClosed = 0;         // discontinued orders closed in the pharmacy
    QList<int> notFound;          // 1-based lines whose item is no longer found
    QList<OrderGone> gone;        // set when the save was rolled back for them
    QList<OrderGone> closedOnWard; // open in the pharmacy, discontinued on the ward: rolled back too
    QList<entry::LineNote> issuedMeanwhile; // set when the save was rolled back for them
    // Some of those lines held another item than their order's (typed over
    // it, or its substitute): the list read anew shows the order's own.
    bool issuedMeanwhileInPlaceOfOrders = false;
    QString refusal;              // billing refused the charge: nothing was written
    bool anythingSaved() const { return !slip.isEmpty() || ordersClosed > 0; }
};

// The account a unit-dose list charges: the admission's bill must still be
// open, and the patient, whose list the main window opened only when not for
// cash basis only, without the ward's discharge notice and not cleared for
// discharge, still none of these.
entry::ChargedAccount chargedAdmission(const QString& admission);

// Posts the lines; a line is marked posted once its slip committed, so a save
// retried after an error never posts it twice. A database error leaves
// through the caller with nothing written.
UnitDoseOutcome postUnitDoseLines(UnitDoseLines& lines, const UnitDosePosting& posting);

// The stock-card line of a unit dose posted on `slip` at `when`.
hospital::StockCardLine stockCardLine(const UnitDoseLine& line, const UnitDosePosting& posting, const QString& slip,
                                      double amount, const QString& when);

} // namespace unitdose
