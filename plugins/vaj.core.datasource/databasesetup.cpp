#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.datasource/datasourcelog.h"

#include "platform/folders/privatefolder.h"
#include "plugins/vaj.core.datasource/sqlitedriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace vaj::datasource {

QString builtProvisionedDatabase()
{
    return QStringLiteral(VAJ_BUILT_PROVISIONED_DB);
}

bool hasCompaniesTable(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return false;
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "select 1 from sqlite_master where type='table' and name='Companies'", -1,
                &statement, nullptr)
            == SQLITE_OK) {
            found = sqlite3_step(statement) == SQLITE_ROW;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return found;
}

bool copyProvisionedDatabase(const QString& shippedFile, const QString& targetPath, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (hasCompaniesTable(targetPath))
        return true;
    if (!vaj::platform::makePrivatePath(QFileInfo(targetPath).absolutePath()))
        return fail(QStringLiteral("Cannot create the folder of %1").arg(targetPath));
    if (shippedFile.isEmpty() || !QFileInfo(shippedFile).isFile())
        return fail(QStringLiteral("The shipped provisioned database %1 is missing").arg(shippedFile));
    const QString temporary = targetPath + QStringLiteral(".tmp");
    QFile::remove(temporary);
    if (!QFile::copy(shippedFile, temporary))
        return fail(QStringLiteral("Cannot copy %1 to %2").arg(shippedFile, temporary));
    // A file left without Companies (by an older failed start) is replaced in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(targetPath).constData())
        != 0) {
        QFile::remove(temporary);
        return fail(QStringLiteral("Cannot move %1 to %2").arg(temporary, targetPath));
    }
    return true;
}

QString prepareDatabase(vaj::DbConnectionProviderImpl& provider, QSqlDatabase& db)
{
    if (!provider.runMigrations(db))
        return provider.lastError();
    provider.clearSearchWorkTables(db);
    return {};
}

DatabaseSetup openDatabase(const QString& dataFolder, const QString& connectionName,
    const QString& shippedProvisioned, vaj::core::logging::LoggerPtr logger)
{
    DatabaseSetup result;
    QString error;
    if (!registerSqliteDriver(&error)) {
        result.error = error;
        return result;
    }
    const QDir folder(dataFolder);
    if (!vaj::platform::makePrivatePath(folder.absolutePath())) {
        result.error = QStringLiteral("Cannot create the data folder %1").arg(folder.absolutePath());
        return result;
    }
    const QString provisionedPath = folder.absoluteFilePath(QLatin1String(provisionedDatabaseFileName));
    if (!copyProvisionedDatabase(shippedProvisioned, provisionedPath, &error))
        qCWarning(lcDataSource, "%s", qUtf8Printable(error));

    auto provider = QSharedPointer<vaj::DbConnectionProviderImpl>::create(
        folder.absoluteFilePath(QLatin1String(mainDatabaseFileName)), provisionedPath, logger,
        connectionName);
    {
        const auto db = provider->connection("vaj::datasource::openDatabase");
        if (!db) {
            result.error = provider->lastError();
            return result;
        }
        result.error = prepareDatabase(*provider, *db);
    }
    if (result.error.isEmpty())
        result.provider = provider;
    return result;
}

} // namespace vaj::datasource
