#pragma once

#include "model/dbconnectionprovider.h"
#include "vaj/core/pluginactivator.h"

#include <QObject>
#include <QSharedPointer>

namespace vaj::model {

// Registers our SQLite driver, puts the provisioned database in place, and once the driver
// service is there opens the connection, brings the schema up to date and only then registers
// "vaj.model.DbConnectionProvider". Lives on the user-interface thread.
class DatasourcePluginActivator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.model.Datasource" FILE "datasource.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    void activate(const vaj::core::PluginContextPtr& context) override;
    void deactivate() override;

    QString mainDatabasePath() const;
    QString provisionedDatabasePath() const;

private Q_SLOTS:
    void onVajSQLiteDriver(const char* serviceId, QObject* service);

private:
    void copyProvisionedDatabase(const vaj::core::PluginContextPtr& context, const QString& targetPath);

    vaj::core::PluginContextPtr m_context;
    QSharedPointer<vaj::model::DbConnectionProvider> m_provider;
    QObject* m_driverService = nullptr;
    bool m_driverSeen = false;
};

} // namespace vaj::model
