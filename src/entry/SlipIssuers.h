#pragma once
// Who issued what a slip's paper prints. A slip number may carry lines of
// more than one sitting (a take-home order dispensed twice goes under the
// number kept on its rows, and the second sitting may be another
// pharmacist's), while its paper prints the lines of its print job only: the
// sitting just posted, or every line where the slip's rows are written again
// from its posted lines. Each printed row is the slip's line of the same item,
// quantity and amount, the latest such line first (a sitting's paper is
// printed once its lines are the slip's latest); its poster issued it.
#include "platform/vb/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace entry {

// A row the paper prints.
struct PrintedRow {
    QString itemId;
    double quantity = 0;
    vb::Money amount;
};

// A line posted under the slip, with who posted it.
struct SlipLine {
    QString itemId;
    double quantity = 0;
    vb::Money amount;
    QString userId;
};

// The poster of each printed row's line, in the rows' order; a row no line
// of the slip matches names nobody. `latestFirst`: the slip's lines, the
// latest posted first.
QStringList issuersOfPrintedRows(const QList<PrintedRow>& printed, const QList<SlipLine>& latestFirst);

} // namespace entry
