#include "entry/LineNotes.h"

#include <QStringList>

namespace entry {

QString describeLineNotes(const QList<LineNote>& notes)
{
    QStringList text;
    for (const LineNote& n : notes)
        text << QStringLiteral("Line %1: %2").arg(n.line).arg(n.what);
    return text.join(QStringLiteral("\r\n"));
}

} // namespace entry
