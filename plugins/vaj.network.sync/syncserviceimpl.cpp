#include "plugins/vaj.network.sync/syncserviceimpl.h"

#include "model/domainmodelsignals.h"
#include "platform/notifications/notification.h"
#include "plugins/vaj.network.sync/blobdownloaderimpl.h"
#include "plugins/vaj.network.sync/blobuploaderimpl.h"
#include "plugins/vaj.network.sync/requestfailure.h"
#include "plugins/vaj.network.sync/syncqueries.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/network/jsonnetworkreply.h"

#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <limits>

namespace {

const char* const EnabledKey = "enabled";
const char* const OutageRetryDelayKey = "outageRetryDelayMs";
// How long a file transfer may go without progress before it is given up (milliseconds); runs of
// whole programs against a stalling server set it short.
const char* const TransferStallLimitKey = "transferStallLimitMs";
const char* const AggregatesChanged = "aggregates/changed";
const char* const RegistrationActivated = "registration/activated";

} // namespace

SyncServiceImpl::SyncServiceImpl(const QSharedPointer<QSettings>& settings,
    const vaj::network::sync::SyncDependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_enabled(settings->value(QLatin1String(EnabledKey), false).toBool())
    , m_settings(settings)
    , m_dependencies(dependencies)
    , m_logger(dependencies.logger)
    , m_dbConnectionProvider(dependencies.dbConnectionProvider)
    , m_domainModel(dependencies.domainModel)
    , m_notifications(dependencies.notifications)
    , m_oauthClient(dependencies.oauthClient)
    , m_blobStorage(dependencies.blobStorage)
{
    // What init() makes comes from here, not from the caller.
    m_dependencies.syncUser = nullptr;
    m_dependencies.signedUuidManager = nullptr;
    m_dependencies.blobUploader = nullptr;
    const qint64 firstDelay
        = settings->value(QLatin1String(OutageRetryDelayKey), defaultOutageRetryDelayMs).toLongLong();
    m_firstRetryDelayMs = qBound<qint64>(1, firstDelay, maxOutageRetryDelayMs);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &SyncServiceImpl::retryAfterOutage);
    m_pushRetryTimer.setSingleShot(true);
    connect(&m_pushRetryTimer, &QTimer::timeout, this, &SyncServiceImpl::activatePubnubSubscription);
    m_sendLaterTimer.setSingleShot(true);
    connect(&m_sendLaterTimer, &QTimer::timeout, this, &SyncServiceImpl::retryAfterOutage);
}

SyncServiceImpl::~SyncServiceImpl()
{
    // A run cut short by the end of the thread must not leave its notification up.
    if (m_progressNotification)
        Q_EMIT m_progressNotification->done();
}

void SyncServiceImpl::assertOnOwnThread(const char* where) const
{
    Q_ASSERT_X(QThread::currentThread() == thread(), where, "runs on the sync service's own thread");
}

