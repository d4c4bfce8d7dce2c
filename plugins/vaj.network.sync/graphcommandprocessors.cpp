/*
 * Turns a local tag binding or unbinding history event into a graph edge command. Each processor
 * keeps one kind, the event type it answers and its command text. process() starts from
 * {"_command": command} and adds two ends from the domain model's sync info: the aggregate id of
 * the event's document as "source" and of its tag as "target". The command is handed straight to a
 * DummyEventProcessingReply, and no request is made here.
 */
#include "graphcommandprocessors.h"

#include "eventprocessingreplies.h"
#include "model/historyevent.h"
#include "model/syncinfo.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

namespace vaj::network::sync {

using model::ModelType;

GraphEventProcessor::GraphEventProcessor(const model::ModelKind& kind, const char* eventType,
    const char* command, const SyncDependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_eventType(eventType)
    , m_command(command)
    , m_domainModel(dependencies.domainModel)
    , m_logger(dependencies.logger)
{
    // The event type is the kind's bindEvent or unbindEvent, passed in by the two subclasses
    // below. A kind without one gives null here, and this check catches that only in debug builds.
    Q_ASSERT_X(eventType, "graphcommandprocessors.cpp", "a kind that binds documents");
}

ModelType GraphEventProcessor::modelTypeForEventType(const QString& type)
{
    const model::ModelKind* kind = model::modelKindOfBindingEvent(type);
    // None when the lookup finds no kind for the type.
    return kind ? kind->modelType : ModelType::None;
}

HistoryEventProcessingReply* GraphEventProcessor::process(model::HistoryEvent* event)
{
    QJsonObject command { { QStringLiteral("_command"), QString::fromLatin1(m_command) } };
    addEdgeEnds(command, *event);
    return new DummyEventProcessingReply(command, this);
}

void GraphEventProcessor::addEdgeEnds(QJsonObject& command, const model::HistoryEvent& event)
{
    // Without a domain model neither end can be resolved, so the command keeps only "_command".
    if (!m_domainModel)
        return;
    if (const model::SyncInfoPtr document
        = m_domainModel->getSyncInfoById(ModelType::Document, event.documentId())) {
        command.insert(QStringLiteral("source"), helper::uuidText(document->aggregateId()));
    } else {
        VAJ_LOG(m_logger, Error) << "No sync info for document found: " << quint64(event.documentId());
    }
    // The tag id is looked up under the kind's own model type, so the same id names a different
    // row for each kind.
    if (const model::SyncInfoPtr tag = m_domainModel->getSyncInfoById(m_kind.modelType, event.tagId())) {
        command.insert(QStringLiteral("target"), helper::uuidText(tag->aggregateId()));
    } else {
        VAJ_LOG(m_logger, Error) << "No sync info for tag " << QString::fromLatin1(m_kind.name) << " id "
                                 << quint64(event.tagId());
    }
}

EdgeAddEventProcessor::EdgeAddEventProcessor(
    const model::ModelKind& kind, const SyncDependencies& dependencies, QObject* parent)
    : GraphEventProcessor(kind, kind.bindEvent, "edge/add", dependencies, parent)
{
}

EdgeRemoveEventProcessor::EdgeRemoveEventProcessor(
    const model::ModelKind& kind, const SyncDependencies& dependencies, QObject* parent)
    : GraphEventProcessor(kind, kind.unbindEvent, "edge/remove", dependencies, parent)
{
}

} // namespace vaj::network::sync
