#pragma once
// The embedded database serves one computer: any number of its windows and
// users, its folder on that computer's own disk. SQLite's file locking is not
// reliable over a network (NFS, SMB/CIFS) nor through a FUSE mount, where two
// computers could both take the one writer and damage the files; several
// computers share the hospital's SQL Server instead. A folder on such a file
// system is refused at every open (the log-in, tolbrane-db).
#include <QString>
#include <functional>

namespace db {

// The refusal for a folder on a network file system or a FUSE mount, naming
// the SQL Server as the way for several computers; empty for a local folder.
// A folder not made yet is judged by the nearest folder above it.
QString networkFolderRefusal(const QString& folder);

// The file system type of a path (statfs's f_type; 0 when it cannot be
// read). Tests replace it, since they cannot mount a network folder; the
// probe given only tells the type, so a folder it calls local is still
// judged by it and nothing else. Returns the probe it replaces (an empty
// one: statfs).
using FileSystemProbe = std::function<long long(const QString& path)>;
FileSystemProbe setFileSystemProbe(FileSystemProbe probe);

} // namespace db
