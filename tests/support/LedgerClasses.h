#pragma once
// The ledger check's reading of the words around an assessment's money: the
// class (the discount name) and the rate stored with each line the program
// wrote are those whose figures it stored, and the slip prints the class the
// lines were stored under.
//
// - Every row's stored rate is the rate its discount was worked at: that
//   rate of the amount the discount came off is the stored discount, to the
//   cent, and a rate of 0 stands beside no discount only. The amount is the
//   stored amount and discount together, or the price times the quantity (a
//   line whose VAT was added on what was left, after the manufacturer's
//   discount; the amount before the discount at site OBRIX); the senior's
//   share and what is left of the amount without VAT are rounded each from
//   its own figure, so there it may lie a cent either way. Site KVT's own
//   engine takes its options' rates off the line's amount without the item's
//   mark-up and adds the VAT on what is left. Whatever the discount (an
//   option's, a class's, the manufacturer's, a card line's, one that is no
//   one percent, a mark-up group's or insurer's price, and stored at the
//   percent it comes to), the row is read: a card's own percent is its
//   value, never its rate.
// - On the class-and-percent panel a class coded CF takes the VAT off the
//   amount before its percent, and no other class does: a line whose
//   figures are the other kind of class's, read from the item's own prices,
//   names a class that is not its figures'.
// - No line stores a discount under no class and no rate.
// - A previewed line prints the rate of its figures.
// - A printed assessment slip prints the senior's mark "CF" only over lines
//   stored under a class coded CF, names a discount over discounted lines,
//   and on the class-and-percent panel names the class its lines are
//   stored under.
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace testsupport {

// The first words of a finding of a row whose rate is not its figures'.
inline constexpr char kRateOffItsFigures[] = "a stored rate is not the rate of its figures";

// Each line, previewed line and printed slip (from the printed documents'
// index firstPrinted on) of this session whose class or rate is not that of
// its figures, one line naming the row and its figures.
QStringList classesNotOfTheirFigures(db::SqliteConnection& session, qsizetype firstPrinted);

// The same reading of a slip's paper as shown (a preview's) over the lines
// stored in this session under refNum.
QStringList slipClassesNotOfItsLines(db::SqliteConnection& session, const QString& slipText, const QString& refNum);

} // namespace testsupport
