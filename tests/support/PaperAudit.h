#pragma once
// Every report a test lays out (slips, receipts, advices, memos, lists,
// reports) is read back as its paper prints it, as a cashier reads it:
// - a line that prints a quantity, a unit price and an amount multiplies out
//   as printed: quantity x price to the cent is the amount, or the amount
//   and the discount printed beside it;
// - a total that sums a printed column ({sum:Amount}) is the sum of that
//   column's printed figures, over its group or the whole paper;
// - a paper's one total handed in by the program ({?TOTALDUE}) is what its
//   printed lines charge.
// What each column is comes from the template itself (its fields: Quantity,
// Issued, Received, ...Price, Amount, Discount), never from a list of papers,
// so a new template is read the day it is written; one without such lines
// or totals has nothing to check. Whether the totals are the stored sums is
// the ledger's reading (support/LedgerPrintedTotals.h).
//
// TestMain installs it for every test program: each fault fails the test
// that laid the paper out, naming the paper, the line and both figures.
#include "platform/report/Document.h"

#include <QStringList>

namespace testsupport {

// Each fault of the paper as printed, one line each.
QStringList paperFaults(const report::Template& definition, const report::Document& paper);

// From now on every report laid out is audited.
void auditEveryPaper();

// A paper filled with made-up figures (the widest values its columns hold,
// to measure their fit) is no paper of the program: while one of these is in
// scope nothing laid out is audited.
class PapersNotAudited {
public:
    PapersNotAudited();
    ~PapersNotAudited();
    PapersNotAudited(const PapersNotAudited&) = delete;
    PapersNotAudited& operator=(const PapersNotAudited&) = delete;

private:
    report::LayoutWatcher previous_;
};

} // namespace testsupport
