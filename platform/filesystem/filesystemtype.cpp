#include "filesystemtype.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sys/vfs.h>

namespace vaj::platform {

namespace {

// Magic numbers of network file systems (linux/magic.h and the file systems' own headers).
constexpr quint64 networkMagics[] = {
    0x6969, // NFS
    0x517B, // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x564C, // NCP
    0x73757245, // Coda
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x01021997, // 9p
    0x00C36400, // Ceph
    0x0BD00BD0, // Lustre
    0x47504653, // GPFS
    0x013111A8, // IBRIX
    0x19830326, // FhGFS / BeeGFS
};

bool isNetworkName(const QString& name)
{
    static const QStringList names = { "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "coda", "afs", "9p",
        "ceph", "lustre", "gpfs", "glusterfs", "davfs", "fuse.sshfs", "fuse.glusterfs", "fuse.ceph",
        "fuse.cephfs", "fuse.rclone", "fuse.s3fs", "fuse.gcsfuse", "fuse.curlftpfs", "fuse.davfs2",
        "fuse.smbnetfs", "fuse.gvfsd-fuse", "fuse.ipfs", "fuse.juicefs", "fuse.moosefs", "fuse.lizardfs",
        "fuse.beegfs", "fuse.nfs", "fuse.onedriver", "fuse.google-drive-ocamlfuse" };
    return names.contains(name);
}

// mountinfo escapes blanks, tabs, newlines and backslashes as octal.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return QString::fromUtf8(out);
}

// The type name of the mount with the longest mount point that holds path.
QString mountTypeName(const QString& path)
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return QString();
    QString best;
    int bestLength = -1;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        // id parent major:minor root mountpoint options [optional...] - type source superoptions
        const QList<QByteArray> fields = line.split(' ');
        const int dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 0 || dash + 1 >= fields.size())
            continue;
        const QString mountPoint = unescapeMountField(fields.at(4));
        const bool holds = mountPoint == QLatin1String("/") || path == mountPoint
            || path.startsWith(mountPoint + QLatin1Char('/'));
        if (holds && mountPoint.size() >= bestLength) {
            bestLength = mountPoint.size();
            best = QString::fromUtf8(fields.at(dash + 1));
        }
    }
    return best;
}

} // namespace

FileSystemType fileSystemType(const QString& path)
{
    FileSystemType type;
    // A folder that does not exist yet lies on the file system of its nearest existing parent.
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!info.exists() && !info.isRoot())
        info.setFile(info.absolutePath());
    const QString existing
        = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    struct statfs buffer
    {
    };
    if (::statfs(QFile::encodeName(existing).constData(), &buffer) != 0)
        return type;
    type.known = true;
    type.magic = quint64(quint32(buffer.f_type));
    type.name = mountTypeName(existing);
    return type;
}

bool isNetworkFileSystem(const FileSystemType& type)
{
    if (!type.known)
        return false;
    for (const quint64 magic : networkMagics) {
        if (type.magic == magic)
            return true;
    }
    return isNetworkName(type.name);
}

} // namespace vaj::platform
