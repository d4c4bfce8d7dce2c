#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/pluginactivator.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QThread;
class SyncServiceImpl;

namespace vaj::core {
class Notifications;
}
namespace vaj::data {
class BlobStorage;
}
namespace vaj::model {
class DbConnectionProvider;
class DomainModel;
} // namespace vaj::model
namespace vaj::network {
class OAuth2Client;
class PubNubService;
} // namespace vaj::network
namespace vaj::network::sync {
class AccountUi;
class BlobDownloaderImpl;
} // namespace vaj::network::sync

// Root object of the sync plug-in. Waits for the services the engine needs and, once they are
// all there, starts the sync thread with the blob downloader and the sync service on it. The
// tracker slots run on the thread that registers the service (the user-interface thread).
class SyncPluginActivator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.network.sync" FILE "sync.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    SyncPluginActivator();
    ~SyncPluginActivator() override;

    void activate(const vaj::core::PluginContextPtr& context) override;
    // Ends the sync thread's loop at once: a run stops between two of its steps, each of which
    // commits on its own, and the next start goes on from the last committed one.
    void requestStop(const QDeadlineTimer& deadline) override;
    // Waits for the sync thread until the stop's deadline; a thread still busy then is abandoned
    // with its objects, none of them freed.
    void deactivate() override;

    // For tests: what exists so far.
    QThread* syncThread() const { return m_syncThread; }
    QObject* blobDownloader() const;
    QObject* syncService() const;

public Q_SLOTS:
    void onOAuth2ClientRegistered(const char* id, QObject* service);
    void onConnectionProviderRegistered(const char* id, QObject* service);
    void onDomainModelRegistered(const char* id, QObject* service);
    void onPubNubServiceRegistered(const char* id, QObject* service);
    void onBlobStorageRegistered(const char* id, QObject* service);
    void onNotificationsRegistered(const char* id, QObject* service);

private:
    void createBlobDownloader();
    void createSyncService();

    QMetaObject::Connection m_connectionProviderTracker;
    QMetaObject::Connection m_domainModelTracker;
    QMetaObject::Connection m_oauthClientTracker;
    QMetaObject::Connection m_pubNubServiceTracker;
    QMetaObject::Connection m_blobStorageTracker;
    QMetaObject::Connection m_notificationsTracker;
    vaj::core::PluginContextPtr m_context;
    vaj::core::logging::LoggerPtr m_logger;
    vaj::model::DbConnectionProvider* m_connectionProvider = nullptr;
    vaj::model::DomainModel* m_domainModel = nullptr;
    vaj::network::OAuth2Client* m_oauthClient = nullptr;
    vaj::network::PubNubService* m_pubNubService = nullptr;
    vaj::data::BlobStorage* m_blobStorage = nullptr;
    vaj::core::Notifications* m_notifications = nullptr;
    // Both live on the sync thread and go with it.
    QPointer<vaj::network::sync::BlobDownloaderImpl> m_blobDownloader;
    QPointer<SyncServiceImpl> m_syncService;
    QThread* m_syncThread = nullptr;
    QDeadlineTimer m_stopDeadline;
    bool m_stopRequested = false;
    vaj::network::sync::AccountUi* m_accountUi = nullptr;
};
