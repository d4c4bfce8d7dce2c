/*
 * Starts the data-source plug-in in two stages. activate registers the SQLite driver as a service,
 * places the provisioned database and tracks that service. The tracking callback then opens and
 * prepares the main database and registers the connection provider. Only the callback's first call
 * does this work. Driver and open failures go to fatal; a failed provisioned copy is only logged.
 */
#include "plugins/vaj.core.datasource/datasourcepluginactivator.h"

#include "platform/folders/privatefolder.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.datasource/dbconnectionproviderimpl.h"
#include "plugins/vaj.core.datasource/fatal.h"
#include "plugins/vaj.core.datasource/sqlitedriver.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/services.h"

#include <QDir>
#include <QStandardPaths>

namespace vaj::model {

namespace {

// The per-user application data folder; both database files sit directly in it.
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString inDataFolder(const char* fileName)
{
    return QDir(dataFolder()).absoluteFilePath(QLatin1String(fileName));
}

} // namespace

void DatasourcePluginActivator::activate(const vaj::core::PluginContextPtr& context)
{
    m_context = context;
    const auto logger = context->logger(QStringLiteral("db"));

    // Our own driver: registered first, so the tracking below finds it at once.
    if (const auto registered = vaj::datasource::registerSqliteDriver()) {
        m_driverService = new vaj::datasource::SqliteDriverService(this);
        context->registerService(vaj::datasource::sqliteDriverServiceId, m_driverService);
    } else {
        const QString& error = registered.errorString();
        VAJ_LOG(logger, Error) << QStringLiteral("Cannot register the SQLite driver: %1").arg(error);
        vaj::datasource::fatal(QStringLiteral("The database driver cannot be loaded: %1").arg(error), -1);
    }

    copyProvisionedDatabase(context, provisionedDatabasePath());
    // The callback is named in slot form: the leading 1 is the marker that Qt's SLOT() macro adds.
    context->trackService(
        vaj::datasource::sqliteDriverServiceId, this, "1onVajSQLiteDriver(const char*,QObject*)");
}

void DatasourcePluginActivator::deactivate() { }

QString DatasourcePluginActivator::mainDatabasePath() const
{
    return inDataFolder(vaj::datasource::mainDatabaseFileName);
}

QString DatasourcePluginActivator::provisionedDatabasePath() const
{
    return inDataFolder(vaj::datasource::provisionedDatabaseFileName);
}

void DatasourcePluginActivator::copyProvisionedDatabase(
    const vaj::core::PluginContextPtr& context, const QString& targetPath)
{
    // The shipped database is looked up among the plug-in's own files.
    const QFileInfo shipped
        = context->pluginFile(QLatin1String(vaj::datasource::provisionedDatabaseFileName));
    if (const auto copied = vaj::datasource::copyProvisionedDatabase(shipped.absoluteFilePath(), targetPath);
        !copied) {
        VAJ_LOG(context->logger(QStringLiteral("db")), Error) << copied.errorString();
    }
}

// Tracking callback for the driver service; its arguments are not used.
void DatasourcePluginActivator::onVajSQLiteDriver(const char*, QObject*)
{
    // The driver registers once; a second provider over the same connection would break both.
    if (m_driverSeen)
        return;
    m_driverSeen = true;

    // The result is not checked; a folder that cannot be made shows up as the connection failing
    // below.
    vaj::platform::makePrivatePath(dataFolder());
    auto provider = QSharedPointer<vaj::DbConnectionProviderImpl>::create(
        mainDatabasePath(), provisionedDatabasePath(), m_context->logger(QStringLiteral("db")));
    const auto db = provider->connection("vaj::model::DatasourcePluginActivator::onVajSQLiteDriver");
    if (!db) {
        vaj::datasource::fatal(QStringLiteral("The database %1 cannot be opened: %2")
                                   .arg(mainDatabasePath(), provider->lastError()),
            -1);
        return;
    }
    if (!vaj::datasource::prepareDatabase(*provider, *db))
        return; // already reported through fatal
    // Set only after preparation succeeded, so a failed start leaves m_provider empty.
    m_provider = provider;
    // Registered while the first handle is held: trackers on this thread may take handles at
    // once, other threads wait until this handle is released.
    vaj::core::registerService<vaj::model::DbConnectionProvider>(*m_context, provider.data());
}

} // namespace vaj::model
