/*
 * Applies the server's tag graph to the local model. GraphAggregateProcessor::process reads a
 * whole graph of [document, tag] edges, and processEvents replays add, remove and rewire events
 * through one EdgeEventProcessor each, chosen by the event's "_event" type. Both load the local
 * rows of linked aggregates once per call and make all their changes in one write. Edges whose
 * ends are not here are skipped and their ids gathered in m_unknownEnds; edges between the wrong
 * kinds of rows are skipped with a warning.
 */
#include "graphaggregateprocessor.h"

#include "model/syncinfo.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

namespace vaj::network::sync {

using syncQueries::LocalRow;

namespace internal {

namespace {

QUuid uuidMember(const QJsonObject& event, const char* name)
{
    return helper::uuidFromText(event.value(QLatin1String(name)).toString());
}

QString braced(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithBraces);
}

model::TagType tagType(const LocalRow& row)
{
    return model::SyncInfo::tagTypeForSyncInfoType(row.type);
}

} // namespace

// These five model types are the tags an edge may point at; Document and every other type are not.
bool isTag(model::ModelType type)
{
    switch (type) {
    case model::ModelType::Label:
    case model::ModelType::Company:
    case model::ModelType::Person:
    case model::ModelType::Location:
    case model::ModelType::Project:
        return true;
    default:
        return false;
    }
}

void noteUnknownEnds(const LinkedRows& rows, const QUuid& source, const QUuid& target, QSet<QUuid>* unknown)
{
    // Null ids and ids already among the local rows are left out, and a null set makes this do
    // nothing.
    for (const QUuid& end : { source, target })
        if (unknown && !end.isNull() && !rows.contains(end))
            unknown->insert(end);
}

bool EdgeEventProcessor::resolveEnds(const QJsonObject& event, SourceKind sourceKind, LocalRow& source,
    LocalRow& target, EndsAwaited awaited) const
{
    const QUuid sourceId = uuidMember(event, "source");
    const QUuid targetId = uuidMember(event, "target");
    // Without rows (setLinkedRows not called, or cleared) no lookup is made and the event counts
    // as unresolved.
    const auto sourceRow = m_rows ? m_rows->constFind(sourceId) : LinkedRows::const_iterator();
    const auto targetRow = m_rows ? m_rows->constFind(targetId) : LinkedRows::const_iterator();
    if (!m_rows || sourceRow == m_rows->cend() || targetRow == m_rows->cend()) {
        // Only one end is logged: the source when it is missing or no rows are set, even if the
        // target is missing too.
        if (!m_rows || sourceRow == m_rows->cend()) {
            VAJ_LOG(m_logger, Debug) << "Source (document) model not found for UUID: " << braced(sourceId);
        } else {
            VAJ_LOG(m_logger, Debug) << "Target (tag) model not found for UUID: " << braced(targetId);
        }
        // Unknown ends are recorded only when the caller awaits them; EdgeRemoveEventProcessor
        // passes No.
        if (m_rows && awaited == EndsAwaited::Yes)
            noteUnknownEnds(*m_rows, sourceId, targetId, m_unknownEnds);
        return false;
    }
    // Edge add and remove need a Document source, a rewire needs a tag source; the target must be
    // a tag in every case. The rows are copied out only when both checks pass.
    const bool sourceFits = sourceKind == SourceKind::Document ? sourceRow->type == model::ModelType::Document
                                                               : isTag(sourceRow->type);
    if (!sourceFits || !isTag(targetRow->type)) {
        VAJ_LOG(m_logger, Warn) << "Skipping " << eventType() << " from "
                                << model::modelTypeName(sourceRow->type) << " " << braced(sourceId) << " to "
                                << model::modelTypeName(targetRow->type) << " " << braced(targetId);
        return false;
    }
    source = *sourceRow;
    target = *targetRow;
    return true;
}

QString EdgeAddEventProcessor::issuer(const QJsonObject& event)
{
    const QJsonValue name = event.value(QLatin1String("_issuer"));
    const QJsonValue version = event.value(QLatin1String("_issuer/version"));
    // A JSON null in either member gives an empty issuer; otherwise name and version are joined
    // with an underscore, so "app" and "2" give "app_2".
    if (name.isNull() || version.isNull())
        return QString();
    return name.toString() + QLatin1Char('_') + version.toString();
}

bool EdgeAddEventProcessor::process(const QJsonObject& event)
{
    LocalRow document;
    LocalRow tag;
    // An edge that cannot be resolved is skipped and counts as handled, so it does not stop the
    // batch; only a failed binding returns false.
    if (!resolveEnds(event, SourceKind::Document, document, tag))
        return true;
    model::Parameters parameters = AbstractAggregateProcessor::writeParameters();
    parameters.issuer = issuer(event);
    return domainModel()->bindTagToDocument(document.id, tagType(tag), tag.id, parameters);
}

bool EdgeRemoveEventProcessor::process(const QJsonObject& event)
{
    LocalRow document;
    LocalRow tag;
    if (!resolveEnds(event, SourceKind::Document, document, tag, EndsAwaited::No))
        return true;
    return domainModel()->unbindTagFromDocument(
        document.id, tagType(tag), tag.id, AbstractAggregateProcessor::writeParameters());
}

bool EdgeRewireEventProcessor::process(const QJsonObject& event)
{
    LocalRow from;
    LocalRow to;
    if (!resolveEnds(event, SourceKind::Tag, from, to))
        return true;
    // Both ends are tag-kind rows holding the ids of their derived records; the rewire works on
    // the tag ids looked up for each, by tag type.
    const qulonglong fromTag = domainModel()->getTagIdForDerived(from.id, tagType(from));
    const qulonglong toTag = domainModel()->getTagIdForDerived(to.id, tagType(to));
    return domainModel()->rewireTag(fromTag, toTag);
}

} // namespace internal

