#include "plugins/vaj.network.sync/syncpluginactivator.h"

#include "plugins/vaj.network.sync/accountui.h"
#include "plugins/vaj.network.sync/blobdownloaderimpl.h"
#include "plugins/vaj.network.sync/syncserviceimpl.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/services.h"
#include "vaj/core/stopdeadline.h"

#include <QThread>

using namespace vaj;

SyncPluginActivator::SyncPluginActivator() = default;

SyncPluginActivator::~SyncPluginActivator()
{
    deactivate();
}

QObject* SyncPluginActivator::blobDownloader() const
{
    return m_blobDownloader.data();
}

QObject* SyncPluginActivator::syncService() const
{
    return m_syncService.data();
}

void SyncPluginActivator::activate(const core::PluginContextPtr& context)
{
    m_syncThread = new QThread(this);
    m_syncThread->setObjectName(QStringLiteral("sync"));
    m_context = context;
    m_logger = context->logger(QStringLiteral("sync"));
    // The account pages: the account view, the forms service, the "Sync" developer sub-menu and
    // the "My Account" menu entry.
    m_accountUi = new network::sync::AccountUi(this);
    m_accountUi->activate(context);

    m_connectionProviderTracker = core::trackService<model::DbConnectionProvider>(
        *context, this, &SyncPluginActivator::onConnectionProviderRegistered);
    m_domainModelTracker = core::trackService<model::DomainModel>(
        *context, this, &SyncPluginActivator::onDomainModelRegistered);
    m_oauthClientTracker = core::trackService<network::OAuth2Client>(
        *context, this, &SyncPluginActivator::onOAuth2ClientRegistered);
    m_pubNubServiceTracker = core::trackService<network::PubNubService>(
        *context, this, &SyncPluginActivator::onPubNubServiceRegistered);
    m_blobStorageTracker = core::trackService<data::BlobStorage>(
        *context, this, &SyncPluginActivator::onBlobStorageRegistered);
    m_notificationsTracker = core::trackService<core::Notifications>(
        *context, this, &SyncPluginActivator::onNotificationsRegistered);
}

void SyncPluginActivator::requestStop(const QDeadlineTimer& deadline)
{
    if (m_stopRequested)
        return;
    m_stopRequested = true;
    m_stopDeadline = deadline;
    if (!m_syncThread)
        return;
    m_syncThread->requestInterruption();
    m_syncThread->quit();
}

void SyncPluginActivator::deactivate()
{
    requestStop(QDeadlineTimer(core::pluginStopMs));
    if (!m_syncThread)
        return;
    if (!m_syncThread->wait(m_stopDeadline)) {
        VAJ_LOG(m_logger, Warn) << "The sync thread did not stop in time; the run under way is abandoned";
        // Its objects are still in use there: the thread and they are left to the end of the process.
        m_syncThread->setParent(nullptr);
        m_syncThread = nullptr;
        return;
    }
    delete m_syncThread;
    m_syncThread = nullptr;
}

namespace {

// The interface of a tracked object; after the first, later registrations are not delivered, so
// one provider per id makes one downloader and one service.
template <class S> bool take(QObject* service, S** field, QMetaObject::Connection& tracker)
{
    *field = service ? qobject_cast<S*>(service) : nullptr;
    if (!*field)
        return false;
    QObject::disconnect(tracker);
    return true;
}

} // namespace

void SyncPluginActivator::onConnectionProviderRegistered(const char*, QObject* service)
{
    if (take(service, &m_connectionProvider, m_connectionProviderTracker))
        createSyncService();
}

void SyncPluginActivator::onDomainModelRegistered(const char*, QObject* service)
{
    if (take(service, &m_domainModel, m_domainModelTracker))
        createSyncService();
}

void SyncPluginActivator::onOAuth2ClientRegistered(const char*, QObject* service)
{
    if (!take(service, &m_oauthClient, m_oauthClientTracker))
        return;
    // The account view takes the client here too, with the account pages.
    createSyncService();
    createBlobDownloader();
}

void SyncPluginActivator::onPubNubServiceRegistered(const char*, QObject* service)
{
    if (!take(service, &m_pubNubService, m_pubNubServiceTracker) || !m_syncService)
        return;
    // The service lives on the sync thread: hand it over there.
    SyncServiceImpl* syncService = m_syncService;
    network::PubNubService* pubNub = m_pubNubService;
    QMetaObject::invokeMethod(
        syncService, [syncService, pubNub] { syncService->setPubNubService(pubNub); }, Qt::QueuedConnection);
}

void SyncPluginActivator::onBlobStorageRegistered(const char*, QObject* service)
{
    if (take(service, &m_blobStorage, m_blobStorageTracker))
        createBlobDownloader();
}

void SyncPluginActivator::onNotificationsRegistered(const char*, QObject* service)
{
    if (take(service, &m_notifications, m_notificationsTracker))
        createSyncService();
}

void SyncPluginActivator::createBlobDownloader()
{
    if (!m_oauthClient || !m_blobStorage || m_blobDownloader)
        return;
    m_blobDownloader = new network::sync::BlobDownloaderImpl(m_blobStorage, m_oauthClient, m_logger, nullptr);
    m_blobDownloader->moveToThread(m_syncThread);
    connect(m_syncThread, &QThread::finished, m_blobDownloader, &QObject::deleteLater);
    core::registerService<network::sync::BlobDownloader>(*m_context, m_blobDownloader);
    createSyncService();
}

void SyncPluginActivator::createSyncService()
{
    if (!m_connectionProvider || !m_oauthClient || !m_domainModel || !m_blobDownloader || !m_blobStorage
        || !m_notifications || m_syncService)
        return;
    // The settings are written on the sync thread; their own update events must be handled there too.
    const QSharedPointer<QSettings> settings = m_context->localSettings();
    settings->moveToThread(m_syncThread);
    network::sync::SyncDependencies dependencies;
    dependencies.dbConnectionProvider = m_connectionProvider;
    dependencies.domainModel = m_domainModel;
    dependencies.logger = m_logger;
    dependencies.oauthClient = m_oauthClient;
    dependencies.blobStorage = m_blobStorage;
    dependencies.notifications = m_notifications;
    m_syncService = new SyncServiceImpl(settings, dependencies, nullptr);
    if (m_pubNubService)
        m_syncService->setPubNubService(m_pubNubService);
    m_syncService->setBlobDownloader(m_blobDownloader.data());
    m_syncService->moveToThread(m_syncThread);
    QMetaObject::invokeMethod(m_syncService, &SyncServiceImpl::init, Qt::QueuedConnection);
    connect(m_syncThread, &QThread::finished, m_syncService, &QObject::deleteLater);
    // Started once everything it runs is in place: the thread's start orders it all before.
    m_syncThread->start();
    core::registerService<network::SyncService>(*m_context, m_syncService);
}