void SyncServiceImpl::init()
{
    assertOnOwnThread("SyncServiceImpl::init");
    if (m_initialised)
        return;
    m_initialised = true;
    m_syncUser = new vaj::network::sync::SyncUserImpl(m_settings, this);
    m_syncUser->setDbConnectionProvider(m_dbConnectionProvider);
    m_dependencies.syncUser = m_syncUser;

    auto* uploader = new vaj::network::BlobUploaderImpl(m_dependencies, this);
    const int stallLimitMs = qMax(1000,
        m_settings->value(QLatin1String(TransferStallLimitKey), vaj::network::sync::TransferStallLimitMs)
            .toInt());
    uploader->setStallLimit(stallLimitMs);
    if (auto* downloader = dynamic_cast<vaj::network::sync::BlobDownloaderImpl*>(m_blobDownloader))
        downloader->setStallLimit(stallLimitMs);
    m_blobUploader = uploader;
    m_dependencies.blobUploader = m_blobUploader;

    m_signedUuidManager = new vaj::network::sync::SignedUuidManager(m_dependencies, this);
    const int prefetchCount = m_settings->value(QStringLiteral("uuidPrefetchCount"), 100).toInt();
    m_signedUuidManager->setPrefetchCount(
        quint16(qBound(1, prefetchCount, int(vaj::network::sync::SignedUuidManager::MaxPrefetchCount))));
    m_dependencies.signedUuidManager = m_signedUuidManager;

    m_downSyncRunner = createDownSyncRunner();
    m_upSyncRunner = createUpSyncRunner();
    if (!m_downSyncRunner || !m_upSyncRunner) {
        VAJ_LOG(m_logger, Error) << "No sync runners: synchronisation stays off";
        return;
    }
    using vaj::network::sync::DownSyncRunnerBase;
    connect(m_downSyncRunner, &DownSyncRunnerBase::done, this, &SyncServiceImpl::downSyncComplete);
    connect(m_downSyncRunner, &DownSyncRunnerBase::error, this, &SyncServiceImpl::syncFailed);
    connect(m_downSyncRunner, &DownSyncRunnerBase::canceled, this, &SyncServiceImpl::downSyncCanceled);
    connect(
        m_downSyncRunner, &DownSyncRunnerBase::newDocumentBlob, this, &SyncServiceImpl::onNewDocumentBlob);
    connect(m_downSyncRunner, &DownSyncRunnerBase::newContentBlob, this, &SyncServiceImpl::onNewContentBlob);
    connect(m_downSyncRunner, &DownSyncRunnerBase::userAggregateUpdated, this,
        &SyncServiceImpl::onUserAggregateUpdated);
    m_downSyncRunner->setupProcessors();

    using vaj::network::OAuth2ClientSignals;
    OAuth2ClientSignals* client = m_oauthClient->asQObject();
    connect(client, &OAuth2ClientSignals::loginStateChanged, this, &SyncServiceImpl::onLoginStateChanged);
    connect(
        client, &OAuth2ClientSignals::credentialsFetched, this, &SyncServiceImpl::activatePubnubSubscription);
    connect(client, &OAuth2ClientSignals::loggedOut, this, &SyncServiceImpl::onSignedOut);

    using vaj::network::sync::UpSyncRunnerBase;
    connect(m_upSyncRunner, &UpSyncRunnerBase::done, this, &SyncServiceImpl::upSyncComplete);
    connect(m_upSyncRunner, &UpSyncRunnerBase::error, this, &SyncServiceImpl::upSyncFailed);
    connect(m_upSyncRunner, &UpSyncRunnerBase::readDownNeeded, this, &SyncServiceImpl::onUpSyncBehind);
    connect(m_upSyncRunner, &UpSyncRunnerBase::sendLater, this, &SyncServiceImpl::onUpSyncSendLater);

    // What the setters held back until the service had its workers.
    if (m_pubNubService && !m_oauthClient->clientId().isEmpty())
        activatePubnubSubscription();

    if (!m_oauthClient->isLoggedIn()) {
        // The first login after such a start switches synchronisation on.
        connect(client, &OAuth2ClientSignals::loggedIn, this, &SyncServiceImpl::enable, Qt::UniqueConnection);
        return;
    }
    if (m_enabled)
        doEnable();
}

void SyncServiceImpl::setPubNubService(vaj::network::PubNubService* service)
{
    m_pubNubService = service;
    if (!service || !m_initialised)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pubNubService && !m_oauthClient->clientId().isEmpty())
                activatePubnubSubscription();
        },
        Qt::QueuedConnection);
}

void SyncServiceImpl::setBlobDownloader(vaj::network::sync::BlobDownloader* downloader)
{
    m_blobDownloader = downloader;
    if (!downloader || !m_initialised)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_enabled && m_oauthClient && m_oauthClient->isLoggedIn()) {
                downloadMissingBlobs();
                downloadMissingContentBlobs();
            }
        },
        Qt::QueuedConnection);
}

// Switching on and off

void SyncServiceImpl::enable()
{
    m_enabled = true;
    m_settings->setValue(QLatin1String(EnabledKey), true);
    doEnable();
}

void SyncServiceImpl::doEnable()
{
    assertOnOwnThread("SyncServiceImpl::doEnable");
    if (m_running) {
        Q_EMIT enabled();
        return;
    }
    if (!m_oauthClient->isLoggedIn()) {
        connect(m_oauthClient->asQObject(), &vaj::network::OAuth2ClientSignals::loggedIn, this,
            &SyncServiceImpl::doEnable, Qt::UniqueConnection);
        Q_EMIT enabled();
        return;
    }
    activatePubnubSubscription();
    updateUserAggregate();
    using vaj::model::DomainModelSignals;
    DomainModelSignals* model = m_domainModel->object();
    connect(model, &DomainModelSignals::historyEventLogged, this, &SyncServiceImpl::onNewHistoryEventsLogged,
        Qt::UniqueConnection);
    connect(model, &DomainModelSignals::publicAggregateQueued, this,
        &SyncServiceImpl::onPublicAggregateQueued, Qt::UniqueConnection);
    if (m_blobDownloader) {
        downloadMissingBlobs();
        downloadMissingContentBlobs();
    }
    Q_EMIT enabled();
}

