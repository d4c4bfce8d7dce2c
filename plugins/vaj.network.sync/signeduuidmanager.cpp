/*
 * Hands out server-signed aggregate ids from a stock kept in the database and refills that stock
 * from the server. requestUuidFor first tries the stock: for an event it asks for the id kept with
 * that event, otherwise it takes any stocked id, and it answers on the next pass of the event
 * loop. On a miss it queues a waiting request and starts a prefetch unless one is already under
 * way. onUuidsPrefetched gives the waiting requests one id each in queue order, keeps an id with
 * its event where the request names one, stores the surplus and prefetches again while requests
 * still wait. A failed prefetch fails every waiting request.
 */
#include "signeduuidmanager.h"

#include "requestfailure.h"
#include "syncqueries.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>

namespace vaj::network::sync {

SignedUuidRequest::SignedUuidRequest(const QUuid& uuid, const QString& signature, QObject* parent)
    : QObject(parent)
    , m_uuid(uuid)
    , m_signature(signature)
{
    // Queued, so the caller can connect to finished() after the constructor returns; an emission
    // inside the constructor would reach no receiver.
    QMetaObject::invokeMethod(this, &SignedUuidRequest::fireFinished, Qt::QueuedConnection);
}

SignedUuidRequest::SignedUuidRequest(QObject* parent)
    : QObject(parent)
{
}

void SignedUuidRequest::fireFinished()
{
    Q_EMIT finished(m_uuid, m_signature);
}

SignedUuidManager::SignedUuidManager(const SyncDependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_oauthClient(dependencies.oauthClient)
    , m_dbConnectionProvider(dependencies.dbConnectionProvider)
    , m_logger(dependencies.logger)
{
}

void SignedUuidManager::setPrefetchCount(quint16 count)
{
    // For example, 0 becomes 1 and 5000 becomes 1000.
    m_prefetchCount = qBound<quint16>(1, count, MaxPrefetchCount);
}

SignedUuidRequest* SignedUuidManager::requestUuid()
{
    // Event id 0 means no event: the id comes from the general stock and is kept with nothing.
    return requestUuidFor(0);
}

SignedUuidRequest* SignedUuidManager::requestUuidFor(qulonglong eventId)
{
    if (!m_dbConnectionProvider || !m_oauthClient) {
        VAJ_LOG(m_logger, Error) << "Dependencies not set in SignedUuidManager";
        return failingRequest(QStringLiteral("the stock of signed UUIDs lacks its dependencies"));
    }
    QUuid uuid;
    QString signature;
    // takeFromStock returns false both when nothing is stocked and when the database failed;
    // either way the id is asked of the server.
    if (takeFromStock(eventId, &uuid, &signature))
        return new SignedUuidRequest(uuid, signature, this);
    // Sign-in is checked only after a stock miss, so a stocked id is handed out even while signed
    // out.
    if (!m_oauthClient->isLoggedIn()) {
        VAJ_LOG(m_logger, Error) << "Need to fetch new signed UUIDs, but user is not logged in.";
        return failingRequest(QStringLiteral("no user is signed in"));
    }
    auto* request = new SignedUuidRequest(this);
    request->setEventId(eventId);
    // The queue holds QPointers, so a request its receiver has already deleted is skipped when the
    // answer comes.
    m_waitingRequests.append(request);
    prefetchUuids();
    return request;
}

SignedUuidRequest* SignedUuidManager::failingRequest(const QString& failure)
{
    auto* request = new SignedUuidRequest(this);
    request->setFailure(failure, false);
    // Queued for the same reason as a stocked answer: the caller must be able to connect error()
    // first.
    QMetaObject::invokeMethod(request, &SignedUuidRequest::error, Qt::QueuedConnection);
    return request;
}

bool SignedUuidManager::takeFromStock(qulonglong eventId, QUuid* uuid, QString* signature)
{
    const model::DbHandle db = m_dbConnectionProvider->connection("SignedUuidManager::fetchUuidFromDatabase");
    if (!db)
        return false;
    const util::Result<std::optional<SignedUuid>> taken
        = eventId ? signedUuidForEvent(*db, eventId) : takeSignedUuid(*db);
    if (!taken) {
        VAJ_LOG(m_logger, Error) << "Could not query database: " << taken.errorString();
        return false;
    }
    if (!taken->has_value())
        return false;
    *uuid = taken->value().uuid;
    *signature = taken->value().signature;
    return true;
}

void SignedUuidManager::prefetchUuids()
{
    // While a prefetch is under way, a new request only joins the queue and is served from that
    // prefetch's answer or from the next one.
    if (m_prefetchReply)
        return;
    SignedReply* reply
        = m_oauthClient->post(QStringLiteral("/ids?count=%1").arg(m_prefetchCount), QByteArray());
    if (!reply) {
        VAJ_LOG(m_logger, Error) << "Could not fetch signed UUIDs from server: no request";
        failWaitingRequests(QStringLiteral("no request"));
        return;
    }
    // Owned here, so a stop that ends the thread with the request under way releases it.
    reply->setParent(this);
    m_prefetchReply = reply;
    connect(reply, &SignedReply::finished, this, &SignedUuidManager::onUuidsPrefetched);
    connect(reply, &SignedReply::error, this, &SignedUuidManager::onUuidPrefetchError);
}

void SignedUuidManager::onUuidsPrefetched(QJsonDocument json)
{
    // Released first, so the prefetchUuids call at the end is not stopped by the reply that just
    // finished.
    releasePrefetchReply();
    QList<SignedUuid> usable;
    if (json.isArray()) {
        const QJsonArray items = json.array();
        for (const QJsonValue& item : items) {
            const QJsonObject object = item.toObject();
            const QUuid uuid = helper::uuidFromText(object.value(QStringLiteral("id")).toString());
            const QString signature = object.value(QStringLiteral("signature")).toString();
            // An id the server would not accept back is worth nothing.
            if (!uuid.isNull() && !signature.isEmpty())
                usable.append({ uuid, signature });
        }
    }
    if (usable.isEmpty()) {
        // Asking again at once would only repeat the same answer.
        VAJ_LOG(m_logger, Error) << "The server sent no usable signed UUIDs";
        failWaitingRequests(QStringLiteral("the server sent no usable signed UUIDs"));
        return;
    }
    int next = 0;
    // This ends when either side runs out. With 3 usable ids and 5 waiting requests, three are
    // served and a new prefetch starts for the other two. With 5 ids and 2 requests, the last 3
    // ids go to the stock.
    while (next < usable.size() && !m_waitingRequests.isEmpty()) {
        const QPointer<SignedUuidRequest> request = m_waitingRequests.takeFirst();
        // A deleted request takes no id, so that id goes to the next request.
        if (!request)
            continue;
        const SignedUuid& item = usable.at(next++);
        // An id that cannot be kept with its event must not go out: a crash after the post would
        // leave the event to create its aggregate a second time.
        if (request->eventId() && !keepWithEvent(request->eventId(), item.uuid, item.signature)) {
            request->setFailure(QStringLiteral("could not keep the signed UUID with its event"), false);
            Q_EMIT request->error();
        } else {
            Q_EMIT request->finished(item.uuid, item.signature);
        }
    }
    const QList<SignedUuid> rest = usable.mid(next);
    if (!rest.isEmpty()) {
        const model::DbHandle db
            = m_dbConnectionProvider->connection("SignedUuidManager::storeUuidInDatabase");
        // A failure to store the surplus is only logged; those ids are then lost.
        const util::Result<> stored = db ? storeSignedUuids(*db, rest) : util::Result<>();
        if (!db || !stored) {
            VAJ_LOG(m_logger, Error) << "Could not store signed UUIDs: " << stored.errorString();
        }
    }
    // Each answer served at least one request, so this ends.
    if (!m_waitingRequests.isEmpty())
        prefetchUuids();
}

bool SignedUuidManager::keepWithEvent(qulonglong eventId, const QUuid& uuid, const QString& signature)
{
    const model::DbHandle db = m_dbConnectionProvider->connection("SignedUuidManager::storeUuidInDatabase");
    // Without a connection, kept stays a default Result and the failure is logged with its error
    // string.
    const util::Result<> kept = db ? keepSignedUuid(*db, eventId, { uuid, signature }) : util::Result<>();
    if (db && kept)
        return true;
    VAJ_LOG(m_logger, Error) << "Could not keep the signed UUID of history event " << quint64(eventId) << ": "
                             << kept.errorString();
    return false;
}

void SignedUuidManager::onUuidPrefetchError(QString message, int code)
{
    releasePrefetchReply();
    const RequestFailure failure = classifyRequestFailure(message, code);
    // An outage is the sync service's to report, once, with when it tries again; the stock is
    // refilled by the first request after it. Without a token (signed out, or the account server
    // away) the run that waits for the ids fails with it, and the sync service says why.
    if (failure.outage || code == QNetworkReply::AuthenticationRequiredError) {
        VAJ_LOG(m_logger, Debug) << "Could not fetch signed UUIDs from server for now: " << failure.cause;
    } else {
        VAJ_LOG(m_logger, Error) << "Could not fetch signed UUIDs from server: " << message << " (" << code
                                 << ")";
    }
    // Every waiting request fails with the same cause. The outage flag tells receivers a wait from
    // a refusal.
    failWaitingRequests(failure.cause, failure.outage);
}

void SignedUuidManager::failWaitingRequests(const QString& failure, bool outage)
{
    // Copied and cleared before any error() is emitted. A receiver that requests again from its
    // slot then queues into a fresh list and may start a new prefetch, instead of being failed by
    // this loop.
    const QList<QPointer<SignedUuidRequest>> waiting = m_waitingRequests;
    m_waitingRequests.clear();
    for (const QPointer<SignedUuidRequest>& request : waiting) {
        if (!request)
            continue;
        request->setFailure(failure, outage);
        Q_EMIT request->error();
    }
}

void SignedUuidManager::releasePrefetchReply()
{
    if (m_prefetchReply)
        m_prefetchReply->deleteLater();
    m_prefetchReply = nullptr;
}

} // namespace vaj::network::sync
