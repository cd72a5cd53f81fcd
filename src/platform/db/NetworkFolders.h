#pragma once
// The embedded database serves one computer: any number of its windows and
// users, its folder and files on that computer's own disks. SQLite's file
// locking is only as good as the file system's: over a network (NFS,
// SMB/CIFS, AFS, Ceph, a virtual machine's shared folder), on a cluster's
// shared disk or through a FUSE mount, two computers could both take the one
// writer and damage the files; several computers share the hospital's SQL
// Server instead. So every open (the log-in, tolbrane-db) first follows the
// folder and each file SQLite opens in it, through every symbolic link, to
// where it really lies, and refuses unless that is a local disk's file
// system (ext2/3/4, xfs, btrfs, tmpfs, f2fs, ...): a kind not known to be
// local is refused too.
#include <QString>
#include <functional>

namespace db {

// The refusal for a folder, or a file of the hospital database in it
// (Session.db and the six databases), that lies on a file system other than
// a local disk's, naming the file, where it lies, the file system's kind,
// and the SQL Server as the way for several computers; empty when all lie
// on local disks. A folder or file not made yet is judged by the nearest
// folder above where it would be made.
QString networkFolderRefusal(const QString& folder);

// The file system type of a real path, every link on it followed (statfs's
// f_type; 0 when it cannot be read, which refuses nothing here: the open
// names what it cannot read). Tests replace it, since they cannot mount a
// network folder; the probe only tells the type, so a path it calls local
// is judged by it and nothing else. Returns the probe it replaces (an empty
// one: statfs).
using FileSystemProbe = std::function<long long(const QString& realPath)>;
FileSystemProbe setFileSystemProbe(FileSystemProbe probe);

// The kind a mount table (/proc/self/mountinfo's lines) gives the file
// system a real path lies on: the type of the mount whose point is the
// longest leading part of the path ("fuse.sshfs", "9p", "ext4"), the one
// mounted last where two share a point; empty when none is.
QString mountedKind(const QString& mountTable, const QString& realPath);

} // namespace db