void SyncServiceImpl::disable()
{
    assertOnOwnThread("SyncServiceImpl::disable");
    m_enabled = false;
    m_settings->setValue(QLatin1String(EnabledKey), false);
    stopStartingRuns();
    Q_EMIT disabled();
}

void SyncServiceImpl::stopStartingRuns()
{
    using vaj::model::DomainModelSignals;
    DomainModelSignals* model = m_domainModel->object();
    disconnect(
        model, &DomainModelSignals::historyEventLogged, this, &SyncServiceImpl::onNewHistoryEventsLogged);
    disconnect(
        model, &DomainModelSignals::publicAggregateQueued, this, &SyncServiceImpl::onPublicAggregateQueued);
    m_retryTimer.stop();
    m_outageClock.invalidate();
    m_outageEndsWithATransfer = false;
    m_sendLaterTimer.stop();
    if (m_running)
        m_downSyncRunner->cancel();
}

void SyncServiceImpl::onSignedOut()
{
    assertOnOwnThread("SyncServiceImpl::onSignedOut");
    // Without an account no request can be signed: every run would fail at its first request.
    // Local changes keep waiting in the history and go with the first run after the next sign-in;
    // synchronisation stays switched on.
    VAJ_LOG(m_logger, Info) << "Signed out: synchronisation waits for the next sign-in";
    stopStartingRuns();
    if (m_enabled) {
        connect(m_oauthClient->asQObject(), &vaj::network::OAuth2ClientSignals::loggedIn, this,
            &SyncServiceImpl::doEnable, Qt::UniqueConnection);
    }
}

// A sync run

void SyncServiceImpl::updateUserAggregate()
{
    assertOnOwnThread("SyncServiceImpl::updateUserAggregate");
    if (m_running)
        return;
    // Whatever starts this run replaces a wait for a file to be written. A try due after an
    // outage stays due: this run may meet the outage as well.
    m_sendLaterTimer.stop();
    m_running = true;
    m_userAggregateRequested = true;
    m_userAtRunStart = m_syncUser->uuid();
    m_downSyncRunner->updateUserAggregate();
}

void SyncServiceImpl::onUserAggregateUpdated()
{
    if (!m_userAggregateRequested)
        return;
    m_userAggregateRequested = false;
    checkForNewUser();
    startUpSync();
}

void SyncServiceImpl::checkForNewUser()
{
    const QUuid user = m_syncUser->uuid();
    if (m_userAtRunStart.isNull() || user == m_userAtRunStart)
        return;
    // Positions, sync time and signed ids were the previous user's; the new one starts afresh.
    VAJ_LOG(m_logger, Info) << "Another user signed in: " << user.toString()
                            << ", forgetting the sync state of " << m_userAtRunStart.toString();
    m_settings->remove(vaj::network::sync::SyncUserImpl::getSettingsKey(vaj::network::sync::User::Up));
    m_settings->remove(vaj::network::sync::SyncUserImpl::getSettingsKey(vaj::network::sync::User::Down));
    m_settings->remove(QStringLiteral("downSync/lastSyncTime"));
    m_settings->sync();
    const auto db = m_dbConnectionProvider->connection("SyncServiceImpl::checkForNewUser");
    const vaj::util::Result<> cleared
        = db ? vaj::network::sync::clearSignedUuids(*db) : vaj::util::Result<>();
    if (!db || !cleared) {
        VAJ_LOG(m_logger, Error) << "Could not drop the previous user's signed ids: "
                                 << cleared.errorString();
    }
}

void SyncServiceImpl::startUpSync()
{
    VAJ_LOG(m_logger, Trace) << "Starting up-sync";
    m_sendLaterPending = false;
    startProgressNotification();
    m_upSyncRunner->run();
}

void SyncServiceImpl::upSyncComplete()
{
    VAJ_LOG(m_logger, Trace) << "Up-Sync complete";
    startDownSync();
}

