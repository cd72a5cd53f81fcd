#pragma once
// Which version of Tolbrane brought an embedded database folder to its form.
// The upgrade that seals a file records its version in the file's header
// (SQLite's user version, bytes 60 to 63). A later version that changes the
// form again seals the files against earlier ones (PageChecksums.h), which
// then find them read-only: what such a version is told when it writes is
// that a later version brought the folder up to date, and which.
#include <QString>
#include <QStringList>

namespace db {

// The version code recorded in the file's header (vb::ProgramVersion::code);
// 0 when none was (the file made or sealed before versions were recorded)
// or the file cannot be read.
int recordedVersion(const QString& path);

// The message for a folder whose files a later version brought up to date:
// one of fileNames records a version after this one's, or is sealed by
// one. It names that version where it is recorded, and this one. Empty
// when no file was.
QString laterVersionMessage(const QString& folder, const QStringList& fileNames);

} // namespace db
