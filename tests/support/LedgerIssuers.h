#pragma once
// The ledger check's reading of the record around the figures on the papers
// the program printed (support/LedgerPrintedTotals.h keeps them), against
// the lines they print:
// - a slip's "Issued by" names who issued the lines it prints, as those
//   stored lines record it: the one who posted each, or the supervisor who
//   verified it (whom a reprint's dispenser names), by code or by name, and
//   no one else; a slip number may hold the lines of two sittings, of two
//   pharmacists, and a sitting's paper prints its own (a printed line is a
//   stored line of its quantity and amount); a slip never prints the line
//   empty, nor names a ward's nurse who requested it;
// - each line a charge slip prints is one of the slip's stored lines for the
//   patient, its quantity the one that line issued;
// - a credit memo's or adjustment slip's "Qty Issued" is what the charge slip
//   still held of the item when the document took its units back (its issue
//   less the returns and adjustments drawn from it before), the figure the
//   return form showed and the program stored;
// - a paper that lists the stock card's lines prints a replacement's line
//   giving a receipt's units back as units back on the shelf: never of kind
//   "Issued", never a quantity above zero under an issued or quantity column.
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace testsupport {

// The first words of a finding of a slip's "Issued by".
inline constexpr char kIssuerOffItsLines[] = "a printed slip's issuer is not who posted its printed lines";

// Each such fault of the papers printed from index `first` on, one line each.
QStringList printedRecordsOffTheirLines(db::SqliteConnection& c, qsizetype first);

} // namespace testsupport