void SyncServiceImpl::upSyncFailed(QString errorMessage, int code)
{
    // Reading needs nothing of what failed: the user aggregate was read a moment ago, and the
    // change stays unsent until the retry. A failure of our own, or no token, ends the run here.
    if (!m_enabled || !vaj::network::sync::classifyRequestFailure(errorMessage, code).outage) {
        syncFailed(errorMessage, code);
        return;
    }
    VAJ_LOG(m_logger, Trace) << "Up-Sync met an outage; reading the server's changes before the run ends";
    m_upSyncFailed = true;
    m_upSyncFailure = errorMessage;
    m_upSyncFailureCode = code;
    startDownSync();
}

void SyncServiceImpl::onUpSyncSendLater()
{
    m_sendLaterPending = true;
}

void SyncServiceImpl::onUpSyncBehind()
{
    VAJ_LOG(m_logger, Trace) << "Up-Sync waits for a down-sync";
    m_upSyncPending = true;
    startDownSync();
}

void SyncServiceImpl::startDownSync()
{
    VAJ_LOG(m_logger, Trace) << "Starting down-sync";
    m_downSyncRunner->run();
}

void SyncServiceImpl::downSyncComplete()
{
    // A pass that finished despite a cancel (one in its graph step) still owes the local
    // change its up-sync.
    if (m_upSyncPending) {
        m_upSyncPending = false;
        m_downSyncPending = false;
        startUpSync();
    } else if (m_downSyncPending) {
        m_downSyncPending = false;
        startDownSync();
    } else if (m_upSyncFailed) {
        // Read; the change that could not go comes again after the back-off.
        m_upSyncFailed = false;
        syncFailed(m_upSyncFailure, m_upSyncFailureCode);
    } else {
        const bool sendLater = m_sendLaterPending;
        endRun();
        endOutage();
        if (sendLater && m_enabled)
            scheduleSendLater();
        else
            m_nextSendLaterDelayMs = firstSendLaterDelayMs;
        Q_EMIT finished();
    }
}

void SyncServiceImpl::downSyncCanceled()
{
    if (m_upSyncPending && m_enabled) {
        m_upSyncPending = false;
        m_downSyncPending = false;
        startUpSync();
        return;
    }
    // Cancelled by disable(): the run ends here.
    endRun();
    Q_EMIT finished();
}

void SyncServiceImpl::syncError(QString errorMessage)
{
    syncFailed(errorMessage, -1);
}

void SyncServiceImpl::syncFailed(QString errorMessage, int code)
{
    if (m_upSyncFailed) {
        m_upSyncFailed = false;
        // The read after an up pass that met an outage failed as well: the change that could not
        // go must come again after the back-off, whatever the read met.
        const bool readFailedForGood = code != QNetworkReply::AuthenticationRequiredError
            && !vaj::network::sync::classifyRequestFailure(errorMessage, code).outage;
        if (readFailedForGood) {
            VAJ_LOG(m_logger, Error) << errorMessage;
            errorMessage = m_upSyncFailure;
            code = m_upSyncFailureCode;
        }
    }
    const vaj::network::sync::RequestFailure failure
        = vaj::network::sync::classifyRequestFailure(errorMessage, code);
    // No token for a signed-in user: the account server could not be reached either. Without a
    // user, a request that was under way at the sign-out: said once here, not as a fault.
    const bool noToken
        = code == QNetworkReply::AuthenticationRequiredError && m_oauthClient && m_oauthClient->isLoggedIn();
    const bool signedOut
        = code == QNetworkReply::AuthenticationRequiredError && m_oauthClient && !m_oauthClient->isLoggedIn();
    // The run is over: nothing it had pending may start a step of a later one.
    m_userAggregateRequested = false;
    endRun();
    if ((failure.outage || noToken) && m_enabled)
        noteOutage(failure.cause);
    else if (failure.outage || noToken)
        VAJ_LOG(m_logger, Warn) << "Sync could not reach the server (" << failure.cause << ")";
    else if (signedOut)
        VAJ_LOG(m_logger, Info) << "The sync run ended at the sign-out (" << errorMessage << ")";
    else
        VAJ_LOG(m_logger, Error) << errorMessage;
    Q_EMIT error(errorMessage);
}

qint64 SyncServiceImpl::outageRetryDelay(qint64 firstDelayMs, qint64 outageMs)
{
    return qBound(firstDelayMs, outageMs / 3, qMax(firstDelayMs, maxOutageRetryDelayMs));
}