GraphAggregateProcessor::GraphAggregateProcessor(const SyncDependencies& dependencies, QObject* parent)
    : AbstractAggregateProcessor(dependencies, parent)
{
}

GraphAggregateProcessor::~GraphAggregateProcessor() = default;

bool GraphAggregateProcessor::loadLinkedRows(internal::LinkedRows& rows)
{
    if (!domainModel() || !dbConnectionProvider()) {
        VAJ_LOG(logger(), Error) << "No domain model or database to apply the graph to";
        return false;
    }
    const model::DbHandle db = dbConnectionProvider()->connection("GraphAggregateProcessor::loadLinkedRows");
    const util::Result<internal::LinkedRows> read
        = db ? syncQueries::linkedRows(*db) : util::failure(QString());
    if (!read) {
        VAJ_LOG(logger(), Error) << "Cannot read the local rows of the graph's aggregates: "
                                 << read.errorString();
        return false;
    }
    rows = *read;
    return true;
}

bool GraphAggregateProcessor::process(const QJsonObject& aggregate)
{
    const QJsonValue edges = aggregate.value(QLatin1String("edges"));
    if (!edges.isArray()) {
        VAJ_LOG(logger(), Error) << "Graph has no edges";
        return false;
    }
    internal::LinkedRows rows;
    if (!loadLinkedRows(rows))
        return false;
    bool wellFormed = true;
    // One commit for the whole graph; edges bound before a malformed one stay bound.
    const bool committed = domainModel()->runInOneWrite(
        [&] {
            // Set at the start of the lambda, so the result reflects only the run inside this
            // write.
            wellFormed = true;
            for (const QJsonValue& edge : edges.toArray()) {
                if (!applyEdge(edge, rows)) {
                    wellFormed = false;
                    break;
                }
            }
            // Returning true commits even after a malformed edge; wellFormed carries the failure
            // out to the caller instead.
            return true;
        },
        writeParameters());
    return committed && wellFormed;
}

