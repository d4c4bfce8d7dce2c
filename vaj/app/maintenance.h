#pragma once

#include "util/result/result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vaj::internal {

// Deletes the files (not sub-folders, not hidden files) in logsDir last modified more than seven
// days before now. Failures are ignored; a missing folder has nothing to delete.
void removeOldLogs(const QString& logsDir, const QDateTime& now);

// Deletes "vaj.sqlite" in dataDir together with its write-ahead log and shared-memory files,
// which SQLite would otherwise replay into the next, empty database.
void resetDatabase(const QString& dataDir);

// The folders a full reset empties. Each must end in "/<organisation>/<application>", so a
// missing name can never turn the reset against the user's whole data or settings folder.
struct ResetTarget
{
    QString organisation;
    QString application;
    QString dataDir; // emptied except for the entries named in keep
    QString settingsDir; // removed with everything in it
    QStringList keep { QStringLiteral("logs") };
};

// The application's own data folder and roaming settings folder (the latter as QSettings places
// the plug-ins' roaming files). The running instance's lock stays when it lies in the data folder.
ResetTarget applicationResetTarget();

// Removes everything in the data folder except the kept entries, then the settings folder.
// Stops at the first entry that cannot be removed and then keeps the settings. Returns false on
// any failure or when the target is refused, with the reason.
vaj::util::Result<> resetAll(const ResetTarget& target);

} // namespace vaj::internal