void SyncServiceImpl::noteOutage(const QString& cause)
{
    // Files that were asked for again fail once more: the outage goes on.
    m_outageEndsWithATransfer = false;
    const bool starting = !m_outageClock.isValid();
    if (starting)
        m_outageClock.start();
    const qint64 now = m_outageClock.elapsed();
    const qint64 delay = outageRetryDelay(m_firstRetryDelayMs, now);
    if (!m_retryTimer.isActive() || m_retryDueMs > now + delay) {
        m_retryDueMs = now + delay;
        m_retryTimer.start(int(delay));
    }
    const qint64 next = m_retryDueMs - now;
    const QString when = QStringLiteral("trying again in %1 s, at %2")
                             .arg(QString::number(double(next) / 1000.0),
                                 QDateTime::currentDateTime().addMSecs(next).toString(Qt::ISODate));
    if (starting)
        VAJ_LOG(m_logger, Warn) << "Sync is waiting for the server (" << cause << "); " << when;
    else
        VAJ_LOG(m_logger, Debug) << "Sync still cannot reach the server (" << cause << "); " << when;
}

void SyncServiceImpl::endOutage()
{
    if (!m_outageClock.isValid() || m_outageEndsWithATransfer)
        return;
    m_retryTimer.stop();
    // What failed during the outage goes now, not at its own next try.
    if (m_pushFailingClock.isValid() && !m_pubNubSubscribed)
        activatePubnubSubscription();
    if (m_downloadsOwed && m_enabled && m_oauthClient->isLoggedIn()) {
        m_downloadsOwed = false;
        downloadMissingBlobs();
        downloadMissingContentBlobs();
        // The server's API answers, but its file transfers may still fail: were the outage over
        // now, each failed try would start it again, told anew every cycle.
        if (!m_pendingDocumentBlobs.isEmpty() || !m_pendingContentBlobs.isEmpty()) {
            m_outageEndsWithATransfer = true;
            return;
        }
    }
    closeOutage();
}

void SyncServiceImpl::closeOutage()
{
    m_outageEndsWithATransfer = false;
    if (!m_outageClock.isValid())
        return;
    VAJ_LOG(m_logger, Info) << "Sync reaches the server again, after an outage of "
                            << QString::number(double(m_outageClock.elapsed()) / 1000.0, 'f', 1) << " s";
    m_outageClock.invalidate();
}

void SyncServiceImpl::transferEndedAfterOutage(bool succeeded)
{
    if (!m_outageEndsWithATransfer)
        return;
    if (succeeded || (m_pendingDocumentBlobs.isEmpty() && m_pendingContentBlobs.isEmpty()))
        closeOutage();
}

void SyncServiceImpl::scheduleSendLater()
{
    const qint64 delay = m_nextSendLaterDelayMs;
    m_nextSendLaterDelayMs = qMin(delay * 2, maxSendLaterDelayMs);
    m_sendLaterTimer.start(int(delay));
    VAJ_LOG(m_logger, Info) << "Changes that could not go yet are tried again in "
                            << QString::number(double(delay) / 1000.0) << " s";
}

void SyncServiceImpl::retryAfterOutage()
{
    // A run under way (started by another trigger) is this try.
    if (m_running || !m_enabled || !m_oauthClient->isLoggedIn())
        return;
    VAJ_LOG(m_logger, Debug) << "Trying to sync again";
    updateUserAggregate();
}

void SyncServiceImpl::endRun()
{
    m_upSyncFailed = false;
    m_sendLaterPending = false;
    m_upSyncPending = false;
    m_downSyncPending = false;
    // A run that failed before its up-sync never showed a notification.
    if (m_progressNotification)
        stopProgressNotification();
    m_running = false;
}

void SyncServiceImpl::onPublicAggregateQueued()
{
    if (!m_running)
        updateUserAggregate();
    else
        m_downSyncPending = true;
}

void SyncServiceImpl::onNewHistoryEventsLogged()
{
    if (!m_running) {
        updateUserAggregate();
    } else if (m_upSyncFailed) {
        // The read after an up pass that met an outage is not cut short for an up pass that
        // would meet it again: the retry after the back-off sends the change.
    } else if (m_downSyncRunner->isRunning() && !m_upSyncPending) {
        // A read the up-sync waits for runs to its end (cut short, it would leave the graph
        // position behind the server's); the up-sync after it takes the new event.
        m_upSyncPending = true;
        m_downSyncRunner->cancel();
    }
    // Otherwise the up-sync in progress, or the one about to start, takes the new event.
}

