#pragma once
// Saving a cash sale: the drug lines on drug slips (the first takes at most 6
// lines, every further one 7), then the other lines on slips of their own, in
// one transaction with the receipt's print rows: the sale is written whole or
// not at all. Every slip takes its cash slip number and invoice in one step
// (no two workstations get one number). A transcription line that another
// workstation sold meanwhile rolls the whole sale back and is named; so does
// a transcription patient's bill that billing closed meanwhile (the main
// window opens the sale only while it is open).
#include "cashsales/CashSaleLine.h"
#include "core/CashStockCard.h"
#include "entry/ChargedAccount.h"
#include "entry/LineNotes.h"

#include <QList>
#include <QStringList>

namespace cashsales {

// What every line of one sale carries, captured when the save starts.
struct CashSaleHeader {
    QString customerName; // the patient's name as shown
    QString doctor;
    QString discountLabel; // the total discount as shown ("" when none)
    QString userId;
    QString locationId;   // where the non-drug items come from
    QString hostId;       // keys the receipt's print rows
    QString saleDate;     // "MM/dd/yyyy"
    QString cashReportDate;
    int shift = 0;
    // A transcription's admission, whose bill must still be open; none for a
    // sale without one.
    entry::ChargedAccount account;
};

struct CashSaleOutcome {
    QStringList slips;            // the cash slips written, in order
    QList<entry::LineNote> gone;  // set when the sale was rolled back for them
    QString refusal;              // billing refused the sale: nothing was written
    bool saved() const { return !slips.isEmpty(); }
};

// Writes the lines that can be saved. A database error leaves through the
// caller with nothing written and no line marked.
CashSaleOutcome postCashSale(CashSaleLines& lines, const CashSaleHeader& header);

// The stock-card line of a sold line.
core::CashStockCardLine stockCardLine(const CashSaleLine& line, const CashSaleHeader& header, const QString& slip,
                                      const QString& invoice);

} // namespace cashsales
