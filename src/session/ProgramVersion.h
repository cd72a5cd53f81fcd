#pragma once
// The program's own version, shown in the main window's caption.
#include "platform/vb/ProgramVersion.h"

#include <QString>

namespace session {

// "1.0.0": major, minor and revision joined by points.
inline QString programVersion()
{
    return vb::kProgramVersion.text();
}

} // namespace session
