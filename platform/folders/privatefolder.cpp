/*
 * Creates and tightens folders so that only their owner can read or enter them. makePrivatePath
 * builds a path one component at a time with mode 0700, keepPrivate strips group and other bits
 * from an existing folder or file of this user, and makeApplicationFoldersPrivate runs the two in
 * that order over the application's data, cache and settings folders.
 */
#include "platform/folders/privatefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vaj::platform {

bool makePrivatePath(const QString& path)
{
    // Example: "data/../cache/" with working folder /home/u becomes "/home/u/cache", split into
    // "home", "u" and "cache"; /home and /home/u give EEXIST, and only /home/u/cache is made.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(current);
        // mkdir applies the umask: set the mode of a folder made here explicitly.
        if (::mkdir(native.constData(), 0700) == 0) {
            ::chmod(native.constData(), 0700);
        } else if (errno != EEXIST) {
            // An existing file in the middle of the path makes the next mkdir fail with ENOTDIR,
            // ending the walk here.
            return false;
        }
    }
    // A file in the last component passes the loop with EEXIST; this check turns it into false.
    return QFileInfo(clean).isDir();
}

bool keepPrivate(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    // lstat examines a symbolic link itself, so a link is refused by the type checks that follow.
    if (::lstat(native.constData(), &info) != 0 || info.st_uid != ::getuid())
        return false;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
        return false;
    // Keeps the owner's bits and the setuid, setgid and sticky bits: 0755 becomes 0700, 02775
    // becomes 02700. chmod runs only when group or other bits are set.
    const mode_t own = info.st_mode & 07700;
    return (info.st_mode & 077) == 0 || ::chmod(native.constData(), own) == 0;
}

void makeApplicationFoldersPrivate()
{
    const QString settingsRoot = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1Char('/') + QCoreApplication::organizationName();
    // Both the organisation's settings folder and the application's folder below it are listed, so
    // the parent is tightened as well.
    for (const QString& folder : { QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
             QStandardPaths::writableLocation(QStandardPaths::CacheLocation), settingsRoot,
             settingsRoot + QLatin1Char('/') + QCoreApplication::applicationName() }) {
        // An empty location, which Qt returns when none can be determined, is skipped.
        if (!folder.isEmpty() && makePrivatePath(folder))
            keepPrivate(folder);
    }
}

} // namespace vaj::platform
