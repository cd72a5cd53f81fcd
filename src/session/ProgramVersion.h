#pragma once
// The program's own version, shown in the main window's caption.
#include <QString>

namespace session {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

// "1.0.0": major, minor and revision joined by points.
inline QString programVersion()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

} // namespace session
