#pragma once
// Every report a test lays out (slips, receipts, advices, memos, lists,
// reports) is read back as its paper prints it, as a cashier reads it:
// - a line that prints a quantity, a unit price and an amount multiplies out
//   as printed: quantity x price to the cent, and the VAT printed beside it
//   (a column of field Vat) added, is the amount, or the amount and the
//   discount printed beside it;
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
//
// Each line that prints a quantity, a unit price and an amount is kept as
// printed, so that the books read it against the stored line it prints
// (support/LedgerPrintedPrices.h): a paper prints the price the line was
// charged at, as stored, not only a price that multiplies out.
#include "platform/report/Document.h"

#include "platform/vb/Money.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace testsupport {

// A priced line of a paper as printed.
struct PrintedPriceLine {
    QString paper;    // the template's base name
    int line = 0;     // 1 for the paper's first detail line
    QString name;     // its words
    double quantity = 0;
    QString price;    // as printed
    vb::Money unitPrice;
    std::optional<vb::Money> discount; // when the paper prints one beside it
    vb::Money amount;
};

// The priced lines of every paper laid out so far, in order.
const QList<PrintedPriceLine>& printedPriceLines();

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
