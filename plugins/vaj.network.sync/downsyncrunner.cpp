#include "downsyncrunner.h"

#include "documentaggregateprocessor.h"
#include "graphaggregateprocessor.h"
#include "locationaggregateprocessor.h"
#include "requestfailure.h"
#include "syncqueries.h"
#include "tagaggregateprocessors.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

#include <QJsonArray>
#include <QLocale>
#include <QNetworkReply>
#include <QThread>

namespace vaj::network::sync {

const char* const DownSyncRunner::LastSyncTimeKey = "downSync/lastSyncTime";

namespace {

// An HTTP Date ("Tue, 15 Dec 2026 06:35:28 GMT"); invalid when it is not one.
QDateTime httpDate(const QByteArray& value)
{
    QDateTime date = QLocale::c().toDateTime(
        QString::fromLatin1(value).trimmed(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    date.setTimeSpec(Qt::UTC);
    return date;
}

QString documentText(const QJsonDocument& json)
{
    if (json.isNull())
        return QString();
    return QString::fromUtf8(json.toJson(QJsonDocument::Compact));
}

} // namespace

DownSyncRunner::DownSyncRunner(
    const QSharedPointer<QSettings>& settings, const SyncDependencies& dependencies, QObject* parent)
    : DownSyncRunnerBase(parent)
    , m_settings(settings)
    , m_dependencies(dependencies)
    , m_logger(dependencies.logger)
    , m_domainModel(dependencies.domainModel)
    , m_oauthClient(dependencies.oauthClient)
    , m_dbConnectionProvider(dependencies.dbConnectionProvider)
    , m_syncUser(dependencies.syncUser)
{
    if (m_syncUser)
        m_processors.insert(m_syncUser->domain(), m_syncUser);
}

DownSyncRunner::~DownSyncRunner() = default;

void DownSyncRunner::setupProcessors()
{
    auto* documents = new DocumentAggregateProcessor(m_dependencies, this);
    QList<AbstractAggregateProcessor*> created { documents, new GraphAggregateProcessor(m_dependencies, this),
        new LocationAggregateProcessor(m_dependencies, this) };
    for (const TagKindFacts& kind : tagKindFacts())
        created << createTagAggregateProcessor(kind.kind->modelType, m_dependencies, this);
    for (AbstractAggregateProcessor* processor : created) {
        if (DownSyncAggregateProcessor* replaced = m_processors.value(processor->domain()))
            delete replaced->asQObject();
        m_processors.insert(processor->domain(), processor);
    }
    connect(documents, &DocumentAggregateProcessor::newDocumentBlob, this, &DownSyncRunner::newDocumentBlob);
    connect(documents, &DocumentAggregateProcessor::newContentBlob, this, &DownSyncRunner::newContentBlob);
}

void DownSyncRunner::run()
{
    Q_ASSERT_X(
        QThread::currentThread() == thread(), "downsyncrunner.cpp", "a pass runs on the runner's thread");
    resetPass();
    m_cancelRequested = false;
    m_running = true;
    m_listSince = m_settings->value(QLatin1String(LastSyncTimeKey)).toDateTime();
    m_passSince = m_listSince;
    requestAggregateList();
}

void DownSyncRunner::cancel()
{
    m_cancelRequested = true;
}

void DownSyncRunner::resetPass()
{
    m_queueRead = false;
    m_pendingIds.clear();
    m_pendingSet.clear();
    m_batch.clear();
    m_readAt.clear();
    m_readCeiling = QDateTime();
    m_marks.clear();
    m_queuedCount = 0;
    m_finishedCount = 0;
}

void DownSyncRunner::send(SignedReply* reply, ReplyHandler finishedSlot, bool partOfPass)
{
    if (!reply) {
        const QString message = QStringLiteral("No account client to reach the server");
        VAJ_LOG(m_logger, Error) << message;
        if (partOfPass)
            failPass(message, -1);
        else
            Q_EMIT error(message, -1);
        return;
    }
    // Owned by the runner until it lets the reply go, so a stop that ends the thread with a
    // request under way releases it with the runner.
    reply->setParent(this);
    connect(reply, &SignedReply::error, this,
        partOfPass ? &DownSyncRunner::onPassRequestFailed : &DownSyncRunner::onRequestFailed);
    connect(reply, &SignedReply::error, reply, &QObject::deleteLater);
    connect(reply, &SignedReply::finished, this, finishedSlot);
}

QDateTime DownSyncRunner::takeReplyDate()
{
    auto* reply = qobject_cast<SignedReply*>(sender());
    if (!reply)
        return QDateTime();
    const QByteArray value = reply->rawHeader("Date");
    reply->deleteLater();
    const QDateTime date = httpDate(value);
    if (date.isValid())
        return date;
    // Without the server's clock the client's must do; the overlap covers a small difference.
    // Said once: a server that sends such a header sends it with every answer.
    if (!m_dateFallbackLogged) {
        m_dateFallbackLogged = true;
        VAJ_LOG(m_logger, Warn) << "Server reply without a valid Date (\""
                                << QString::fromLatin1(value.left(100)) << "\"); using the local clock";
    }
    return QDateTime::currentDateTimeUtc();
}

void DownSyncRunner::requestAggregateList()
{
    QString path = QStringLiteral("/me/aggregates");
    if (m_listSince.isValid())
        path += QStringLiteral("?modified-since=") + QString::number(m_listSince.toMSecsSinceEpoch());
    send(m_oauthClient ? m_oauthClient->get(path) : nullptr, &DownSyncRunner::aggregateListRequestFinished,
        true);
}

bool DownSyncRunner::endIfCanceled()
{
    if (!m_cancelRequested)
        return false;
    endInterrupted();
    return true;
}

bool DownSyncRunner::endAsked() const
{
    return m_cancelRequested || thread()->isInterruptionRequested();
}

void DownSyncRunner::endInterrupted()
{
    resetPass();
    m_running = false;
    // The program's stop ends the thread's event loop: nobody is left to start the next step, as
    // for a pass the stop finds waiting for a reply.
    if (m_cancelRequested)
        Q_EMIT canceled();
}

void DownSyncRunner::aggregateListRequestFinished(QJsonDocument json)
{
    const QDateTime listDate = takeReplyDate();
    if (endIfCanceled())
        return;
    if (!json.isNull() && !json.isEmpty() && !json.isArray()) {
        VAJ_LOG(m_logger, Error) << "Expected aggregate array";
        failPass(QStringLiteral("Invalid data: expected aggregate array"), -1);
        return;
    }
    queueListed(json.array(), listDate);
    // The next list asks only for what changed after this one was made.
    m_listSince = listDate;
    requestNextBatch();
}

void DownSyncRunner::queueListed(const QJsonArray& ids, const QDateTime& listDate)
{
    QStringList listed;
    for (const QJsonValue& value : ids) {
        const QString id = value.toString();
        if (id.size() == 36) {
            listed << id;
        } else {
            VAJ_LOG(m_logger, Debug) << "Skipping invalid UUID, probably content aggregate: " << id;
        }
    }
    // The queue table is read once a pass: an id in it that never processes stays for the next.
    if (!m_queueRead) {
        m_queueRead = true;
        for (const QString& queued : getQueuedAggregatesFromDb()) {
            const QString id = helper::normalisedUuidText(queued);
            if (id.isEmpty()) {
                VAJ_LOG(m_logger, Warn) << "Skipping queued aggregate id that is no UUID: " << queued;
            } else {
                listed << id;
            }
        }
    }
    // What this list brings may be stored as read up to its Date. An id read earlier in the pass
    // and listed again may have changed after that read: no time of this pass goes past the read.
    const qint64 before = m_queuedCount;
    for (const QString& id : qAsConst(listed)) {
        if (m_pendingSet.contains(id))
            continue;
        const auto read = m_readAt.constFind(id);
        if (read != m_readAt.cend()) {
            m_readCeiling = m_readCeiling.isValid() ? qMin(m_readCeiling, *read) : *read;
            continue;
        }
        VAJ_LOG(m_logger, Trace) << "Queuing aggregate for reading: " << id;
        m_pendingIds.append(id);
        m_pendingSet.insert(id);
        ++m_queuedCount;
    }
    // A list that brought nothing new leaves the stored time as it is, and none moves it back
    // before the time this pass started from: all that changed since was listed.
    if (m_queuedCount > before) {
        QDateTime storeTime = m_readCeiling.isValid() ? qMin(listDate, m_readCeiling) : listDate;
        storeTime = storeTime.addMSecs(-OverlapMs);
        m_marks.append(
            ListMark { m_queuedCount, m_passSince.isValid() ? qMax(m_passSince, storeTime) : storeTime });
    }
}

void DownSyncRunner::requestNextBatch()
{
    if (m_pendingIds.isEmpty()) {
        requestGraph();
        return;
    }
    QJsonArray ids;
    m_batch.clear();
    while (!m_pendingIds.isEmpty() && ids.size() < MaxBulkIds) {
        const QString id = m_pendingIds.takeFirst();
        m_pendingSet.remove(id);
        m_batch << id;
        ids.append(id);
    }
    send(m_oauthClient ? m_oauthClient->post(
             QStringLiteral("/aggregates/bulk"), QJsonDocument(ids).toJson(QJsonDocument::Compact))
                       : nullptr,
        &DownSyncRunner::aggregateBulkRequestFinished, true);
}

void DownSyncRunner::aggregateBulkRequestFinished(QJsonDocument json)
{
    const QDateTime readDate = takeReplyDate();
    if (endIfCanceled())
        return;
    if (!json.isArray()) {
        const QString message = QStringLiteral("Expected array to be returned from bulk read");
        VAJ_LOG(m_logger, Error) << message;
        failPass(message, -1);
        return;
    }
    const QJsonArray aggregates = json.array();
    VAJ_LOG(m_logger, Trace) << "Processing " << aggregates.size() << " aggregates";
    QStringList processed;
    int handled = 0;
    for (const QJsonValue& value : aggregates) {
        // An answer holds up to 2,000 writes: the stop or a cancel must not wait for all of them.
        if (endAsked())
            break;
        ++handled;
        if (!value.isObject()) {
            removeFromDbQueue(processed);
            const QString message = QStringLiteral("Not a JSON Object: %1").arg(value.toString());
            VAJ_LOG(m_logger, Error) << message;
            failPass(message, -1);
            return;
        }
        const QJsonObject aggregate = value.toObject();
        if (processAggregate(aggregate))
            processed << aggregate.value(QLatin1String("_id")).toString();
    }
    removeFromDbQueue(processed);
    // Asked during the answer, also during its last write (which the stop may have abandoned):
    // none of the answer counts as read, so no time is stored for it, and the next pass lists
    // and reads its ids again; those written already are written once more in place.
    if (endAsked()) {
        VAJ_LOG(m_logger, Info) << "Down-sync pass ended after " << handled << " of " << aggregates.size()
                                << " aggregates of a bulk answer; the next pass reads them again";
        endInterrupted();
        return;
    }
    // Ids the server left out count as read too: it has nothing for them now.
    for (const QString& id : qAsConst(m_batch))
        m_readAt.insert(id, readDate);
    m_finishedCount += m_batch.size();
    m_batch.clear();
    storeCompletedLists();
    requestAggregateList();
}

void DownSyncRunner::storeCompletedLists()
{
    bool completed = false;
    QDateTime storeTime;
    while (!m_marks.isEmpty() && m_marks.first().lastId <= m_finishedCount) {
        storeTime = m_marks.takeFirst().storeTime;
        completed = true;
    }
    if (!completed)
        return;
    m_settings->setValue(QLatin1String(LastSyncTimeKey), storeTime);
    m_settings->sync();
}

bool DownSyncRunner::processAggregate(const QJsonObject& aggregate)
{
    const QString domain = aggregate.value(QLatin1String("_domain")).toString();
    const QString id = aggregate.value(QLatin1String("_id")).toString();
    DownSyncAggregateProcessor* processor = m_processors.value(domain);
    if (!processor) {
        // Not an error of the pass: one aggregate this client cannot read must not stop the others.
        VAJ_LOG(m_logger, Error) << QStringLiteral("Unknown domain %1 for aggregate %2").arg(domain, id);
        return false;
    }
    VAJ_LOG(m_logger, Trace) << "Processing aggregate: "
                             << QString::fromUtf8(QJsonDocument(aggregate).toJson(QJsonDocument::Indented));
    if (!processor->process(aggregate)) {
        VAJ_LOG(m_logger, Error) << "Could not process aggregate: " << id;
        return false;
    }
    // A deleted aggregate gets no binding.
    if (!aggregate.value(QLatin1String("_deleted")).toBool())
        noteArrival(id);
    if (domain == QLatin1String("user") && m_userUpdateRequested) {
        m_userUpdateRequested = false;
        Q_EMIT userAggregateUpdated();
    }
    return true;
}

void DownSyncRunner::noteArrival(const QString& aggregateId)
{
    if (m_awaitedByGraph.isEmpty() || !m_awaitedByGraph.remove(helper::uuidFromText(aggregateId)))
        return;
    VAJ_LOG(m_logger, Debug) << "Aggregate " << aggregateId
                             << " arrived after the graph named it; the whole graph is read again";
    m_graphRereadNeeded = true;
}

QStringList DownSyncRunner::getQueuedAggregatesFromDb()
{
    const model::DbHandle db = m_dbConnectionProvider
        ? m_dbConnectionProvider->connection("DownSyncRunner::getQueuedAggregatesFromDb")
        : model::DbHandle();
    const util::Result<QStringList> ids
        = db ? syncQueries::queuedAggregateIds(*db) : util::failure(QString());
    if (!ids) {
        VAJ_LOG(m_logger, Error) << "Cannot select from public aggregate queue";
        if (!ids.errorString().isEmpty()) {
            VAJ_LOG(m_logger, Error) << ids.errorString();
        }
        return {};
    }
    return *ids;
}

void DownSyncRunner::removeFromDbQueue(const QStringList& aggregateIds)
{
    if (aggregateIds.isEmpty())
        return;
    const model::DbHandle db = m_dbConnectionProvider
        ? m_dbConnectionProvider->connection("DownSyncRunner::removeFromDbQueue")
        : model::DbHandle();
    const util::Result<> removed
        = db ? syncQueries::removeQueuedAggregates(*db, aggregateIds) : util::Result<>();
    if (!db || !removed) {
        VAJ_LOG(m_logger, Error) << "Could not remove " << aggregateIds.size()
                                 << " processed aggregates from the db queue: " << removed.errorString();
    }
}

GraphAggregateProcessor* DownSyncRunner::graphProcessor() const
{
    DownSyncAggregateProcessor* processor = m_processors.value(QStringLiteral("graph"));
    return processor ? qobject_cast<GraphAggregateProcessor*>(processor->asQObject()) : nullptr;
}

void DownSyncRunner::requestGraph()
{
    // Without the user's graph there is nothing to ask for; a null id would ask for "/0000…".
    if (!m_syncUser || m_syncUser->graphUuid().isNull()) {
        const QString message = QStringLiteral("The signed-in user's tag graph is not known");
        VAJ_LOG(m_logger, Error) << message;
        failPass(message, -1);
        return;
    }
    const qint64 position = m_graphRereadNeeded ? 0 : m_syncUser->graphPosition(User::Down);
    QString path = QLatin1Char('/') + helper::uuidText(m_syncUser->graphUuid());
    if (position == 0) {
        send(m_oauthClient ? m_oauthClient->get(path) : nullptr,
            &DownSyncRunner::graphAggregateRequestFinished, true);
        return;
    }
    path += QStringLiteral("/events?from=") + QString::number(position);
    send(
        m_oauthClient ? m_oauthClient->get(path) : nullptr, &DownSyncRunner::graphEventRequestFinished, true);
}

void DownSyncRunner::graphAggregateRequestFinished(QJsonDocument json)
{
    takeReplyDate();
    const QJsonObject graph = json.object();
    if (!processAggregate(graph)) {
        // The position stays, so the next pass reads the whole graph again.
        failPass(QStringLiteral("Unable to process graph aggregate"), -1);
        return;
    }
    removeFromDbQueue({ graph.value(QLatin1String("_id")).toString() });
    m_syncUser->setGraphPosition(User::Down, qint64(graph.value(QLatin1String("_pos")).toDouble()));
    m_graphRereadNeeded = false;
    if (GraphAggregateProcessor* processor = graphProcessor())
        m_awaitedByGraph = processor->takeUnknownEnds();
    m_running = false;
    resetPass();
    Q_EMIT done();
}

void DownSyncRunner::graphEventRequestFinished(QJsonDocument json)
{
    takeReplyDate();
    if (json.isNull() || !json.isArray()) {
        const QString message
            = QStringLiteral("Graph event data is empty or not an array: %1").arg(documentText(json));
        VAJ_LOG(m_logger, Error) << message;
        failPass(message, -1);
        return;
    }
    const QJsonArray events = json.array();
    if (!events.isEmpty()) {
        GraphAggregateProcessor* graph = graphProcessor();
        if (!graph || !graph->processEvents(events)) {
            failPass(QStringLiteral("Unable to process graph events"), -1);
            return;
        }
        m_syncUser->setGraphPosition(User::Down, m_syncUser->graphPosition(User::Down) + events.size());
        m_awaitedByGraph += graph->takeUnknownEnds();
    }
    m_running = false;
    resetPass();
    Q_EMIT done();
}

void DownSyncRunner::updateUserAggregate()
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "downsyncrunner.cpp", "called on the runner's thread");
    m_userUpdateRequested = true;
    send(m_oauthClient ? m_oauthClient->get(QStringLiteral("/identity")) : nullptr,
        &DownSyncRunner::identityRequestFinished, false);
}

void DownSyncRunner::identityRequestFinished(QJsonDocument json)
{
    takeReplyDate();
    const QUuid identity = helper::uuidFromText(json.object().value(QLatin1String("identity")).toString());
    if (identity.isNull()) {
        failUserUpdate(
            QStringLiteral("The server named no user for this account: %1").arg(documentText(json)));
        return;
    }
    send(m_oauthClient ? m_oauthClient->get(QLatin1Char('/') + helper::uuidText(identity)) : nullptr,
        &DownSyncRunner::aggregateRequestFinished, false);
}

void DownSyncRunner::aggregateRequestFinished(QJsonDocument json)
{
    takeReplyDate();
    if (m_cancelRequested && !m_userUpdateRequested) {
        Q_EMIT canceled();
        return;
    }
    if (!json.isObject()) {
        failUserUpdate(QStringLiteral("Not a JSON object: %1").arg(documentText(json)));
        return;
    }
    const QJsonObject aggregate = json.object();
    if (processAggregate(aggregate))
        removeFromDbQueue({ aggregate.value(QLatin1String("_id")).toString() });
    // Stored, the user aggregate has announced itself; anything else leaves the caller waiting.
    if (m_userUpdateRequested)
        failUserUpdate(QStringLiteral("Could not store the user aggregate"));
}

void DownSyncRunner::onPassRequestFailed(const QString& message, int code)
{
    failPass(message, code);
}

void DownSyncRunner::onRequestFailed(const QString& message, int code)
{
    failUserUpdate(message, code);
}

void DownSyncRunner::failUserUpdate(const QString& message, int code)
{
    // A later request asks afresh; a user aggregate a pass reads meanwhile answers no request.
    m_userUpdateRequested = false;
    // An outage is the sync service's to report, once, with when it tries again; so is a request
    // that got no token (it knows whether a user is signed in).
    if (code == QNetworkReply::AuthenticationRequiredError)
        VAJ_LOG(m_logger, Debug) << "Could not read the user: no access token";
    else if (classifyRequestFailure(message, code).outage)
        VAJ_LOG(m_logger, Info) << "Could not read the user: " << message;
    else
        VAJ_LOG(m_logger, Error) << message;
    Q_EMIT error(message, code);
}

void DownSyncRunner::failPass(const QString& message, int code)
{
    // What was pending is listed again by the next pass: its list's time was not stored.
    resetPass();
    m_running = false;
    Q_EMIT error(message, code);
}

} // namespace vaj::network::sync
