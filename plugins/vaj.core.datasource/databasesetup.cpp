/*
 * Puts the application's SQLite files in place and opens them. copyProvisionedDatabase installs
 * the shipped provisioned database. prepareDatabase migrates a fresh connection and tidies it.
 * openDatabase runs these in order: driver registration, the data folder, the copy, the provider
 * and the preparation of its first connection. The provider is returned only after that connection
 * has been prepared.
 */
#include "plugins/vaj.core.datasource/databasesetup.h"

#include "platform/folders/privatefolder.h"
#include "plugins/vaj.core.datasource/connectionqueries.h"
#include "plugins/vaj.core.datasource/datasourcelog.h"
#include "plugins/vaj.core.datasource/sqlitedriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace vaj::datasource {

QString builtProvisionedDatabase()
{
    return QStringLiteral(VAJ_BUILT_PROVISIONED_DB);
}

bool hasCompaniesTable(const QString& file)
{
    return queries::fileHasCompaniesTable(file);
}

vaj::util::Result<> copyProvisionedDatabase(const QString& shippedFile, const QString& targetPath)
{
    using vaj::util::failure;
    // A target that already has Companies is kept as it is; a missing or unreadable file reads as
    // false and gets replaced.
    if (hasCompaniesTable(targetPath))
        return {};
    if (!vaj::platform::makePrivatePath(QFileInfo(targetPath).absolutePath()))
        return failure(QStringLiteral("Cannot create the folder of %1").arg(targetPath));
    if (shippedFile.isEmpty() || !QFileInfo(shippedFile).isFile())
        return failure(QStringLiteral("The shipped provisioned database %1 is missing").arg(shippedFile));
    // The copy goes to a side name, so a failed copy leaves the target untouched; a stale
    // temporary from an earlier run is removed first, because QFile::copy does not overwrite.
    const QString temporary = targetPath + QStringLiteral(".tmp");
    QFile::remove(temporary);
    if (!QFile::copy(shippedFile, temporary))
        return failure(QStringLiteral("Cannot copy %1 to %2").arg(shippedFile, temporary));
    // A file left without Companies (by an older failed start) is replaced in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(targetPath).constData())
        != 0) {
        // The temporary is dropped so that a later call starts clean.
        QFile::remove(temporary);
        return failure(QStringLiteral("Cannot move %1 to %2").arg(temporary, targetPath));
    }
    return {};
}

vaj::util::Result<> prepareDatabase(vaj::DbConnectionProviderImpl& provider, QSqlDatabase& db)
{
    // The provider's own error is preferred; the generic text covers a failure that left it empty.
    if (!provider.runMigrations(db)) {
        const QString error = provider.lastError();
        return vaj::util::failure(error.isEmpty() ? QStringLiteral("Cannot migrate the database") : error);
    }
    // Its outcome is not checked, so a failure here does not stop the preparation.
    provider.clearSearchWorkTables(db);
    // Document names, paths and history are the user's alone, also in a file made by a wider umask.
    for (const char* suffix : { "", "-wal", "-shm" })
        vaj::platform::keepPrivate(db.databaseName() + QLatin1String(suffix));
    return {};
}

DatabaseSetup openDatabase(const QString& dataFolder, const QString& connectionName,
    const QString& shippedProvisioned, vaj::core::logging::LoggerPtr logger)
{
    using vaj::util::failure;
    // Without the driver no connection can be made, so this comes first.
    if (const auto registered = registerSqliteDriver(); !registered)
        return failure(registered.errorString());
    const QDir folder(dataFolder);
    if (!vaj::platform::makePrivatePath(folder.absolutePath()))
        return failure(QStringLiteral("Cannot create the data folder %1").arg(folder.absolutePath()));
    const QString provisionedPath = folder.absoluteFilePath(QLatin1String(provisionedDatabaseFileName));
    // A failed copy is only logged: the main database can still open, and the provider is given
    // the provisioned path either way.
    if (const auto copied = copyProvisionedDatabase(shippedProvisioned, provisionedPath); !copied)
        qCWarning(lcDataSource, "%s", qUtf8Printable(copied.errorString()));

    auto provider = QSharedPointer<vaj::DbConnectionProviderImpl>::create(
        folder.absoluteFilePath(QLatin1String(mainDatabaseFileName)), provisionedPath, logger,
        connectionName);
    {
        // The handle lives only in this block, so it is gone before the provider is returned.
        const auto db = provider->connection("vaj::datasource::openDatabase");
        if (!db)
            return failure(provider->lastError());
        if (const auto prepared = prepareDatabase(*provider, *db); !prepared)
            return failure(prepared.errorString());
    }
    return provider;
}

} // namespace vaj::datasource
