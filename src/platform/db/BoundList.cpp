#include "platform/db/BoundList.h"

namespace db {

QList<BoundPart> boundParts(const QStringList& values)
{
    QList<BoundPart> parts;
    for (qsizetype from = 0; from < values.size(); from += kValuesPerStatement) {
        BoundPart part;
        QStringList marks;
        for (const QString& value : values.mid(from, kValuesPerStatement)) {
            marks << QStringLiteral("?");
            part.values << value;
        }
        part.marks = marks.join(QStringLiteral(", "));
        parts.append(part);
    }
    return parts;
}

} // namespace db
