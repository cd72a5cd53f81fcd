#pragma once
// The one posting routine of the return forms: a return's lines go to the
// stock card through the drug component under one document number, all in
// one transaction of the shared connection. The number is taken (and its
// counter advanced) only when the first line is written, and the document is
// written whole or not at all.
//
// Inside the transaction the account is asked again first, as its look-up
// asked it (billing may have closed it, or another return used up its late
// charges, meanwhile): a refusal writes nothing. Then every line is checked
// again against what its slip line still holds: its quantity within what is left to take back, and its
// amount the credit of that quantity out of what is left of the charge
// (ReturnCredit.h). A line the caller refuses, or one that fails the check,
// rolls the whole document back. Each caller configures which lines count,
// how they are refused, what becomes of a line its slip holds nothing more
// of, the number, the stock-card line and the follow-up writes.
#include "returns/ReturnLine.h"

#include "entry/ChargedAccount.h"
#include "hospital/components/StockCardLine.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "platform/vb/Money.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace returns {

// What the posting does with a line before its slip is checked.
enum class LineStep {
    Skip,     // nothing to post (the step may have written what it needs)
    NotFound, // left out and named; the others are posted
    Refused,  // the caller named the refusal: nothing of the document is written
    Post,     // checked against its slip, then written
};

// A line's item, quantity and credit, as its slip line is checked against it.
struct ReturnedItem {
    QString chargeSlip;
    QString itemId;
    double quantity = 0;
    double unitAmount = 0; // charged a unit on the slip
    vb::Money amount;      // the credit the line shows
};

struct ReturnDocumentSteps {
    int lineCount = 0;
    QString patientId;           // whose slips the lines come from
    QString hostId;              // keys the print rows
    bool clearPrintRows = false; // Print/Save: the document's print rows cleared first
    QString remarks;             // the reason, as typed; recorded under the number
    // The account the lines are credited to, asked again as its look-up asked
    // it; then whatever else the caller's opening checked of it (none: nothing).
    entry::ChargedAccount account;
    std::function<std::optional<QString>()> recheck;

    std::function<LineStep(int index)> screen;
    std::function<ReturnedItem(int index)> returned;
    // The line asks more than its slip line holds now (`left`), or credits
    // other than that leaves it: the caller names the refusal.
    std::function<void(int index, const hospital::SlipLineLeft& left)> overdrawn;
    // The slip line holds nothing more: the caller settles the line itself
    // (true) and it is not posted; without this, or on false, it is overdrawn.
    std::function<bool(int index)> nothingLeft;
    // The document's number, taken inside the transaction.
    std::function<QString()> takeNumber;
    std::function<hospital::StockCardLine(int index, const QString& number, const QString& when)> stockCardLine;
    // The line's follow-up writes; false when the caller refused the line.
    std::function<bool(int index, const QString& number, bool firstLine)> afterWrite;
    // Last writes before the commit (optional).
    std::function<void()> beforeCommit;
};

struct ReturnDocumentResult {
    QString number;        // the number used; "" when nothing was posted
    QList<int> posted;     // 1-based lines posted
    QList<int> notFound;   // 1-based lines left out
    bool refused = false;  // nothing was written
    QString refusal;       // the account refused the document: its message
};

// A database error rolls the document back and leaves through the caller.
ReturnDocumentResult postReturnLines(const ReturnDocumentSteps& steps);

// What the document puts on each of its stock-card lines: a credit memo its
// revenue, summary and memo codes ("PC", "PC", "C") and kind 2, an
// adjustment slip kind 3; either its number.
void markDocument(hospital::StockCardLine& s, ReturnDocument document, const QString& number);

} // namespace returns
