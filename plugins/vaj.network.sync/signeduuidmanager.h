#pragma once

#include "model/dbconnectionprovider.h"
#include "syncdependencies.h"
#include "vaj/core/logging/logger.h"
#include "vaj/network/oauth2client.h"

#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>

namespace vaj::network::sync {

// One signed id handed out by the manager: signals finished(uuid, signature) or error() once, at
// the earliest on the next pass of the event loop. The receiver deletes it after either.
class SignedUuidRequest : public QObject
{
    Q_OBJECT
public:
    // A request answered with this id on the next pass of the event loop.
    SignedUuidRequest(const QUuid& uuid, const QString& signature, QObject* parent);
    // A request that waits for the manager.
    explicit SignedUuidRequest(QObject* parent);

    // The history event the id is kept with (0: none).
    qulonglong eventId() const { return m_eventId; }
    void setEventId(qulonglong eventId) { m_eventId = eventId; }

    // After error(): why, and whether the server could not be reached for now (the stock is
    // refilled once it answers again) rather than refusing.
    QString failure() const { return m_failure; }
    bool failedForAnOutage() const { return m_outage; }
    void setFailure(const QString& failure, bool outage)
    {
        m_failure = failure;
        m_outage = outage;
    }

Q_SIGNALS:
    void finished(QUuid uuid, QString signature);
    void error();

public Q_SLOTS:
    void fireFinished();

private:
    QUuid m_uuid;
    QString m_signature;
    qulonglong m_eventId = 0;
    QString m_failure;
    bool m_outage = false;
};

// The stock of server-signed aggregate ids (table PrefetchedUuids). A request takes one from the
// stock; an empty stock is refilled from the server ("/ids?count=n") while a user is signed in,
// one prefetch at a time, and the waiting requests are served in the order they were made. A
// prefetch that fails for an outage fails its requests as an outage: the changes that need an id
// wait for the server like any other, and the next request after it refills the stock.
// Lives on the sync thread; of the dependencies it keeps the OAuth client, the connection provider
// and the logger, none owned.
class SignedUuidManager : public QObject
{
    Q_OBJECT

public:
    // The server hands out at most this many ids per request.
    static constexpr quint16 MaxPrefetchCount = 1000;

    explicit SignedUuidManager(const SyncDependencies& dependencies, QObject* parent = nullptr);

    quint16 prefetchCount() const { return m_prefetchCount; }
    // Kept between 1 and MaxPrefetchCount.
    void setPrefetchCount(quint16 count);

    // Never null; a child of the manager until its receiver deletes it.
    SignedUuidRequest* requestUuid();
    // The same for the command of that history event: the id is kept with the event before it is
    // handed out, and every later request for the event gets that same id, so a command posted
    // again after a crash cannot create its aggregate twice.
    SignedUuidRequest* requestUuidFor(qulonglong eventId);

public Q_SLOTS:
    void onUuidsPrefetched(QJsonDocument json);
    void onUuidPrefetchError(QString message, int code);

private:
    SignedUuidRequest* failingRequest(const QString& failure);
    bool takeFromStock(qulonglong eventId, QUuid* uuid, QString* signature);
    bool keepWithEvent(qulonglong eventId, const QUuid& uuid, const QString& signature);
    void prefetchUuids();
    void failWaitingRequests(const QString& failure, bool outage = false);
    void releasePrefetchReply();

    OAuth2Client* const m_oauthClient;
    model::DbConnectionProvider* const m_dbConnectionProvider;
    const core::logging::LoggerPtr m_logger;
    quint16 m_prefetchCount = 200;
    QPointer<QObject> m_prefetchReply;
    QList<QPointer<SignedUuidRequest>> m_waitingRequests;
};

} // namespace vaj::network::sync