// Progress

void SyncServiceImpl::startProgressNotification()
{
    // One notification per run, also when a cancelled down pass sends the run up again.
    if (m_progressNotification)
        return;
    m_progressNotification.reset(new vaj::status::ProgressNotification);
    m_progressNotification->maxValue = 0;
    //% "Synchronizing your documents"
    m_progressNotification->withMessage(qtTrId("SyncProgress"));
    if (m_notifications)
        m_notifications->addNotification(m_progressNotification);
}

void SyncServiceImpl::stopProgressNotification()
{
    if (!m_progressNotification) {
        VAJ_LOG(m_logger, Error) << "Tried to stop progress notification although it wasn't started";
        return;
    }
    Q_EMIT m_progressNotification->done();
    m_progressNotification.reset();
}

// Push channel

void SyncServiceImpl::activatePubnubSubscription()
{
    // Several start-up steps ask for it; one request at a time answers them all.
    if (m_pubNubSubscribed || m_pushConfigPending)
        return;
    if (!m_pubNubService) {
        VAJ_LOG(m_logger, Warn) << "PubNub activation requested but service unavailable";
        return;
    }
    vaj::network::JsonNetworkReply* reply = m_oauthClient->requestPubNubConfig();
    if (!reply)
        return;
    m_pushRetryTimer.stop();
    m_pushConfigPending = true;
    connect(reply, &vaj::network::JsonNetworkReply::finished, this,
        &SyncServiceImpl::onPubNubConfigRequestFinished);
    connect(
        reply, &vaj::network::JsonNetworkReply::error, this, &SyncServiceImpl::onPubNubConfigRequestError);
}

void SyncServiceImpl::retryPushConfiguration(const QObject* reply)
{
    QByteArray retryAfter;
    QByteArray date;
    if (auto* json = qobject_cast<vaj::network::JsonNetworkReply*>(const_cast<QObject*>(reply))) {
        retryAfter = json->rawHeader("Retry-After");
        date = json->rawHeader("Date");
    }
    const QDateTime serverTime = QDateTime::fromString(QString::fromLatin1(date), Qt::RFC2822Date);
    if (!date.isEmpty() && !serverTime.isValid() && !m_dateFallbackLogged) {
        // Said once: a server that sends such a header sends it with every answer.
        m_dateFallbackLogged = true;
        VAJ_LOG(m_logger, Warn) << "Push configuration reply with a Date that cannot be read (\""
                                << QString::fromLatin1(date.left(100))
                                << "\"); counting from the local clock";
    }
    const qint64 delay = retryDelay(QString::fromLatin1(retryAfter), serverTime, defaultRetryDelayMs);
    VAJ_LOG(m_logger, Info) << "Push configuration unavailable, asking again in " << delay << " ms";
    // Still pending while it waits, so no other step asks before the server said it may.
    QTimer::singleShot(int(qMin<qint64>(delay, std::numeric_limits<int>::max())), this, [this] {
        m_pushConfigPending = false;
        activatePubnubSubscription();
    });
}

void SyncServiceImpl::onPubNubConfigRequestFinished(int status, QJsonDocument json)
{
    sender()->deleteLater();
    m_pushConfigPending = status == 503;
    if (status == 503) {
        retryPushConfiguration(sender());
        return;
    }
    if (json.isNull() || json.isEmpty()) {
        VAJ_LOG(m_logger, Error) << "PubNub subscription reply empty";
        pushSetupFailed(QStringLiteral("empty reply"));
        return;
    }
    const QJsonObject config = json.object();
    const QJsonValue subKey = config.value(QLatin1String("sub-key"));
    if (!subKey.isString()) {
        VAJ_LOG(m_logger, Error) << "No subscription key in PubNub response";
        pushSetupFailed(QStringLiteral("no subscription key"));
        return;
    }
    const QByteArray subscribeKey = subKey.toString().toLocal8Bit();
    const QJsonValue secret = config.value(QLatin1String("notification-secret"));
    if (!secret.isString()) {
        VAJ_LOG(m_logger, Error) << "No cipher key in PubNub response";
        onPushServiceThread(
            [service = m_pubNubService, subscribeKey] { service->setSubscribeKey(subscribeKey); });
        pushSetupFailed(QStringLiteral("no cipher key"));
        return;
    }
    const QByteArray cipherKey = QByteArray::fromBase64(secret.toString().toLocal8Bit());
    connect(m_pubNubService, &vaj::network::PubNubService::message, this, &SyncServiceImpl::onPubNubMessage,
        Qt::UniqueConnection);
    onPushServiceThread(
        [service = m_pubNubService, subscribeKey, cipherKey, channel = m_oauthClient->clientId()] {
            service->setSubscribeKey(subscribeKey);
            service->setCipherKey(cipherKey);
            service->subscribe(channel);
        });
    m_pubNubSubscribed = true;
    m_pushRetryTimer.stop();
    if (m_pushFailingClock.isValid()) {
        VAJ_LOG(m_logger, Info) << "Push notifications are set up";
        m_pushFailingClock.invalidate();
    }
}