bool GraphAggregateProcessor::applyEdge(const QJsonValue& edge, const internal::LinkedRows& rows)
{
    if (!edge.isArray()) {
        VAJ_LOG(logger(), Error) << "Edge should be an array of two UUIDs";
        return false;
    }
    const QJsonArray ends = edge.toArray();
    const QUuid sourceId = helper::uuidFromText(ends.at(0).toString());
    const QUuid targetId = helper::uuidFromText(ends.at(1).toString());
    const auto source = rows.constFind(sourceId);
    const auto target = rows.constFind(targetId);
    if (source == rows.cend() || target == rows.cend()) {
        VAJ_LOG(logger(), Debug) << "Unknown aggregate referenced in graph: "
                                 << (source == rows.cend() ? sourceId : targetId).toString(QUuid::WithBraces);
        internal::noteUnknownEnds(rows, sourceId, targetId, &m_unknownEnds);
        // An unknown end is not an error: the edge is passed over and the rest of the graph still
        // applies.
        return true;
    }
    if (source->type != model::ModelType::Document || !internal::isTag(target->type)) {
        VAJ_LOG(logger(), Warn) << "Skipping graph edge from " << model::modelTypeName(source->type) << " "
                                << sourceId.toString(QUuid::WithBraces) << " to "
                                << model::modelTypeName(target->type) << " "
                                << targetId.toString(QUuid::WithBraces);
        return true;
    }
    // A binding that fails is undone alone; the others still land.
    domainModel()->bindTagToDocument(
        source->id, model::SyncInfo::tagTypeForSyncInfoType(target->type), target->id, writeParameters());
    return true;
}

bool GraphAggregateProcessor::processEvents(const QJsonArray& events)
{
    // The three processors are built on the first call and kept for later ones: they are held in
    // m_ownedProcessors and indexed by eventType() in m_eventProcessors.
    if (m_eventProcessors.isEmpty()) {
        m_ownedProcessors.emplace_back(new internal::EdgeAddEventProcessor(dependencies()));
        m_ownedProcessors.emplace_back(new internal::EdgeRemoveEventProcessor(dependencies()));
        m_ownedProcessors.emplace_back(new internal::EdgeRewireEventProcessor(dependencies()));
        for (const auto& processor : m_ownedProcessors)
            m_eventProcessors.insert(processor->eventType(), processor.get());
    }
    internal::LinkedRows rows;
    if (!loadLinkedRows(rows))
        return false;
    // The processors point at this call's local rows and at m_unknownEnds only while the write
    // runs. They are cleared afterwards, so none keeps a pointer to rows after it goes out of
    // scope.
    for (internal::EdgeEventProcessor* processor : qAsConst(m_eventProcessors))
        processor->setLinkedRows(&rows, &m_unknownEnds);
    bool applied = false;
    // One commit for the batch; the events before a failing one stay applied.
    const bool committed = domainModel()->runInOneWrite(
        [&] {
            // applied carries a failing event out of the lambda, which still returns true so the
            // write commits.
            applied = applyEvents(events);
            return true;
        },
        writeParameters());
    for (internal::EdgeEventProcessor* processor : qAsConst(m_eventProcessors))
        processor->setLinkedRows(nullptr, nullptr);
    return committed && applied;
}

bool GraphAggregateProcessor::applyEvents(const QJsonArray& events)
{
    for (const QJsonValue& value : events) {
        // A non-object, an unknown "_event" type or a processor's false stops the batch at once;
        // the events after it are not applied.
        if (!value.isObject()) {
            VAJ_LOG(logger(), Error) << "Graph event is not an object: " << value.toString();
            return false;
        }
        const QJsonObject event = value.toObject();
        const QString type = event.value(QLatin1String("_event")).toString();
        // A missing "_event" gives an empty type, which no processor has, so such an event fails
        // here too.
        internal::GraphEventProcessor* processor = m_eventProcessors.value(type);
        if (!processor) {
            VAJ_LOG(logger(), Error) << "Cannot process graph events of type " << type;
            return false;
        }
        if (!processor->process(event))
            return false;
    }
    return true;
}

} // namespace vaj::network::sync
