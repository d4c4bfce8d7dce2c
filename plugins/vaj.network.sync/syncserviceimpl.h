#pragma once

#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "platform/notifications/notifications.h"
#include "plugins/vaj.network.sync/blobdownloader.h"
#include "plugins/vaj.network.sync/blobuploader.h"
#include "plugins/vaj.network.sync/signeduuidmanager.h"
#include "plugins/vaj.network.sync/syncdependencies.h"
#include "plugins/vaj.network.sync/syncrunnerbases.h"
#include "plugins/vaj.network.sync/syncuserimpl.h"
#include "vaj/core/logging/logger.h"
#include "vaj/data/blobstorage.h"
#include "vaj/network/loginstate.h"
#include "vaj/network/oauth2client.h"
#include "vaj/network/pubnubservice.h"
#include "vaj/network/syncservice.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QSharedPointer>
#include <QTimer>
#include <QUuid>
#include <functional>

namespace vaj::model {
class Document;
}
namespace vaj::status {
class ProgressNotification;
}

// The sync service: decides when a sync run starts (a login, a local change, a queued server
// aggregate, a push message), runs one at a time (user aggregate, up-sync, down-sync, extra
// passes asked for meanwhile), shows its progress, and fetches the files that the down-sync
// reports or that are still missing. A run ended by an outage (no connection, a time-out, a
// server error) is tried again after a back-off, so changes never wait for a further trigger; one
// whose up-sync met it (a file transfer that stalled or failed) still reads the server's changes
// before it ends, so other devices' work never waits behind a change that cannot go; so is
// a run whose up-sync left changes that could not go yet (a file still being written). The
// dependencies are handed to the constructor on the creating thread before the object moves to the
// sync thread; from init() on, every slot runs on the sync thread.
class SyncServiceImpl : public QObject, public vaj::network::SyncService
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::SyncService)

public:
    // The delay before the push configuration is asked again after a 503 without usable
    // "Retry-After".
    static constexpr qint64 defaultRetryDelayMs = 30 * 1000;
    // The back-off during an outage (from the first run that met it to the next run that
    // succeeds): the first try again comes after the setting "outageRetryDelayMs" (milliseconds,
    // default 30 s), each later one after a third of the time the outage has lasted so far, at
    // least that first delay and at most 15 minutes. It counts time, not failures: a run that
    // another trigger starts meanwhile and that fails too never puts off a try already due, and
    // the wait after the server's return stays a fraction of the outage.
    static constexpr qint64 defaultOutageRetryDelayMs = 30 * 1000;
    static constexpr qint64 maxOutageRetryDelayMs = 15 * 60 * 1000;
    // The wait before the next try, once the outage has lasted outageMs.
    static qint64 outageRetryDelay(qint64 firstDelayMs, qint64 outageMs);
    // After a run whose up-sync left events that could not go yet (a file still being written),
    // the next run comes after this delay, doubled after each such run up to the maximum, and
    // starting again after a run that left none.
    static constexpr qint64 firstSendLaterDelayMs = 2 * 1000;
    static constexpr qint64 maxSendLaterDelayMs = 2 * 60 * 1000;

    // Takes the connection provider, the domain model, the logger, the OAuth client, the blob storage
    // and the notifications of the dependencies (none owned) and makes the rest in init().
    SyncServiceImpl(const QSharedPointer<QSettings>& settings,
        const vaj::network::sync::SyncDependencies& dependencies, QObject* parent = nullptr);
    ~SyncServiceImpl() override;

    // SyncService
    void updateUserAggregate() override;
    bool isRunning() override { return m_running; }
    bool isEnabled() override { return m_enabled; }
    // A run that met an outage waits for its retry.
    bool isWaitingAfterOutage() const { return m_retryTimer.isActive(); }
    // A push set-up that failed waits to be asked again.
    bool isWaitingToAskPushAgain() const { return m_pushRetryTimer.isActive(); }
    // Milliseconds until that retry; -1 when none waits.
    qint64 msUntilRetry() const
    {
        return m_retryTimer.isActive() ? qMax<qint64>(0, m_retryDueMs - m_outageClock.elapsed()) : -1;
    }
    // A run left events that could not go yet and the next one waits for its time.
    bool isWaitingToSendLater() const { return m_sendLaterTimer.isActive(); }

    // The signed-in user, made by init().
    vaj::network::sync::SyncUserImpl* syncUser() const { return m_syncUser; }
    // The collaborators that may arrive later, from their own plug-ins; not owned.
    vaj::network::PubNubService* pubNubService() const { return m_pubNubService; }
    // Stores the service; the subscription, when due, starts later on the service's own thread.
    void setPubNubService(vaj::network::PubNubService* service);
    vaj::network::sync::BlobDownloader* blobDownloader() const { return m_blobDownloader; }
    // Stores the downloader; the scans for missing files, when due, run later on the service's
    // own thread.
    void setBlobDownloader(vaj::network::sync::BlobDownloader* downloader);

    // Milliseconds until the time "Retry-After" names (seconds, or an RFC 2822 date counted from
    // date, else from now); defaultMs when it names none or a time already past.
    static qint64 retryDelay(const QString& retryAfter, const QDateTime& date, qint64 defaultMs);

    Q_INVOKABLE void downloadMissingBlobs();
    Q_INVOKABLE void downloadMissingContentBlobs();

