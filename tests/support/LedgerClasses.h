#pragma once
// The ledger check's reading of the words around an assessment's money: the
// class (the discount name) and the rate stored with each line the program
// wrote are those whose figures it stored, and the slip prints the class the
// lines were stored under.
//
// - Where the form's rule takes the line's discount as a rate of an amount,
//   the stored rate of the amount the discount came off is the stored
//   discount, to the cent: the class-and-percent panel's class or percent;
//   on the option panel Cash, Senior Citizen, Employee, the GSIS options and
//   Others (whose rate is its type's). The amount is the stored amount and
//   discount together (the amount before the discount at site OBRIX); the
//   senior's share and what is left of the amount without VAT are rounded
//   each from its own figure, so there it may lie a cent either way. Site
//   KVT's own engine takes the cash rate off the line's amount without the
//   item's mark-up and adds the VAT on what is left. A line the rule gives
//   no discount (a fixed price, a supply, an MDRP item, an item without the
//   senior's discount under the VAT exemption) may store none at its rate.
//   The card's and the manufacturer's discounts, and the mark-up groups',
//   are not a rate of the line and are not read so.
// - On the class-and-percent panel a class coded CF takes the VAT off the
//   amount before its percent, and no other class does: a line whose
//   figures are the other kind of class's, read from the item's own prices,
//   names a class that is not its figures'.
// - No line stores a discount under no class and no rate.
// - A previewed line of the class-and-percent panel prints the rate of its
//   figures.
// - A printed assessment slip prints the senior's mark "CF" only over lines
//   stored under a class coded CF, names a discount over discounted lines,
//   and on the class-and-percent panel names the class its lines are
//   stored under.
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace testsupport {

// Each line, previewed line and printed slip (from the printed documents'
// index firstPrinted on) of this session whose class or rate is not that of
// its figures, one line naming the row and its figures.
QStringList classesNotOfTheirFigures(db::SqliteConnection& session, qsizetype firstPrinted);

// The same reading of a slip's paper as shown (a preview's) over the lines
// stored in this session under refNum.
QStringList slipClassesNotOfItsLines(db::SqliteConnection& session, const QString& slipText, const QString& refNum);

} // namespace testsupport
