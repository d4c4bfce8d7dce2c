#pragma once

#include "vaj/core/pluginactivator.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QSharedPointer>

namespace vaj {

namespace model {
class DbConnectionProvider;
class DomainModelImpl;
class SearcherProviderImpl;
} // namespace model

// Waits for the database service, then makes, wires and registers the domain model and the
// searcher provider. Everything runs on the user-interface thread.
class DomainModelPlugin : public QObject, public core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.model.DomainModel" FILE "domainmodelplugin.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    DomainModelPlugin();
    ~DomainModelPlugin() override;

    void activate(const core::PluginContextPtr& context) override;
    void requestStop(const QDeadlineTimer& deadline) override;
    void deactivate() override;

private Q_SLOTS:
    void bindDbConnectionProvider(const char* id, QObject* service);

private:
    void start();

    core::PluginContextPtr m_context;
    QSharedPointer<model::DomainModelImpl> m_domainModel;
    // The stop's deadline, which bounds the waits of deactivate().
    QDeadlineTimer m_stopDeadline { QDeadlineTimer::Forever };
    QSharedPointer<model::SearcherProviderImpl> m_searcherProvider;
    model::DbConnectionProvider* m_connectionProvider = nullptr;
};

} // namespace vaj
