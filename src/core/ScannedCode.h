#pragma once
// What the code cell of an entry grid is given, from the keys or from a
// scanner (its keys and Enter in one burst): an item's code as typed, or the
// barcode printed on the item, which stands for that item's code. Every entry
// grid reads what it is given here before it looks the item up or opens the
// drug picker, so that one scan means one item on every form.
#include <QString>

namespace core {

// The trimmed text, or the code of the item whose barcode it is.
QString itemCodeOfScan(const QString& typed);

} // namespace core
