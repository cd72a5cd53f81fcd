#pragma once
// The text a list cell shows for a value read from the database: dates in
// the program's fixed date form (the date alone at midnight), numbers as the
// runtime writes them, NULL as nothing.
#include <QString>
#include <QVariant>

namespace core {

QString CellText(const QVariant& value);

} // namespace core
