#pragma once

#include <QString>

namespace vaj::platform {

// The file system that holds a path: the statfs magic number and the type name of its mount
// ("ext4", "nfs4", "fuse.sshfs"); the name tells FUSE file systems apart, which share one magic.
struct FileSystemType
{
    bool known = false; // false when statfs failed
    quint64 magic = 0;
    QString name;
};

// The type of the file system of path, or of its nearest existing parent folder.
FileSystemType fileSystemType(const QString& path);

// Whether changes on such a file system can come from other machines, which inotify does not
// report (NFS, SMB/CIFS, sshfs and other FUSE network mounts, 9p, Ceph and the like).
bool isNetworkFileSystem(const FileSystemType& type);

} // namespace vaj::platform