Q_SIGNALS:
    void finished();
    void error(QString errorMessage);
    void enabled();
    void disabled();

public Q_SLOTS:
    void init();
    void enable() override;
    void disable() override;
    void onNewDocumentBlob(qulonglong documentId, QString hash);
    void onNewContentBlob(qulonglong documentId, QString hash);
    void onLoginStateChanged(vaj::network::LoginState state);
    void upSyncComplete();
    // The up-sync ended: for an outage, the run still reads the server's changes before it ends.
    void upSyncFailed(QString errorMessage, int code);
    // The up-sync met a conflict that reading the server's changes may clear: read, then send again.
    void onUpSyncBehind();
    // The up-sync left events that cannot go yet: another run is due once this one ended.
    void onUpSyncSendLater();
    void downSyncComplete();
    void doEnable();
    void activatePubnubSubscription();
    void onPubNubConfigRequestFinished(int status, QJsonDocument json);
    void onPubNubConfigRequestError(QString message, int code);
    void onPubNubMessage(QJsonDocument value);
    void syncError(QString errorMessage);
    // A runner's error with its code, which tells an outage from other failures.
    void syncFailed(QString errorMessage, int code);
    void downSyncCanceled();
    void onBlobDownloadFinished(QString hash);
    void onBlobDownloadFailed(QNetworkReply::NetworkError error);
    void onContentBlobDownloadFinished(QString hash);
    void onContentBlobDownloadFailed(QNetworkReply::NetworkError error);
    void onPublicAggregateQueued();
    void onNewHistoryEventsLogged();
    void onUserAggregateUpdated();
    // The user signed out: no run starts until the next sign-in.
    void onSignedOut();

protected:
    // The service's two runners, made in init() with dependencies(). The real runners by default;
    // tests replace them.
    virtual vaj::network::sync::DownSyncRunnerBase* createDownSyncRunner();
    virtual vaj::network::sync::UpSyncRunnerBase* createUpSyncRunner();
    // From init() on, with the sync user, the signed-id stock and the blob uploader.
    const vaj::network::sync::SyncDependencies& dependencies() const { return m_dependencies; }

    vaj::network::sync::DownSyncRunnerBase* downSyncRunner() const { return m_downSyncRunner; }
    vaj::network::sync::UpSyncRunnerBase* upSyncRunner() const { return m_upSyncRunner; }

