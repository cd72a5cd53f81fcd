#pragma once
// The program's own version: shown in the main window's caption, and
// recorded in the embedded database's files by the upgrade that brings them
// to this version's form.
#include <QString>

namespace vb {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;

    // One number that orders versions, as a file's header keeps it: 1.2.3 is 1002003.
    constexpr int code() const { return major * 1000000 + minor * 1000 + revision; }
    static constexpr ProgramVersion fromCode(int code)
    {
        return {code / 1000000, code / 1000 % 1000, code % 1000};
    }
    // "1.0.0": major, minor and revision joined by points.
    QString text() const { return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision); }
};

inline constexpr ProgramVersion kProgramVersion{1, 0, 0};

} // namespace vb
