/*
 * Sends locally logged history events to the server one at a time. Each step fetches the next
 * unsent event and hands it to the processor registered for its type. It then checks the returned
 * command and completes it with aggregate, order and timestamp, and posts it. On acceptance it
 * records the new order and marks the event sent in one model write, then queues the next fetch.
 * Failures branch four ways: set the event aside for good, hold its document back until a later
 * run, ask for a down read and retry, or end the run with error(). m_currentEvent and
 * m_currentCommand describe the event in flight and are cleared on every exit, which is what the
 * late-signal guards test.
 */
#include "upsyncrunner.h"

#include "documenteventprocessors.h"
#include "graphcommandprocessors.h"
#include "kindeventprocessors.h"
#include "locationcommandprocessors.h"
#include "model/historyevent.h"
#include "model/syncinfo.h"
#include "requestfailure.h"
#include "syncqueries.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

#include <QMetaClassInfo>
#include <QNetworkReply>
#include <QTimer>

namespace vaj::network::sync {

namespace {

// Keys that start with "_" are envelope fields. sendCommand treats every other key as a fact.
const QString AggregateKey = QStringLiteral("_aggregate");
const QString OrderKey = QStringLiteral("_order");

// The reply's code is an HTTP status only when the server answered with a JSON body, which is
// then the message; otherwise it is a network error number, some of which look like statuses.
int httpStatusOf(const QString& message, int code)
{
    // Example: code 404 with the body {"error":"x"} gives 404. Code 404 with plain text, or code 5
    // from the network layer, gives 0.
    if (code < 100 || code > 599)
        return 0;
    QJsonParseError parse {};
    const QJsonDocument body = QJsonDocument::fromJson(message.toUtf8(), &parse);
    return parse.error == QJsonParseError::NoError && !body.isNull() ? code : 0;
}

// A refusal that sending the same command again cannot change: the command is wrong for the
// server. 401 (authorisation), 408 (time-out) and 429 (too many requests) pass.
bool isRefusedForGood(int httpStatus)
{
    // Example: 400, 404, 409 and 422 count. 401, 408, 429, every 5xx and 0 do not.
    return httpStatus >= 400 && httpStatus < 500 && httpStatus != 401 && httpStatus != 408
        && httpStatus != 429;
}

model::ModelType modelTypeOfKind(const QString& kind)
{
    // Built once. An unknown kind gives ModelType::None, which saveNewSyncInfo then stores with
    // the tag id as model id.
    static const QHash<QString, model::ModelType> types { { QStringLiteral("document"),
                                                              model::ModelType::Document },
        { QStringLiteral("folder"), model::ModelType::Folder },
        { QStringLiteral("label"), model::ModelType::Label },
        { QStringLiteral("person"), model::ModelType::Person },
        { QStringLiteral("company"), model::ModelType::Company },
        { QStringLiteral("location"), model::ModelType::Location },
        { QStringLiteral("project"), model::ModelType::Project } };
    return types.value(kind, model::ModelType::None);
}

QString eventKind(const QString& type)
{
    // Example: "document/create" gives "document". A type without a slash is returned whole.
    return type.section(QLatin1Char('/'), 0, 0);
}

} // namespace

UpSyncRunner::UpSyncRunner(const SyncDependencies& dependencies, QObject* parent)
    : UpSyncRunnerBase(parent)
    , m_dependencies(dependencies)
    , m_oauthClient(dependencies.oauthClient)
    , m_dbConnectionProvider(dependencies.dbConnectionProvider)
    , m_domainModel(dependencies.domainModel)
    , m_logger(dependencies.logger)
    , m_syncUser(dependencies.syncUser)
    , m_signedUuidManager(dependencies.signedUuidManager)
{
}

UpSyncRunner::~UpSyncRunner()
{
    // The processors are our children and go with us; the registry only points at them.
    m_processors.clear();
}

template <class Processor> void UpSyncRunner::registerProcessor()
{
    // Each processor is built with the shared dependencies and this runner as its parent.
    registerProcessor(new Processor(m_dependencies, this));
}

void UpSyncRunner::registerProcessor(QObject* processor)
{
    // A QObject that does not implement HistoryEventProcessor, or that reports an empty event
    // type, is deleted at once and never registered.
    auto* asProcessor = qobject_cast<HistoryEventProcessor*>(processor);
    const QString type = asProcessor ? asProcessor->eventType() : QString();
    if (type.isEmpty()) {
        VAJ_LOG(m_logger, Error) << "No 'type' classinfo found on history event processor";
        delete processor;
        return;
    }
    m_processors.insert(type, asProcessor);
}

void UpSyncRunner::registerProcessors()
{
    // Runs on the first run only, because run() calls registerProcessors while the registry is
    // empty.
    registerProcessor<DocumentCreateEventProcessor>();
    registerProcessor<DocumentUpdateEventProcessor>();
    registerProcessor<DocumentDeleteEventProcessor>();
    registerProcessor<DocumentBlobUpdateEventProcessor>();
    registerProcessor<CompanyCreateEventProcessor>();
    registerProcessor<LocationCreateEventProcessor>();
    registerProcessor<LocationUpdateEventProcessor>();
    // New labels, persons and projects, and the bindings that go up as edges: one per kind.
    for (QObject* processor : createKindEventProcessors(m_dependencies, this))
        registerProcessor(processor);
}

bool UpSyncRunner::isGraphCommand(const QString& type) const
{
    // Reads the "graphCommand" class info of the processor's class. Only the exact text "true"
    // marks a graph command, and an unregistered type is never one.
    HistoryEventProcessor* processor = m_processors.value(type);
    if (!processor)
        return false;
    const QMetaObject* meta = processor->asQObject()->metaObject();
    const int index = meta->indexOfClassInfo("graphCommand");
    return index >= 0 && qstrcmp(meta->classInfo(index).value(), "true") == 0;
}

void UpSyncRunner::run()
{
    // The run ends before any state is reset. m_syncUser is not required here; the graph paths
    // check it where they use it.
    if (!m_dbConnectionProvider || !m_domainModel || !m_oauthClient || !m_signedUuidManager || !m_logger) {
        Q_EMIT error(QStringLiteral("Dependencies not set"), -1);
        return;
    }
    if (m_processors.isEmpty())
        registerProcessors();
    // Each run starts clean, with no waiting documents and the search beginning at the oldest
    // unsent event.
    m_cancelled = false;
    m_waitingDocuments.clear();
    m_lastEventId = 0;
    fetchNextHistoryEvent();
}

void UpSyncRunner::cancel()
{
    m_cancelled = true;
}

void UpSyncRunner::fetchNextHistoryEvent()
{
    // A cancel takes effect here, between events, and emits neither done nor error. An event
    // already in flight still finishes its callbacks, which then stop here.
    if (m_cancelled)
        return;
    auto event = QSharedPointer<model::HistoryEvent>::create();
    const util::Result<bool> fetched = fetchEvent(*event);
    if (!fetched) {
        VAJ_LOG(m_logger, Error) << "Could not execute query: " << fetched.errorString();
        Q_EMIT error(QStringLiteral("SQL Error"), -1);
        return;
    }
    if (!*fetched) {
        // When the run left documents waiting, sendLater asks for another run before done.
        if (!m_waitingDocuments.isEmpty())
            Q_EMIT sendLater();
        Q_EMIT done();
        return;
    }
    // Once documents are waiting, fetchEvent resumes after m_lastEventId.
    m_lastEventId = event->id();
    m_currentEvent = event;
    VAJ_LOG(m_logger, Debug) << "Processing sync event " << quint64(event->id());
    processHistoryEvent();
}

util::Result<bool> UpSyncRunner::fetchEvent(model::HistoryEvent& event)
{
    // Released on return, before the processor runs: a processor may read a file, and nobody
    // else may wait for the database meanwhile.
    const model::DbHandle db = m_dbConnectionProvider->connection("UpSyncRunner::fetchNextHistoryEvent");
    if (!db)
        return util::failure(QStringLiteral("no database connection"));
    // Until something waits, the oldest unsent event is simply the next one.
    if (m_waitingDocuments.isEmpty())
        return fetchNextUnsentEvent(*db, event);
    // Every earlier event was sent, set aside or waits: the run goes on after the last one.
    for (;;) {
        // Example: document 7 waits and m_lastEventId is 9, with unsent events 10 (document 7) and
        // 11 (document 9). Event 10 is skipped and logged, and event 11 is returned. A failed
        // query, or no further event, returns as it is.
        const util::Result<bool> found = fetchUnsentEventAfter(*db, m_lastEventId, event);
        if (!found || !*found || !m_waitingDocuments.contains(event.documentId()))
            return found;
        m_lastEventId = event.id();
        VAJ_LOG(m_logger, Debug) << "History event " << quint64(event.id())
                                 << " waits behind an earlier event of document " << event.documentId();
    }
}

void UpSyncRunner::processHistoryEvent()
{
    // An event type with no registered processor can never be sent, so it is set aside and the run
    // goes on.
    HistoryEventProcessor* processor = m_processors.value(m_currentEvent->type());
    if (!processor) {
        setAside(QStringLiteral("no processor for its type"));
        return;
    }
    HistoryEventProcessingReply* reply = processor->process(m_currentEvent.data());
    // finished and error each reach this runner and also delete the reply later. Which of the two
    // fires decides the path.
    connect(reply, &HistoryEventProcessingReply::finished, this, &UpSyncRunner::onCommandPrepared);
    connect(reply, &HistoryEventProcessingReply::finished, reply, &QObject::deleteLater);
    connect(reply, &HistoryEventProcessingReply::error, this, &UpSyncRunner::onCommandProcessingFailed);
    connect(reply, &HistoryEventProcessingReply::error, reply, &QObject::deleteLater);
}

void UpSyncRunner::onCommandPrepared(QJsonObject command)
{
    // A signal that arrives after the event was cleared (by endRun, a read-down or a set-aside) is
    // ignored.
    if (!m_currentEvent)
        return;
    m_currentCommand = command;
    const QString type = m_currentEvent->type();
    // A graph command is an edge. A missing source means the document's create has not been sent
    // yet, and a missing target means the tag's create has not.
    if (isGraphCommand(type)) {
        // Half an edge must never reach the server.
        if (!command.contains(QStringLiteral("source"))) {
            holdBackWithoutAggregate(QStringLiteral("document/create"), true);
            return;
        }
        if (!command.contains(QStringLiteral("target"))) {
            // The tag kind's create type is built from its model type name in lower case.
            const QString tagKind
                = model::modelTypeName(GraphEventProcessor::modelTypeForEventType(type)).toLower();
            holdBackWithoutAggregate(tagKind + QStringLiteral("/create"), false);
            return;
        }
        // An edge without an aggregate of its own goes on the user's graph aggregate, at the up
        // position read now. Without a graph aggregate the run ends, since the edge has nowhere to
        // go.
        if (!command.contains(AggregateKey)) {
            if (!m_syncUser || m_syncUser->graphUuid().isNull()) {
                VAJ_LOG(m_logger, Error) << "No graph aggregate for event " << currentEventName();
                endRun(QStringLiteral("Internal error"), -1);
                return;
            }
            m_currentCommand.insert(AggregateKey, helper::uuidText(m_syncUser->graphUuid()));
            m_currentCommand.insert(OrderKey, m_syncUser->graphPosition(User::Up));
        }
        completeCommand();
        return;
    }
    // Any other command needs its own aggregate. Without it, the subject's create has to go first,
    // and only a document event uses the document as that subject; all others use the tag id.
    if (!command.contains(AggregateKey)) {
        const QString kind = eventKind(type);
        holdBackWithoutAggregate(kind + QStringLiteral("/create"), kind == QLatin1String("document"));
        return;
    }
    completeCommand();
}

void UpSyncRunner::holdBackWithoutAggregate(const QString& createType, bool ofDocument)
{
    // Looks for an unsent create of the same subject logged before this event. If one is found,
    // the run ends and this event stays unsent for a later run. If none is found, nothing can
    // still bring the aggregate, so the event is set aside.
    const qulonglong subject = ofDocument ? m_currentEvent->documentId() : m_currentEvent->tagId();
    bool waiting = false;
    {
        // The connection lives only inside this block, so it is released before endRun or setAside
        // opens one of its own.
        const model::DbHandle db = m_dbConnectionProvider->connection("UpSyncRunner::fetchNextHistoryEvent");
        const util::Result<bool> earlier = db
            ? hasEarlierUnsentEvent(*db, m_currentEvent->id(), createType,
                ofDocument ? EventSubject::Document : EventSubject::Tag, subject)
            : util::Result<bool>(false);
        if (!db || !earlier) {
            VAJ_LOG(m_logger, Error) << "Could not execute query: " << earlier.errorString();
            endRun(QStringLiteral("SQL Error"), -1);
            return;
        }
        waiting = *earlier;
    }
    if (waiting) {
        VAJ_LOG(m_logger, Info) << "History event " << currentEventName() << " waits for its aggregate";
        endRun(QStringLiteral("Waiting for an aggregate"), -1);
        return;
    }
    setAside(QStringLiteral("the aggregate it needs will never exist"));
}

void UpSyncRunner::completeCommand()
{
    // A command that does not name its order gets its aggregate's stored position plus one; for
    // example, aggregatePos 4 sends order 5. Graph commands got theirs in onCommandPrepared.
    if (!m_currentCommand.contains(OrderKey)) {
        const QString text = m_currentCommand.value(AggregateKey).toString();
        const model::SyncInfoPtr info = m_domainModel->getSyncInfoByAggregateId(helper::uuidFromText(text));
        // A named aggregate with no local sync info ends the run rather than guess an order.
        if (!info) {
            VAJ_LOG(m_logger, Error) << "No sync info found for UUID " << text;
            endRun(QStringLiteral("Data corrupt"), -1);
            return;
        }
        m_currentCommand.insert(OrderKey, info->aggregatePos() + 1);
    }
    // The event's time goes as milliseconds since the epoch, in a JSON number.
    m_currentCommand.insert(
        QStringLiteral("_timestamp"), double(m_currentEvent->timestamp().toMSecsSinceEpoch()));
    sendCommand();
}

void UpSyncRunner::sendCommand()
{
    // A command without facts (an assertion or a new version that turned out empty) says nothing,
    // but a delete is its own content and must reach the server.
    bool carriesFacts = false;
    // Example: {"_aggregate":…, "_order":5} with "_command" "document/update" is skipped, while
    // the same with "document/delete" is sent. Any key without a leading "_" makes the command a
    // real one.
    for (auto it = m_currentCommand.constBegin(); it != m_currentCommand.constEnd() && !carriesFacts; ++it)
        carriesFacts = !it.key().startsWith(QLatin1Char('_'));
    m_commandSkipped = !carriesFacts
        && !m_currentCommand.value(QStringLiteral("_command")).toString().endsWith(QLatin1String("/delete"));
    if (m_commandSkipped) {
        // A skipped command is treated as accepted with no answer, so the event is still marked
        // sent and the run goes on.
        onHistoryEventProcessed(QJsonDocument());
        return;
    }
    const QByteArray body = QJsonDocument(m_currentCommand).toJson(QJsonDocument::Compact);
    VAJ_LOG(m_logger, Trace) << "Sending command: " << QString::fromUtf8(body);
    SignedReply* reply = m_oauthClient->post(QStringLiteral("/command"), body);
    // A null reply means the request never started, so the event stays unsent and the run ends.
    if (!reply) {
        endRun(QStringLiteral("Could not send the command"), -1);
        return;
    }
    // Owned here, so a stop that ends the thread with the command under way releases it.
    reply->setParent(this);
    connect(reply, &SignedReply::finished, this, &UpSyncRunner::onHistoryEventProcessed);
    connect(reply, &SignedReply::error, this, &UpSyncRunner::onHistoryEventProcessingFailed);
    connect(reply, &SignedReply::finished, reply, &QObject::deleteLater);
    connect(reply, &SignedReply::error, reply, &QObject::deleteLater);
}

void UpSyncRunner::onHistoryEventProcessed(QJsonDocument response)
{
    if (!m_currentEvent)
        return;
    VAJ_LOG(m_logger, Trace) << "Server response: "
                             << QString::fromUtf8(response.toJson(QJsonDocument::Indented));
    QUuid aggregateId;
    // A sent command whose answer has no usable "_aggregate" ends the run, because the order
    // bookkeeping needs that id.
    if (!m_commandSkipped) {
        aggregateId = helper::uuidFromText(response.object().value(AggregateKey).toString());
        if (aggregateId.isNull()) {
            VAJ_LOG(m_logger, Error) << "The server's answer to event " << currentEventName()
                                     << " names no aggregate";
            endRun(QStringLiteral("Invalid server response"), -1);
            return;
        }
    }
    acceptCommand(aggregateId);
}

void UpSyncRunner::acceptCommand(const QUuid& aggregateId)
{
    // When the write fails, recordAcceptedCommand has already ended the run. Processors learn of
    // the acceptance only after the write committed.
    if (!recordAcceptedCommand(aggregateId))
        return;
    if (HistoryEventProcessor* processor = m_processors.value(m_currentEvent->type()))
        processor->commandAccepted(m_currentCommand);
    VAJ_LOG(m_logger, Trace) << "Marked history event " << quint64(m_currentEvent->id()) << " as processed";
    clearCurrent();
    continueRun();
}

bool UpSyncRunner::recordAcceptedCommand(const QUuid& aggregateId)
{
    // A graph command is recognised by the answer naming the user's graph aggregate. A skipped
    // command is never one.
    const bool onGraph = !m_commandSkipped && m_syncUser && aggregateId == m_syncUser->graphUuid();
    QString failure;
    // The counter and the mark go together: a counter moved without its mark, or the reverse,
    // would send the next command with the wrong order or this one twice. One write of the
    // model, so what its part announces goes out only once both are committed.
    const bool ok = m_domainModel->runInOneWrite(
        [&] {
            failure.clear();
            const model::DbHandle db
                = m_dbConnectionProvider->connection("UpSyncRunner::markHistoryEventAsProcessed");
            if (!db) {
                failure = QStringLiteral("no database connection");
                return false;
            }
            if (onGraph) {
                // The server took the command at the order it carried: its graph is one further.
                const qint64 next = qint64(m_currentCommand.value(OrderKey).toDouble()) + 1;
                if (!m_syncUser->storeGraphPosition(*db, User::Up, next, &failure))
                    return false;
            } else if (!m_commandSkipped) {
                // A known aggregate moves its order on by one. An unknown one is a create the
                // server has just accepted, and gets new sync info at position 0.
                if (m_domainModel->getSyncInfoByAggregateId(aggregateId)) {
                    const util::Result<> advanced = advanceAggregateOrder(*db, aggregateId);
                    if (!advanced) {
                        failure = advanced.errorString();
                        return false;
                    }
                } else if (!saveNewSyncInfo(aggregateId)) {
                    failure
                        = QStringLiteral("could not record the new aggregate %1").arg(aggregateId.toString());
                    return false;
                }
            }
            // A skipped command reaches only this step: the signed id is dropped and the event is
            // marked Sent.
            util::Result<> marked = forgetSignedUuid(*db, m_currentEvent->id());
            if (marked)
                marked = setEventSyncState(*db, m_currentEvent->id(), EventSyncState::Sent);
            // Leaves failure empty on success, so the log line after a failed write falls back to
            // a generic text.
            failure = marked.errorString();
            return bool(marked);
        },
        model::Parameters());
    if (!ok) {
        VAJ_LOG(m_logger, Error) << "Could not record the sent history event " << currentEventName() << ": "
                                 << (failure.isEmpty() ? QStringLiteral("the write failed") : failure);
        endRun(QStringLiteral("SQL Error"), -1);
        return false;
    }
    return true;
}

bool UpSyncRunner::saveNewSyncInfo(const QUuid& aggregateId)
{
    // The model id comes from the event column that matches the kind: document, folder, or
    // otherwise tag. Example: "person/create" with tag id 3 records a Person at model id 3.
    const QString kind = eventKind(m_currentEvent->type());
    const model::ModelType modelType = modelTypeOfKind(kind);
    model::SyncInfo info;
    info.setAggregateId(aggregateId);
    info.setAggregatePos(0);
    info.setModelType(int(modelType));
    if (modelType == model::ModelType::Document)
        info.setModelId(m_currentEvent->documentId());
    else if (modelType == model::ModelType::Folder)
        info.setModelId(m_currentEvent->folderId());
    else
        info.setModelId(m_currentEvent->tagId());
    // Part of the write recordAcceptedCommand runs.
    return m_domainModel->saveSyncInfo(info);
}

void UpSyncRunner::onCommandProcessingFailed(QString errorMessage)
{
    if (!m_currentEvent)
        return;
    // The reply's flags pick the path. A sender that is not a processing reply falls through to
    // the general failure.
    auto* reply = qobject_cast<HistoryEventProcessingReply*>(sender());
    // The processor judged the event impossible to send, so it is set aside and the run goes on.
    if (reply && reply->unsendable()) {
        setAside(errorMessage);
        return;
    }
    if (reply && reply->notYet()) {
        // The event waits for a later run, and only events of its own document wait with it.
        keepForLaterRun(errorMessage);
        return;
    }
    // An outage is the sync service's to report, once, with when it tries again.
    if (reply && reply->outage()) {
        VAJ_LOG(m_logger, Info) << "Could not send history event " << currentEventName() << ": "
                                << errorMessage;
        endRun(errorMessage, QNetworkReply::TemporaryNetworkFailureError);
        return;
    }
    VAJ_LOG(m_logger, Error) << "Could not process history event " << currentEventName() << ": "
                             << errorMessage;
    endRun(errorMessage, -1);
}

void UpSyncRunner::onHistoryEventProcessingFailed(QString message, int code)
{
    if (!m_currentEvent)
        return;
    // status is 0 for network errors and for answers that are not JSON, so no refusal branch
    // applies to them.
    const int status = httpStatusOf(message, code);
    const QUuid created = createdAggregateId();
    // Only a create carries "_aggregate" as an object holding the new id, and a definite refusal
    // of it goes to createRefused.
    if (!created.isNull() && isRefusedForGood(status)) {
        createRefused(created, status, message);
        return;
    }
    // A 409 on a command that is not a create may only mean its order is stale. readAgainIfBehind
    // decides whether another read and retry is still worth it.
    if (status == 409 && !m_currentCommand.value(AggregateKey).isObject() && readAgainIfBehind(message))
        return;
    if (isRefusedForGood(status)) {
        // Marks a refusal that still came after at least one read for this event.
        const bool afterRead = m_behindEvent == m_currentEvent->id();
        setAside(QStringLiteral("the server refused it with %1%2: %3")
                     .arg(status)
                     .arg(afterRead ? QStringLiteral(" after a fresh read") : QString())
                     .arg(message));
        return;
    }
    // An outage is the sync service's to report, once, with when it tries again; so is a request
    // that got no token (it knows whether a user is signed in).
    if (code == QNetworkReply::AuthenticationRequiredError)
        VAJ_LOG(m_logger, Debug) << "Could not send history event " << currentEventName()
                                 << ": no access token";
    else if (classifyRequestFailure(message, code).outage)
        VAJ_LOG(m_logger, Info) << "Could not send history event " << currentEventName() << ": " << message;
    else
        VAJ_LOG(m_logger, Error) << "Failed to process history event " << currentEventName() << ": "
                                 << message;
    // The code goes out unchanged, so the service can tell an outage or a missing token from other
    // failures.
    endRun(message, code);
}

QUuid UpSyncRunner::createdAggregateId() const
{
    // Example: {"_aggregate":{"id":"…"}} gives that id, while text or no aggregate gives a null
    // QUuid.
    const QJsonValue aggregate = m_currentCommand.value(AggregateKey);
    return aggregate.isObject()
        ? helper::uuidFromText(aggregate.toObject().value(QStringLiteral("id")).toString())
        : QUuid();
}

// Each event goes through up to three stages. The first refusal asks for a down read. A second
// refusal of the same id after that read drops the signed id and processes the event again. A
// refusal after that sets the event aside.
void UpSyncRunner::createRefused(const QUuid& created, int httpStatus, const QString& message)
{
    const qulonglong eventId = m_currentEvent->id();
    // No answer's form says for sure that the server holds the aggregate: only a read does. An
    // aggregate that comes down under this id is this create (the down-sync links it to the row
    // and marks the create sent).
    if (m_readDownFor != eventId || m_readDownUuid != created) {
        VAJ_LOG(m_logger, Info) << "The server refused history event " << currentEventName() << " of type "
                                << m_currentEvent->type() << " (" << httpStatus << ": " << message
                                << "): reading the server's changes, which hold aggregate "
                                << helper::uuidText(created) << " if an earlier send created it";
        m_readDownFor = eventId;
        m_readDownUuid = created;
        clearCurrent();
        // The event stays unsent and current is cleared, so a later fetch finds it again once the
        // read is done.
        Q_EMIT readDownNeeded();
        return;
    }
    // The read did not bring the aggregate: the server lacks it and refuses its id.
    if (m_freshUuidFor != eventId) {
        bool forgotten = false;
        {
            const model::DbHandle db
                = m_dbConnectionProvider->connection("UpSyncRunner::markHistoryEventAsProcessed");
            // Dropping the signed id lets the processor run again without the refused id.
            forgotten = db && forgetSignedUuid(*db, eventId);
        }
        if (!forgotten) {
            VAJ_LOG(m_logger, Error) << "Could not drop the signed id of history event "
                                     << currentEventName();
            endRun(QStringLiteral("SQL Error"), -1);
            return;
        }
        VAJ_LOG(m_logger, Info) << "The server lacks aggregate " << helper::uuidText(created)
                                << " and refused it: history event " << currentEventName()
                                << " goes again under a fresh signed id";
        m_freshUuidFor = eventId;
        // The old command is dropped, and the same event goes through its processor again within
        // this run.
        m_currentCommand = QJsonObject();
        processHistoryEvent();
        return;
    }
    // Both the read and the fresh id have been tried for this event.
    setAside(QStringLiteral("the server refused it with %1 under a fresh signed id after a fresh read: %2")
                 .arg(httpStatus)
                 .arg(message));
}

bool UpSyncRunner::readAgainIfBehind(const QString& message)
{
    // A change or an edge carries the position it believes the server has; a conflict may only
    // mean that somebody else wrote first. While every read moves the position on (a busy other
    // writer), the event is tried again after a further read, each one waiting a little longer;
    // a read that moved nothing shows the refusal is about something else.
    const qulonglong eventId = m_currentEvent->id();
    const qint64 order = qint64(m_currentCommand.value(OrderKey).toDouble());
    // A new event restarts the count. Example: the first 409 reads at once; each later one whose
    // order grew waits the base delay, then twice it, then four times it, capped at
    // MaxBehindRetryDelayMs, for at most MaxBehindReads reads.
    if (m_behindEvent != eventId) {
        m_behindEvent = eventId;
        m_behindReads = 0;
    } else if (order <= m_behindOrder || m_behindReads >= MaxBehindReads) {
        return false;
    }
    const int delay
        = m_behindReads == 0 ? 0 : qMin(m_behindRetryDelayMs << (m_behindReads - 1), MaxBehindRetryDelayMs);
    ++m_behindReads;
    m_behindOrder = order;
    VAJ_LOG(m_logger, Info) << "History event " << currentEventName() << " of type " << m_currentEvent->type()
                            << " was refused as behind (" << message
                            << "): reading the server's changes before sending it again (read "
                            << m_behindReads << " of at most " << MaxBehindReads << ", in " << delay
                            << " ms)";
    // The event stays unsent and current is cleared before the read is asked for.
    clearCurrent();
    if (delay == 0) {
        Q_EMIT readDownNeeded();
        return true;
    }
    // The timer belongs to the runner and asks for nothing if the run was cancelled in the
    // meantime.
    QTimer::singleShot(delay, this, [this] {
        if (!m_cancelled)
            Q_EMIT readDownNeeded();
    });
    return true;
}

void UpSyncRunner::setAside(const QString& reason)
{
    QString failure;
    bool ok;
    {
        const model::DbHandle db
            = m_dbConnectionProvider->connection("UpSyncRunner::markHistoryEventAsProcessed");
        // The mark is written before the warning and the next fetch. A failed write ends the run
        // with the event left as it was.
        const util::Result<> marked
            = db ? setEventSyncState(*db, m_currentEvent->id(), EventSyncState::SetAside) : util::Result<>();
        ok = db && marked;
        failure = marked.errorString();
    }
    if (!ok) {
        VAJ_LOG(m_logger, Error) << "Could not set aside history event " << currentEventName() << ": "
                                 << failure;
        endRun(QStringLiteral("SQL Error"), -1);
        return;
    }
    VAJ_LOG(m_logger, Warn) << "History event " << quint64(m_currentEvent->id()) << " of type "
                            << m_currentEvent->type() << " can never be sent and is set aside: " << reason;
    clearCurrent();
    continueRun();
}

void UpSyncRunner::keepForLaterRun(const QString& reason)
{
    VAJ_LOG(m_logger, Info) << "History event " << quint64(m_currentEvent->id()) << " of type "
                            << m_currentEvent->type() << " stays unsent until a later run: " << reason;
    // Saved before clearCurrent drops the event.
    const qulonglong documentId = m_currentEvent->documentId();
    clearCurrent();
    if (documentId == 0) {
        // Nothing tells which later events depend on it: none may overtake it.
        Q_EMIT sendLater();
        Q_EMIT done();
        return;
    }
    // For the rest of this run, fetchEvent skips later events of the same document.
    m_waitingDocuments.insert(documentId);
    continueRun();
}

void UpSyncRunner::continueRun()
{
    // Through the event loop, so a long row of set-aside events never deepens the stack.
    QMetaObject::invokeMethod(this, &UpSyncRunner::fetchNextHistoryEvent, Qt::QueuedConnection);
}

void UpSyncRunner::endRun(const QString& message, int code)
{
    // Clears the event first, so any late signal about it is ignored.
    clearCurrent();
    Q_EMIT error(message, code);
}

void UpSyncRunner::clearCurrent()
{
    m_currentEvent.reset();
    m_currentCommand = QJsonObject();
}

QString UpSyncRunner::currentEventName() const
{
    return m_currentEvent ? QString::number(m_currentEvent->id()) : QStringLiteral("(Unknown)");
}

} // namespace vaj::network::sync
