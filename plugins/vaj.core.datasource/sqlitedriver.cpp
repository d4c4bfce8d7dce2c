/*
 * Makes Qt's own SQLite driver available under this program's driver name, and prepares each
 * opened connection. registerSqliteDriver looks for the QSQLITE plug-in file in the application's
 * library paths and then in Qt's plugin folder. It registers a creator that asks that plug-in for
 * a fresh QSQLITE driver whenever Qt needs one. configureOpenedConnection then adds the locale
 * functions through the connection's native handle. Registration has to happen before any
 * connection is opened with sqliteDriverName.
 */
#include "plugins/vaj.core.datasource/sqlitedriver.h"

#include "platform/locale/collation.h"
#include "util/db/util/helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QSqlDriver>
#include <QSqlDriverPlugin>
#include <mutex>

namespace vaj::datasource {

namespace {

// Qt's SQLite driver plug-in; loaded once and never unloaded, as Qt itself does.
QSqlDriverPlugin* findQtSqlitePlugin(QString* error)
{
    QStringList folders = QCoreApplication::libraryPaths();
    folders << QLibraryInfo::location(QLibraryInfo::PluginsPath);
    for (const QString& folder : qAsConst(folders)) {
        const QString file = QDir(folder).filePath(QStringLiteral("sqldrivers/libqsqlite.so"));
        if (!QFile::exists(file))
            continue;
        QPluginLoader loader(file);
        if (auto* plugin = qobject_cast<QSqlDriverPlugin*>(loader.instance()))
            return plugin;
        // Each folder whose file exists but whose plug-in fails to load overwrites error, so the
        // last such reason is the one reported.
        if (error)
            *error = loader.errorString();
    }
    // The list of searched folders becomes the error only when no load error was recorded, that
    // is, when no folder held the file at all.
    if (error && error->isEmpty())
        *error = QStringLiteral("Qt's SQLite driver (sqldrivers/libqsqlite.so) was not found in %1")
                     .arg(folders.join(QStringLiteral(", ")));
    return nullptr;
}

class SqliteDriverCreator : public QSqlDriverCreatorBase
{
public:
    explicit SqliteDriverCreator(QSqlDriverPlugin* plugin)
        : m_plugin(plugin)
    {
    }
    QSqlDriver* createObject() const override { return m_plugin->create(QStringLiteral("QSQLITE")); }

private:
    QSqlDriverPlugin* m_plugin;
};

} // namespace

vaj::util::Result<> registerSqliteDriver()
{
    // The mutex makes the check and the registration one step, so two threads calling at once
    // cannot both register a creator.
    static std::mutex mutex;
    std::lock_guard<std::mutex> locker(mutex);
    if (QSqlDatabase::drivers().contains(QLatin1String(sqliteDriverName)))
        return {};
    QString error;
    QSqlDriverPlugin* plugin = findQtSqlitePlugin(&error);
    if (!plugin)
        return vaj::util::failure(error);
    QSqlDatabase::registerSqlDriver(QLatin1String(sqliteDriverName), new SqliteDriverCreator(plugin));
    return {};
}

vaj::util::Result<> configureOpenedConnection(QSqlDatabase& db)
{
    sqlite3* native = vaj::helper::sqliteHandle(db);
    if (!native)
        return vaj::util::failure(QStringLiteral("the connection has no SQLite handle"));
    QString error;
    if (!vaj::locale::registerSqliteFunctions(native, &error))
        return vaj::util::failure(error);
    return {};
}

} // namespace vaj::datasource
