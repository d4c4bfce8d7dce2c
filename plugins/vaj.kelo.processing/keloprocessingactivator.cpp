/*
 * Builds the driver's thread on activation, gives it the engine file and the "kelo" logger, then
 * tracks four services whose bind slots hand each one to that thread. Stopping takes two steps:
 * requestStop records a deadline once and quits the thread's loop, and deactivate waits for the
 * thread until that recorded deadline. A thread still running at the deadline is released from its
 * owner rather than destroyed.
 */
#include "keloprocessingactivator.h"

#include "keloresultprocessorthread.h"
#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "model/modeltypes.h"
#include "platform/notifications/notifications.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/services.h"
#include "vaj/core/stopdeadline.h"
#include "vaj/data/blobstorage.h"

namespace vaj::kelo {

KELOProcessingActivator::KELOProcessingActivator() = default;

KELOProcessingActivator::~KELOProcessingActivator()
{
    m_thread.reset();
    m_context.reset();
}

void KELOProcessingActivator::activate(const core::PluginContextPtr& context)
{
    m_context = context;
    model::registerMetaTypes();
    m_thread = std::make_unique<KeloResultProcessorThread>();
    m_thread->setEngineFile(context->pluginFile(QString::fromLatin1(engineFileName)));
    m_thread->setLogger(context->logger(QStringLiteral("kelo")));
    vaj::core::trackService<model::DomainModel>(*context, this, &KELOProcessingActivator::bindDomainModel);
    vaj::core::trackService<data::BlobStorage>(
        *context, this, &KELOProcessingActivator::bindBlobStorageService);
    vaj::core::trackService<model::DbConnectionProvider>(
        *context, this, &KELOProcessingActivator::bindDbConnectionProvider);
    vaj::core::trackService<core::Notifications>(*context, this, &KELOProcessingActivator::bindNotifications);
}

void KELOProcessingActivator::requestStop(const QDeadlineTimer& deadline)
{
    // Only the first request counts, so a later call, deactivate's own included, keeps the earlier
    // deadline that wait() uses below.
    if (m_stopRequested)
        return;
    m_stopRequested = true;
    m_stopDeadline = deadline;
    if (m_thread)
        m_thread->quit();
}

void KELOProcessingActivator::deactivate()
{
    requestStop(QDeadlineTimer(core::pluginStopMs));
    if (m_thread && !m_thread->wait(m_stopDeadline)) {
        VAJ_LOG(m_context->logger(QStringLiteral("kelo")), Warn)
            << "The analysis did not stop in time; its thread is abandoned";
        // release() empties m_thread, so the reset below frees nothing while the thread may still
        // run.
        static_cast<void>(m_thread.release());
    }
    m_thread.reset();
}

void KELOProcessingActivator::bindDomainModel(const char*, QObject* service)
{
    // qobject_cast gives null for an object of another type, and a null or foreign service changes
    // nothing, as does a call while no thread exists.
    auto* domainModel = service ? qobject_cast<model::DomainModel*>(service) : nullptr;
    if (domainModel && m_thread)
        m_thread->setDomainModel(domainModel);
}

void KELOProcessingActivator::bindBlobStorageService(const char*, QObject* service)
{
    auto* storage = service ? qobject_cast<data::BlobStorage*>(service) : nullptr;
    if (storage && m_thread)
        m_thread->setBlobStorage(storage);
}

void KELOProcessingActivator::bindDbConnectionProvider(const char*, QObject* service)
{
    auto* provider = service ? qobject_cast<model::DbConnectionProvider*>(service) : nullptr;
    if (provider && m_thread)
        m_thread->setConnectionProvider(provider);
}

void KELOProcessingActivator::bindNotifications(const char*, QObject* service)
{
    auto* notifications = service ? qobject_cast<core::Notifications*>(service) : nullptr;
    if (notifications && m_thread)
        m_thread->setNotifications(notifications);
}

} // namespace vaj::kelo
