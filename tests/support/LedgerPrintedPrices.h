#pragma once
// The books' reading of the priced lines the papers printed (kept by the
// paper audit, support/PaperAudit.h): a line that prints a quantity, a unit
// price and an amount prints the price its stored line was charged at, as
// the line records it (its UnitPrice, before the discount beside its
// amount), never another price that happens to multiply out (20.48 over 7
// is 2.9257, where the line was charged 2.925 a unit). A printed line is the
// stored line written in the session with its quantity and amount (and the
// discount it prints); where several are, it prints the price of one of
// them, and where none is, the books cannot say which line it prints.
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace testsupport {

// Each printed line from index `first` of the papers' priced lines whose
// price is not its stored line's, one finding each.
QStringList printedPricesOffTheirLines(db::SqliteConnection& c, qsizetype first);

} // namespace testsupport
