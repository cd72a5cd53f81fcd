#pragma once
// Two invariants of the words the books keep around what a step stored and
// printed, read after every step from the ledger's reading of the session:
// - a printed slip's "Issued by" names who posted the lines it prints, and
//   no one else (support/LedgerIssuers.h: a slip number kept over two
//   sittings prints each sitting's own pharmacist);
// - every stored rate is the rate of its figures: that rate of the amount
//   its discount came off is its discount, to the cent, 0 only beside no
//   discount (support/LedgerClasses.h).
// Each is a rule of its own, so that a walk that breaks one names it.
#include <QSet>
#include <QString>
#include <QStringList>

namespace explorer {

namespace rule {
inline constexpr char kIssuer[] = "a paper names another issuer";
inline constexpr char kRate[] = "a rate not its figures'";
} // namespace rule

// The first finding of the books that breaks one of the two, under its rule,
// of those not already known; "" when none does.
QString recordWordsFault(const QStringList& booksFindings, const QSet<QString>& known);

} // namespace explorer
