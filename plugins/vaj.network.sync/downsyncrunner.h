#pragma once

#include "model/dbconnectionprovider.h"
#include "model/domainmodel.h"
#include "syncdependencies.h"
#include "syncrunnerbases.h"
#include "syncuserimpl.h"
#include "vaj/core/logging/logger.h"
#include "vaj/network/oauth2client.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSettings>
#include <QSharedPointer>
#include <QStringList>
#include <QUuid>

namespace vaj::network::sync {

class DownSyncAggregateProcessor;
class GraphAggregateProcessor;

// Brings the server's changes into the local database. A pass lists the aggregates changed since
// the stored time, adds those the domain model queued for re-reading (read once per pass), reads
// them in bulk batches of at most 2,000, hands each to the processor of its "_domain", and ends
// with the user's tag graph: the whole graph aggregate the first time, its events after the
// stored position later. The stored time is the server's Date of a list reply less a minute of
// overlap, written only once every id that list brought has been processed; so an error, a
// cancel, the program's stop or a crash never skips a change. A pass ends with exactly one of
// done(), canceled() or error(), unless the program stops: then it ends between two aggregates
// without a signal. Lives on the sync thread and does all its work in that thread's event loop.
class DownSyncRunner : public DownSyncRunnerBase
{
    Q_OBJECT

public:
    static constexpr int MaxBulkIds = 2000;
    // Changes the server stamped just before its Date are listed again rather than missed.
    static constexpr qint64 OverlapMs = 60 * 1000;
    static const char* const LastSyncTimeKey;

    // Of the dependencies it keeps the domain model, the OAuth client, the connection provider, the
    // logger and the signed-in user (also the processor of "user" aggregates), and hands them to
    // the processors it makes; none is owned.
    DownSyncRunner(const QSharedPointer<QSettings>& settings, const SyncDependencies& dependencies,
        QObject* parent = nullptr);
    ~DownSyncRunner() override;

    // Creates the processors of the seven domains beside the sync user; call once.
    void setupProcessors() override;
    void run() override;
    bool isRunning() const override { return m_running; }
    // Ends the pass at its next list, bulk or single-aggregate reply, or between two aggregates of
    // a bulk answer.
    void cancel() override;
    void updateUserAggregate() override;

public Q_SLOTS:
    void identityRequestFinished(QJsonDocument json);
    void aggregateListRequestFinished(QJsonDocument json);
    void aggregateRequestFinished(QJsonDocument json);
    void aggregateBulkRequestFinished(QJsonDocument json);
    void graphAggregateRequestFinished(QJsonDocument json);
    void graphEventRequestFinished(QJsonDocument json);

private Q_SLOTS:
    void onPassRequestFailed(const QString& message, int code);
    void onRequestFailed(const QString& message, int code);

private:
    // The ids one list reply brought, and the time to store once all of them are processed.
    struct ListMark
    {
        qint64 lastId; // count of ids queued up to and with this list's
        QDateTime storeTime;
    };

    void requestAggregateList();
    void requestNextBatch();
    void requestGraph();
    // GETs or POSTs for a pass (a failure ends it) or for the user aggregate.
    using ReplyHandler = void (DownSyncRunner::*)(QJsonDocument);
    void send(SignedReply* reply, ReplyHandler finishedSlot, bool partOfPass);
    // Takes the reply that called a handler and lets it go.
    QDateTime takeReplyDate();
    QStringList getQueuedAggregatesFromDb();
    // Drops processed ids from the re-read queue, in one statement.
    void removeFromDbQueue(const QStringList& aggregateIds);
    bool processAggregate(const QJsonObject& aggregate);
    void queueListed(const QJsonArray& ids, const QDateTime& listDate);
    void storeCompletedLists();
    bool endIfCanceled();
    // A cancel, or the program's stop (the interruption of the runner's thread).
    bool endAsked() const;
    // Ends the pass without storing anything more: canceled() after a cancel, nothing at the stop.
    void endInterrupted();
    // Ends the pass: clears what it had pending and emits the error.
    void failPass(const QString& message, int code);
    // Ends a user-aggregate request: clears it and emits the error.
    void failUserUpdate(const QString& message, int code = -1);
    void resetPass();
    GraphAggregateProcessor* graphProcessor() const;
    void noteArrival(const QString& aggregateId);

    QSharedPointer<QSettings> m_settings;
    const SyncDependencies m_dependencies;
    const core::logging::LoggerPtr m_logger;
    model::DomainModel* const m_domainModel;
    OAuth2Client* const m_oauthClient;
    model::DbConnectionProvider* const m_dbConnectionProvider;
    SyncUserImpl* const m_syncUser;
    QMap<QString, DownSyncAggregateProcessor*> m_processors;

    bool m_running = false;
    bool m_cancelRequested = false;
    bool m_userUpdateRequested = false;
    bool m_queueRead = false;
    // A reply's Date could not be read and the local clock stood in: told once.
    bool m_dateFallbackLogged = false;
    // modified-since of the next list request and of the pass's first, on the server's clock.
    QDateTime m_listSince;
    QDateTime m_passSince;
    QList<QString> m_pendingIds;
    QSet<QString> m_pendingSet;
    QStringList m_batch;
    // Ids read in this pass, with the server's Date of the reply that brought them.
    QHash<QString, QDateTime> m_readAt;
    // The earliest read of an id listed again, past which no time of this pass is stored.
    QDateTime m_readCeiling;
    QList<ListMark> m_marks;
    qint64 m_queuedCount = 0;
    qint64 m_finishedCount = 0;
    // Aggregates the graph named before they were here. When one arrives, the next graph step
    // reads the whole graph, since the edge that named it was passed over.
    QSet<QUuid> m_awaitedByGraph;
    bool m_graphRereadNeeded = false;
};

} // namespace vaj::network::sync
