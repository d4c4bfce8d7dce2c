#include "domainmodelplugin.h"

#include "domainmodelimpl.h"
#include "model/dbconnectionprovider.h"
#include "searcherproviderimpl.h"
#include "vaj/core/storagelocationfactory.h"
#include "vaj/kelo/documenttextextractor.h"

#include <QSettings>

namespace vaj {

DomainModelPlugin::DomainModelPlugin() = default;

DomainModelPlugin::~DomainModelPlugin()
{
    m_searcherProvider.reset();
    m_domainModel.reset();
    m_context.reset();
}

void DomainModelPlugin::activate(const core::PluginContextPtr& context)
{
    m_context = context;
    m_context->trackService(qobject_interface_iid<model::DbConnectionProvider*>(), this,
        SLOT(bindDbConnectionProvider(const char*, QObject*)));
}

void DomainModelPlugin::deactivate()
{
    if (m_searcherProvider)
        m_searcherProvider->shutdown();
    // Pool tasks of the model must end before anything they use goes away.
    if (m_domainModel)
        m_domainModel->shutdown();
}

void DomainModelPlugin::bindDbConnectionProvider(const char*, QObject* service)
{
    auto* provider = qobject_cast<model::DbConnectionProvider*>(service);
    if (!provider)
        return;
    // The registry cannot withdraw services: a second provider must not replace what is registered.
    if (m_domainModel)
        return;
    m_connectionProvider = provider;
    start();
}

void DomainModelPlugin::start()
{
    const core::logging::LoggerPtr logger = m_context->logger("vaj.model.DomainModel");
    QSharedPointer<model::DomainModelImpl> domainModel(new model::DomainModelImpl(logger));
    domainModel->setDbConnectionProvider(m_connectionProvider);
    m_context->trackService(qobject_interface_iid<kelo::DocumentTextExtractor*>(), domainModel.data(),
        SLOT(onDocumentTextExtractorRegistered(const char*, QObject*)));
    m_context->trackService(qobject_interface_iid<core::StorageLocationFactory*>(), domainModel.data(),
        SLOT(onStorageLocationFactoryRegistered(const char*, QObject*)));
    {
        const QSharedPointer<QSettings> settings = m_context->roamingSettings();
        domainModel->readSettings(settings.data());
    }
    m_domainModel = domainModel;
    m_context->registerService(qobject_interface_iid<model::DomainModel*>(), m_domainModel.data());

    m_searcherProvider.reset(new model::SearcherProviderImpl(m_context));
    m_searcherProvider->setDbConnectionProvider(m_connectionProvider);
    m_searcherProvider->setDomainModel(m_domainModel.data());
    m_searcherProvider->clearSearchResults();
    m_context->registerService(qobject_interface_iid<model::SearcherProvider*>(), m_searcherProvider.data());
}

} // namespace vaj
