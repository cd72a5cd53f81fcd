#pragma once
// The program's own version: shown in the main window's caption, and
// compared with the oldest version a hospital lets write it.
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

inline constexpr ProgramVersion kProgramVersion{1, 1, 0};

// The oldest version allowed to write a hospital this version has written:
// raised by a version whose saves check what the versions before it let
// through (1.1.0: a package request's bill asked again at its save, the
// money of a procedure's figures held to its column's range). A hospital
// records it (hospital/components/ServerVersion.h on the server, each
// file's header in the embedded database, platform/db/FolderVersion.h), and
// an older version refuses to work on it.
inline constexpr ProgramVersion kOldestWriter{1, 1, 0};

} // namespace vb