void SyncServiceImpl::onPushServiceThread(const std::function<void()>& work)
{
    // The push service makes its requests on its own thread (the user interface's).
    QObject* service = m_pubNubService->asQObject();
    if (service->thread() == QThread::currentThread())
        work();
    else
        QMetaObject::invokeMethod(service, work, Qt::QueuedConnection);
}

void SyncServiceImpl::onPubNubConfigRequestError(QString message, int code)
{
    sender()->deleteLater();
    // A 503 comes as an error: with the status as its code when its body is JSON, else with the
    // network layer's number; a proxy's HTML page must be waited out all the same.
    auto* reply = qobject_cast<vaj::network::JsonNetworkReply*>(sender());
    const bool unavailable = code == 503 || (reply && reply->httpStatus() == 503);
    m_pushConfigPending = unavailable;
    if (unavailable) {
        retryPushConfiguration(sender());
        return;
    }
    // Refused for good: the server answered the request itself with a status that another try
    // will not change. Anything else (no connection, a time-out, a server in trouble) comes again.
    const int status = reply ? reply->httpStatus() : 0;
    const bool refused = status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
    if (refused) {
        VAJ_LOG(m_logger, Warn) << "Could not setup PubNub notifications: " << message << " (" << code << ")";
        return;
    }
    pushSetupFailed(QStringLiteral("%1 (%2)").arg(message).arg(code));
}

void SyncServiceImpl::pushSetupFailed(const QString& cause)
{
    const bool first = !m_pushFailingClock.isValid();
    if (first)
        m_pushFailingClock.start();
    const qint64 delay = outageRetryDelay(m_firstRetryDelayMs, m_pushFailingClock.elapsed());
    m_pushRetryTimer.start(int(delay));
    if (first) {
        VAJ_LOG(m_logger, Warn) << "Could not setup PubNub notifications: " << cause << "; asking again in "
                                << QString::number(double(delay) / 1000.0) << " s";
    } else {
        VAJ_LOG(m_logger, Debug) << "Push set-up failed again: " << cause << "; asking again in "
                                 << QString::number(double(delay) / 1000.0) << " s";
    }
}

qint64 SyncServiceImpl::retryDelay(const QString& retryAfter, const QDateTime& date, qint64 defaultMs)
{
    const QString text = retryAfter.trimmed();
    if (text.isEmpty())
        return defaultMs;
    bool isNumber = false;
    const qint64 seconds = text.toLongLong(&isNumber);
    if (isNumber)
        return seconds >= 0 ? seconds * 1000 : defaultMs;
    const QDateTime retryAt = QDateTime::fromString(text, Qt::RFC2822Date);
    if (!retryAt.isValid())
        return defaultMs;
    const QDateTime reference = date.isValid() ? date : QDateTime::currentDateTime();
    return reference < retryAt ? reference.msecsTo(retryAt) : defaultMs;
}

void SyncServiceImpl::onPubNubMessage(QJsonDocument value)
{
    const QString event = value.object().value(QLatin1String("event")).toString();
    if (event == QLatin1String(AggregatesChanged)) {
        if (m_enabled && m_oauthClient->isLoggedIn())
            onPublicAggregateQueued(); // during a run: one more down pass, never dropped
    } else if (event == QLatin1String(RegistrationActivated)) {
        updateUserAggregate();
    }
}

void SyncServiceImpl::onLoginStateChanged(vaj::network::LoginState state)
{
    if (state == vaj::network::PendingActivation && m_pubNubService)
        activatePubnubSubscription();
}
