#pragma once
// Posting the lines of a manual posting grid: the slip passes of
// entry/SlipPosting.h configured for ManualLine records. Every complete line
// not yet posted goes to the stock card through the drug component, on slips
// of at most maxLinesPerSlip lines, the whole save one transaction with the
// lines' follow-up writes (verifier, the direct-transaction flag at site
// DALVO, the over-stock choice log). A line counts as posted once the save
// committed.
// The form says how a line becomes a stock-card line.
#include "entry/OutpatientLookup.h"
#include "hospital/components/Patient.h"
#include "hospital/components/DocumentKeys.h"
#include "hospital/components/StockCardLine.h"
#include "hospital/components/clsDrug.h"
#include "posting/ManualLine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace posting {

struct ManualPostingRequest {
    QString searchPatientId;  // the id items are searched for (switch SwitchSearchDrugByAdmission)
    bool searchAtLocation = true; // otherwise at the current location, or by code alone
    QString verifierId;       // the supervisor who signed in for this save; "" for none
    QString userId;
    int maxLinesPerSlip = 20;
    // The stock-card line of a posted line: its slip, amount and server time.
    std::function<hospital::StockCardLine(const ManualLine& line, const QString& slip, vb::Money amount,
                                          const QString& when)>
        stockCardLine;
    // The amount of a line whose amount is 0 or less, from its item found now.
    std::function<vb::Money(const ManualLine& line, const hospital::DrugItem& item)> fallbackAmount;
    // A form's own record of a posted line, written in the line's pass after
    // its stock-card line (amount as posted); none: nothing more.
    std::function<void(const ManualLine& line, const QString& slip, vb::Money amount)> recordLine;
    // Site DALVO clears the direct-transaction flag of each posted line.
    bool clearDirectTransactionAtDalvo = true;
    // The account charged, as the form's look-up accepted it: the save
    // asks its billing checks again.
    entry::ChargedAccount account;
    // What else the form's checks read before the save that the save asks
    // again (entry::SlipPostingSteps::recheck); none: nothing.
    std::function<std::optional<QString>()> recheck;
    // The document the save locks: by default the account charged (the
    // patient searched for when none is); an employee's purchase, the
    // account whose credit it spends.
    std::optional<db::DocumentKey> document;
    // Locked by the save besides (entry::SlipPostingSteps::alsoLocked).
    QList<db::DocumentKey> alsoLocked;
};

struct ManualPostingOutcome {
    QStringList slips;       // committed, in order
    QList<int> notPosted;    // 1-based lines with an item that are still not posted
    QString refusal;         // billing (or the recheck) refused the charge: its message
};

// Runs the passes; `committed` hears each slip once the save committed (show
// it, print it). A database error rolls the whole save back and leaves
// through the caller: no slip is written and no line marked.
ManualPostingOutcome postManualLines(ManualLines& lines, const ManualPostingRequest& request,
                                     const std::function<void(const QString& slip)>& committed);

// The stock-card line of a posted line, one rule for both patient kinds: the
// item, slip, quantity, amount, dosage, user, location, shift and workstation
// of the line, and the patient's slots as its kind fills them. The form adds
// what it passes beyond these (the doctor, remarks, line discount, account).
//
// The patient id an out-patient's lines are posted under: "NEWOPD" for a
// master record (the posting gives it a visit), else the visit's number.
QString postedOutpatientId(const entry::AcceptedOutpatient& patient);

// An out-patient: a master record posts as "NEWOPD", room "OPD", line kind
// "O", the patient's and the line's texts trimmed.
hospital::StockCardLine outpatientStockCardLine(const ManualLine& line, const entry::AcceptedOutpatient& patient,
                                                const QString& slip, vb::Money amount, const QString& when);
// An admission: its hospital number, admission number and room as looked up,
// no line kind, the line's texts as entered.
hospital::StockCardLine inpatientStockCardLine(const ManualLine& line, const hospital::PatientInfo& patient,
                                               const QString& slip, vb::Money amount, const QString& when);

// "Line 3 was not posted: ..." for each line a save left.
QString describeUnpostedLines(const ManualLines& lines, const QList<int>& unposted);

} // namespace posting