private:
    void startUpSync();
    void startDownSync();
    void endRun();
    // Neither local changes, queued aggregates nor timers start a run any more; a down pass
    // under way is cancelled.
    void stopStartingRuns();
    // A request failed for an outage: starts it (one warning) unless one goes on, and makes sure a
    // try is due by the back-off.
    void noteOutage(const QString& cause);
    // A run succeeded: the server answers again. An outage, if one went on, is over, unless files
    // failed during it: then it ends once one of them comes through.
    void endOutage();
    // The outage is over: said once.
    void closeOutage();
    // A file transfer ended (not for an outage) while the outage waits for one to come through.
    void transferEndedAfterOutage(bool succeeded);
    void retryAfterOutage();
    void scheduleSendLater();
    void startProgressNotification();
    void stopProgressNotification();
    void retryPushConfiguration(const QObject* reply);
    // The push set-up failed, but not for good: it is asked again by the outage back-off, counted
    // from its first failure, and at once when sync reaches the server again.
    void pushSetupFailed(const QString& cause);
    void onPushServiceThread(const std::function<void()>& work);
    void checkForNewUser();
    bool shouldDownloadDocumentBlob(qulonglong documentId);
    // Asks for the document's file unless it is asked for already; the caller has checked that
    // it may be fetched.
    void requestDocumentBlob(qulonglong documentId, const QString& hash);
    // The documents reported for a pending document blob that still have its hash, by id.
    QList<QSharedPointer<vaj::model::Document>> reportedDocumentsOfHash(const QString& hash);
    bool applyDownloadedBlob(const QSharedPointer<vaj::model::Document>& document, const QString& hash);
    // Writes the blob over a folder document's own file only while that file is as the library
    // last saw it (or absent); a file changed since is kept and its version goes up instead.
    bool placeDocumentFile(
        const vaj::model::Document& document, const QString& blobPath, const QString& hash);
    void keepLocalFile(const vaj::model::Document& document, const QString& target, const QString& localHash,
        const QString& hash);
    // Replaces the target at once, and only when unchanged() still holds after the copy.
    bool writeDocumentFile(const QString& blobPath, const QString& target,
        const std::function<bool()>& unchanged, bool* changedMeanwhile);
    void clearContentBlobRequest(qulonglong documentId);
    void markContentBlobDownloaded(const QSharedPointer<vaj::model::Document>& document);
    QString documentIdsOfHash(const QString& hash, bool content);
    // A download failed: for an outage, its file is asked for again after it; else it is logged.
    void downloadFailed(const QString& failure, QNetworkReply::NetworkError error);
    void assertOnOwnThread(const char* where) const;

    bool m_running = false;
    bool m_enabled = false;
    bool m_pubNubSubscribed = false;
    // A push configuration request is in flight, or waits for its retry.
    bool m_pushConfigPending = false;
    // Asks for the push configuration again after a failed set-up; the clock runs from the first
    // failure until a set-up succeeds.
    QTimer m_pushRetryTimer { this };
    QElapsedTimer m_pushFailingClock;
    // An answer's Date could not be read and the local clock stood in: told once.
    bool m_dateFallbackLogged = false;
    // A queued server aggregate asks for one more down pass before the run ends.
    bool m_downSyncPending = false;
    // A local change during the down pass: the run goes up again before it ends.
    bool m_upSyncPending = false;
    bool m_userAggregateRequested = false;
    bool m_initialised = false;
    // The user the stored graph positions, sync time and signed ids belong to.
    QUuid m_userAtRunStart;
    // Starts the next run after an outage, unless a run is under way then.
    QTimer m_retryTimer { this };
    qint64 m_firstRetryDelayMs = defaultOutageRetryDelayMs;
    // Time since the outage began; invalid while there is none.
    QElapsedTimer m_outageClock;
    // When the retry is due, on that clock.
    qint64 m_retryDueMs = 0;
    // A file download met an outage: the missing files are asked for once it ends.
    bool m_downloadsOwed = false;
    // Runs go through again and the files that failed are asked for anew: the outage is over once
    // one of them arrives (or all ended without an outage), not at the run's end.
    bool m_outageEndsWithATransfer = false;
    // The up pass of this run met an outage: the change stays unsent for the retry, and the run
    // reads the server's changes before it ends with that failure.
    bool m_upSyncFailed = false;
    QString m_upSyncFailure;
    int m_upSyncFailureCode = 0;
    // The last up pass of this run left events that could not go yet.
    bool m_sendLaterPending = false;
    // Starts the run that sends them, unless another trigger started one first.
    QTimer m_sendLaterTimer { this };
    qint64 m_nextSendLaterDelayMs = firstSendLaterDelayMs;
    QSharedPointer<QSettings> m_settings;
    vaj::network::sync::SyncDependencies m_dependencies;
    const vaj::core::logging::LoggerPtr m_logger;
    vaj::model::DbConnectionProvider* const m_dbConnectionProvider;
    vaj::model::DomainModel* const m_domainModel;
    vaj::core::Notifications* const m_notifications;
    vaj::network::OAuth2Client* const m_oauthClient;
    vaj::network::PubNubService* m_pubNubService = nullptr;
    vaj::network::sync::SyncUserImpl* m_syncUser = nullptr;
    vaj::data::BlobStorage* const m_blobStorage;
    vaj::network::sync::BlobDownloader* m_blobDownloader = nullptr;
    vaj::network::sync::BlobUploader* m_blobUploader = nullptr;
    vaj::network::sync::SignedUuidManager* m_signedUuidManager = nullptr;
    vaj::network::sync::DownSyncRunnerBase* m_downSyncRunner = nullptr;
    vaj::network::sync::UpSyncRunnerBase* m_upSyncRunner = nullptr;
    QSharedPointer<vaj::status::ProgressNotification> m_progressNotification;
    // By hash, the download that fetches it: its end is found without sender(), whose cost grows
    // with every download connected.
    QHash<QString, QPointer<QObject>> m_pendingDocumentBlobs;
    QHash<QString, QPointer<QObject>> m_pendingContentBlobs;
    // By hash, the documents reported for a pending document blob: its end serves them by id, as
    // a look-up by hash reads every row of Documents.
    QHash<QString, QSet<qulonglong>> m_pendingBlobDocuments;
};
