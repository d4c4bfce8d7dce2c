#include "platform/folders/privatefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>

namespace vaj::platform {

bool makePrivatePath(const QString& path)
{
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
            return false;
        }
    }
    return QFileInfo(clean).isDir();
}

void makeApplicationFoldersPrivate()
{
    const QString settingsRoot = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1Char('/') + QCoreApplication::organizationName();
    for (const QString& folder : { QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
             QStandardPaths::writableLocation(QStandardPaths::CacheLocation), settingsRoot,
             settingsRoot + QLatin1Char('/') + QCoreApplication::applicationName() }) {
        if (!folder.isEmpty())
            makePrivatePath(folder);
    }
}

} // namespace vaj::platform
