#pragma once
// A widget as a finding names it: its object name, or its class where it
// has none.
#include <QString>
#include <QWidget>

namespace testsupport {

inline QString widgetName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace testsupport
