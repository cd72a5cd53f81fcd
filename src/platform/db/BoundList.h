#pragma once
// A list of values a statement takes as "in (?, ?, ...)", every value bound:
// cut in parts of what a server binds in one statement.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

struct BoundPart {
    QString marks;       // "?, ?, ?", one mark a value
    QVariantList values; // the part's values, in the marks' order
};

// At most this many values a statement.
inline constexpr qsizetype kValuesPerStatement = 500;

// The values in parts of at most kValuesPerStatement (none for no values).
QList<BoundPart> boundParts(const QStringList& values);

} // namespace db
