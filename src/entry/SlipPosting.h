#pragma once
// The posting passes every dispensing form runs: each pass fills one slip.
// The first line a pass posts takes the slip's number, the following lines go
// on the same slip up to its line limit, the rest wait for the next pass. A
// save is one transaction of the connection whatever number of slips its
// lines fill (the numbers, their lines, their follow-up writes, withdrawn
// requests): it writes every slip or none. Lines count as posted only once
// the save committed, so a save retried after an error never posts a line
// twice. The passes end when nothing is left to post or a pass posts nothing
// (lines that could not be posted are handed back).
//
// A slip's paper shows what the pass that printed it posted: a pass clears its
// print job's rows of its slip as it takes the slip, so a slip that already
// holds the lines of an earlier sitting (a take-home slip dispensed in two
// sittings) prints this sitting's lines and total, not the slip's.
//
// A form configures the passes with its steps; what a line is and how it is
// written are the form's.
#include "core/EnteredFigures.h"
#include "entry/ChargedAccount.h"
#include "platform/db/SaveTransaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace entry {

// What every pass does with a line.
enum class SlipLineRole {
    Skip,     // nothing (delayed, not ready, no item)
    Withdraw, // withdraw its request (cancelled); in every pass
    Post,     // post it unless it is posted already
};

// The key of the charge print rows a pass's lines write (the drug component
// writes one row a posted in-patient line, under the workstation, the
// patient and the slip).
struct ChargePrintKey {
    QString userId;    // empty: the lines write no print rows in the pass
    QString patientId;
};

struct SlipPostingSteps {
    int lineCount = 0;
    // The document the passes write (the account charged, mostly): the save
    // takes its lock first (db::SaveTransaction), before it asks anything
    // again, so another workstation's save of it waits or is refused.
    db::DocumentKey document;
    // Documents the lines' own writes lock besides (the patient's account of
    // an employee's purchase, whose stock-card lines lock it): the save
    // locks them with its document, so that no line asks for them again.
    QList<db::DocumentKey> alsoLocked;
    // The account the lines are charged to: the save asks its billing
    // checks again before it writes anything, and a refusal ends it with
    // nothing written (SlipPostingResult::refusal).
    ChargedAccount account;
    // What else the save depends on that another workstation may change
    // (an account's credit left, say), asked after the account: a refusal
    // ends the save as the account's does. None: nothing.
    std::function<std::optional<QString>()> recheck;
    int maxLinesPerSlip = 20;                             // below 1: 20
    int firstSlipMaxLines = 0;                            // the first slip's limit; below 1: maxLinesPerSlip
    std::function<SlipLineRole(int line)> role;
    std::function<bool(int line)> isPosted;
    std::function<void(int line)> withdraw;              // inside the save, once
    // What a line to post takes to the save: every such line's figures are
    // checked (core::checkSavedLine) before the first pass writes anything;
    // none: not checked.
    std::function<core::SavedLine(int line)> figures;
    // Readies a line to post (finds its item); false: it cannot be posted
    // now, and still takes a place on the slip.
    std::function<bool(int line)> prepare;
    // Readies, inside each pass and before its first line, every line left to
    // post (reads their items in one go, so that a save's reads do not grow
    // with its lines); `prepare` then takes each line's from what it read.
    // None: each line readies itself.
    std::function<void(const QList<int>& lines)> preparePass;
    std::function<QString()> takeSlip;                    // inside the pass, at its first posted line
    // Cleared of the slip's rows as the pass takes its slip, before its first
    // line writes one.
    ChargePrintKey printRows;
    std::function<void(int line, const QString& slip)> post; // inside the pass
    // After the save committed, for each slip in posting order: the slip and
    // the lines it posted.
    std::function<void(const QString& slip, const QList<int>& lines)> committed;
};

struct SlipPostingResult {
    QStringList slips;     // in posting order
    QList<int> notPosted;  // lines the last pass could not post
    QString refusal;       // the account's billing (or the recheck) refused the save: its message
};

// Runs the passes on the connection, in one save. A save whose document
// another workstation is saving raises db::DocumentBusy with nothing written.
// A line whose figures no column holds stops the save before anything is
// written (vb::AppError core::kFiguresRefused). An error on any slip rolls
// the whole save back and leaves through the caller: no slip is written and
// no line counts as posted.
SlipPostingResult postInSlips(db::Connection& connection, const SlipPostingSteps& steps);

} // namespace entry
