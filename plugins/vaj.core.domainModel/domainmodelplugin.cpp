/*
 * Plugin lifecycle for the domain model. activate() keeps the plugin context and watches for a
 * DbConnectionProvider. When the first provider binds, start() builds a DomainModelImpl, connects
 * it to the services it tracks, loads roaming settings and registers it. It then builds a
 * SearcherProviderImpl on the same provider and model and registers that too. requestStop()
 * records the deadline and asks the model to stop; deactivate() then shuts the searcher provider
 * and the model down within that deadline.
 */
#include "domainmodelplugin.h"

#include "domainmodelimpl.h"
#include "model/dbconnectionprovider.h"
#include "searcherproviderimpl.h"
#include "vaj/core/services.h"
#include "vaj/core/storagelocationfactory.h"
#include "vaj/kelo/documenttextextractor.h"

#include <QSettings>

namespace vaj {

DomainModelPlugin::DomainModelPlugin() = default;

// The searcher provider holds a raw pointer to the model, so it is released first; the context,
// which both were given, goes last.
DomainModelPlugin::~DomainModelPlugin()
{
    m_searcherProvider.reset();
    m_domainModel.reset();
    m_context.reset();
}

void DomainModelPlugin::activate(const core::PluginContextPtr& context)
{
    // start() dereferences m_context, so it is stored before tracking begins.
    m_context = context;
    vaj::core::trackService<model::DbConnectionProvider>(
        *m_context, this, &DomainModelPlugin::bindDbConnectionProvider);
}

void DomainModelPlugin::requestStop(const QDeadlineTimer& deadline)
{
    // Kept for deactivate(); if requestStop() never runs, the header's default of Forever applies.
    m_stopDeadline = deadline;
    if (m_domainModel)
        m_domainModel->requestStop();
}

void DomainModelPlugin::deactivate()
{
    // The searcher provider goes down before the model because it uses the model through a raw
    // pointer.
    if (m_searcherProvider)
        m_searcherProvider->shutdown(m_stopDeadline);
    // Pool tasks of the model must end before anything they use goes away.
    if (m_domainModel)
        m_domainModel->shutdown(m_stopDeadline);
}

void DomainModelPlugin::bindDbConnectionProvider(const char*, QObject* service)
{
    // qobject_cast yields null for a service of another type, which is ignored.
    auto* provider = qobject_cast<model::DbConnectionProvider*>(service);
    if (!provider)
        return;
    // The registry cannot withdraw services: a second provider must not replace what is registered.
    if (m_domainModel)
        return;
    // Not owned; the same pointer is handed to both the model and the searcher provider.
    m_connectionProvider = provider;
    start();
}

void DomainModelPlugin::start()
{
    const core::logging::LoggerPtr logger = m_context->logger("vaj.model.DomainModel");
    QSharedPointer<model::DomainModelImpl> domainModel(new model::DomainModelImpl(logger));
    domainModel->setDbConnectionProvider(m_connectionProvider);
    // The model itself is the receiver, so these registrations reach DomainModelImpl directly
    // rather than the plugin.
    vaj::core::trackService<kelo::DocumentTextExtractor>(
        *m_context, domainModel.data(), &model::DomainModelImpl::onDocumentTextExtractorRegistered);
    vaj::core::trackService<core::StorageLocationFactory>(
        *m_context, domainModel.data(), &model::DomainModelImpl::onStorageLocationFactoryRegistered);
    {
        // The scope drops the settings pointer as soon as reading is done.
        const QSharedPointer<QSettings> settings = m_context->roamingSettings();
        domainModel->readSettings(settings.data());
    }
    // Setting m_domainModel here also makes bindDbConnectionProvider ignore any later provider.
    m_domainModel = domainModel;
    vaj::core::registerService<model::DomainModel>(*m_context, m_domainModel.data());

    m_searcherProvider.reset(new model::SearcherProviderImpl(m_context));
    m_searcherProvider->setDbConnectionProvider(m_connectionProvider);
    m_searcherProvider->setDomainModel(m_domainModel.data());
    // Runs before the service is registered below.
    m_searcherProvider->clearSearchResults();
    vaj::core::registerService<model::SearcherProvider>(*m_context, m_searcherProvider.data());
}

} // namespace vaj
