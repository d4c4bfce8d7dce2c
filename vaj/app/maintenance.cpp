/*
 * File maintenance for the host: pruning week-old logs, deleting the SQLite database with its
 * companion files, and a full reset. applicationResetTarget gathers the folders from the
 * application's names, QStandardPaths and a QSettings probe. resetAll first checks that both
 * folders end in the organisation and application names, then empties the data folder apart from
 * the kept entries and finally deletes the settings folder.
 */
#include "vaj/app/maintenance.h"

#include "platform/logging/log.h"
#include "platform/singleinstance/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vaj::internal {

namespace {

const QString databaseFile = QStringLiteral("vaj.sqlite");
// SQLite keeps these beside the database and replays the log into a new file of the same name.
const QStringList databaseCompanions
    = { QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal") };

// The folder itself, or its files and folders with everything in them. A symbolic link is
// removed as a link: following it would delete what lies outside the folder.
bool removeEntry(const QFileInfo& entry)
{
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.absoluteFilePath()).removeRecursively();
    return QFile::remove(entry.absoluteFilePath());
}

bool endsInNames(const QString& path, const ResetTarget& target)
{
    // With organisation "Org" and application "App", "/home/u/.local/share/Org/App/" passes
    // because cleanPath drops the trailing slash, while "/home/u/.local/share/MyOrg/App" fails
    // since the suffix starts with a slash.
    const QString suffix = QLatin1Char('/') + target.organisation + QLatin1Char('/') + target.application;
    return QDir::cleanPath(path).endsWith(suffix);
}

} // namespace

void removeOldLogs(const QString& logsDir, const QDateTime& now)
{
    log::Logger* const logger = log::logger(QStringLiteral("app"));
    // Only files modified strictly before the cutoff are removed; one modified exactly seven days
    // ago stays.
    const QDateTime cutoff = now.addDays(-7);
    logger->trace(QStringLiteral("Removing all logs from before %1").arg(cutoff.toString(Qt::TextDate)));
    // A relative logsDir is made absolute against the current directory.
    const QDir logs(QFileInfo(logsDir).absoluteFilePath());
    for (const QFileInfo& file : logs.entryInfoList(QDir::Files)) {
        if (file.lastModified() < cutoff) {
            logger->trace(QStringLiteral("Remove %1").arg(file.absoluteFilePath()));
            // A failed removal is not reported and the loop goes on.
            QFile::remove(file.absoluteFilePath());
        }
    }
}

void resetDatabase(const QString& dataDir)
{
    const QString database = QDir(dataDir).filePath(databaseFile);
    // The companions first: a database without its log is better than a log without its database.
    for (const QString& suffix : databaseCompanions)
        QFile::remove(database + suffix);
    QFile::remove(database);
}

ResetTarget applicationResetTarget()
{
    ResetTarget target;
    target.organisation = QCoreApplication::organizationName();
    target.application = QCoreApplication::applicationName();
    target.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The roaming files are "<organisation>/<application>/<plug-in>.ini"; ask QSettings where.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope,
        target.organisation + QLatin1Char('/') + target.application, QStringLiteral("probe"));
    target.settingsDir = QFileInfo(probe.fileName()).absolutePath();
    // The lock's entry is kept only when its parent folder is the data folder itself; a lock
    // deeper inside or elsewhere is not added to keep.
    const QFileInfo instance(platform::SingleInstance::defaultFolder());
    if (QDir::cleanPath(instance.absolutePath()) == QDir::cleanPath(target.dataDir))
        target.keep << instance.fileName();
    return target;
}

vaj::util::Result<> resetAll(const ResetTarget& target)
{
    const auto fail = [](const QString& why) { return vaj::util::failure(why); };
    // An empty name or one holding '/' would weaken the suffix check, so the target is refused
    // before any folder is looked at.
    const bool named = !target.organisation.isEmpty() && !target.application.isEmpty()
        && !target.organisation.contains(QLatin1Char('/')) && !target.application.contains(QLatin1Char('/'));
    if (!named)
        return fail(QStringLiteral("the organisation or application name is missing"));
    for (const QString& dir : { target.dataDir, target.settingsDir }) {
        // An empty folder path is refused as well, since it names no folder of the application.
        if (dir.isEmpty() || !endsInNames(dir, target))
            return fail(QStringLiteral("%1 is not a folder of %2/%3")
                            .arg(dir, target.organisation, target.application));
    }

    const QDir data(target.dataDir);
    if (data.exists()) {
        // Hidden and system entries are included here, unlike in removeOldLogs.
        const QFileInfoList entries
            = data.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            if (target.keep.contains(entry.fileName()))
                continue;
            // Stops at the first failure: entries already removed stay gone and the settings
            // folder is left untouched.
            if (!removeEntry(entry))
                return fail(QStringLiteral("could not remove %1").arg(entry.absoluteFilePath()));
        }
    }
    QDir settings(target.settingsDir);
    // A missing settings folder counts as already removed.
    if (settings.exists() && !settings.removeRecursively())
        return fail(QStringLiteral("could not remove %1").arg(target.settingsDir));
    return {};
}

} // namespace vaj::internal
