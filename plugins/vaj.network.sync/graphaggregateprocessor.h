#pragma once

#include "abstractaggregateprocessor.h"
#include "syncqueries.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <memory>
#include <utility>

namespace vaj::network::sync {

namespace internal {

// Applies one kind of event of the user's tag graph.
class GraphEventProcessor
{
public:
    virtual ~GraphEventProcessor() = default;
    virtual QString eventType() const = 0;
    // true when the event was applied or could be skipped; false stops the batch.
    virtual bool process(const QJsonObject& event) = 0;
};

// The rows of both ends of an edge, read once for a whole graph or batch of events.
using LinkedRows = QHash<QUuid, syncQueries::LocalRow>;

// The shared part of the edge events: their collaborators and the resolving of "source" and
// "target". An end without a local row, or of the wrong kind, skips the event: one stale edge
// must never hold the graph back for good.
class EdgeEventProcessor : public QObject, public GraphEventProcessor
{
    Q_OBJECT

public:
    // Keeps the domain model and the logger of the dependencies.
    explicit EdgeEventProcessor(const SyncDependencies& dependencies)
        : m_domainModel(dependencies.domainModel)
        , m_logger(dependencies.logger)
    {
    }
    model::DomainModel* domainModel() const { return m_domainModel; }
    core::logging::LoggerPtr logger() const { return m_logger; }
    // The rows the ends resolve to, and where ends without a row are noted; set by the graph
    // processor for each batch.
    void setLinkedRows(const LinkedRows* rows, QSet<QUuid>* unknownEnds)
    {
        m_rows = rows;
        m_unknownEnds = unknownEnds;
    }

protected:
    enum class SourceKind { Document, Tag };
    // Whether an end without a local row is noted, to apply the edge once it arrives: not for a
    // removal, which has nothing to undo here.
    enum class EndsAwaited { Yes, No };
    // False when the event is to be skipped (logged at debug level).
    bool resolveEnds(const QJsonObject& event, SourceKind sourceKind, syncQueries::LocalRow& source,
        syncQueries::LocalRow& target, EndsAwaited awaited = EndsAwaited::Yes) const;

private:
    model::DomainModel* const m_domainModel;
    const core::logging::LoggerPtr m_logger;
    const LinkedRows* m_rows = nullptr;
    QSet<QUuid>* m_unknownEnds = nullptr;
};

// "edge/add": binds the target tag to the source document.
class EdgeAddEventProcessor : public EdgeEventProcessor
{
    Q_OBJECT
public:
    using EdgeEventProcessor::EdgeEventProcessor;
    QString eventType() const override { return QStringLiteral("edge/add"); }
    bool process(const QJsonObject& event) override;
    // "<_issuer>_<_issuer/version>", empty when either is null.
    static QString issuer(const QJsonObject& event);
};

// "edge/remove": unbinds the target tag from the source document.
class EdgeRemoveEventProcessor : public EdgeEventProcessor
{
    Q_OBJECT
public:
    using EdgeEventProcessor::EdgeEventProcessor;
    QString eventType() const override { return QStringLiteral("edge/remove"); }
    bool process(const QJsonObject& event) override;
};

// "edge/rewire": moves every binding of the source tag to the target tag.
class EdgeRewireEventProcessor : public EdgeEventProcessor
{
    Q_OBJECT
public:
    using EdgeEventProcessor::EdgeEventProcessor;
    QString eventType() const override { return QStringLiteral("edge/rewire"); }
    bool process(const QJsonObject& event) override;
};

bool isTag(model::ModelType type);
// Adds the ends of an edge that have no local row to unknown (when given).
void noteUnknownEnds(const LinkedRows& rows, const QUuid& source, const QUuid& target, QSet<QUuid>* unknown);

} // namespace internal

// The processor of the user's tag graph: the graph aggregate's "edges" ([document, tag] pairs of
// aggregate ids) become tag bindings, and batches of graph events are applied in order. Ends are
// resolved from one map of linked rows read per graph or batch; all writes of one call share
// one commit, and nothing is written to the change log.
class GraphAggregateProcessor : public AbstractAggregateProcessor
{
    Q_OBJECT

public:
    explicit GraphAggregateProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);
    ~GraphAggregateProcessor() override;

    QString domain() const override { return QStringLiteral("graph"); }
    bool process(const QJsonObject& aggregate) override;
    // Applies the events in order; false at the first event of an unknown type or that fails,
    // with the events before it applied.
    bool processEvents(const QJsonArray& events);
    // The aggregates that edges named since the last call but that had no local row: an edge
    // can reach this device before the document or tag it joins.
    QSet<QUuid> takeUnknownEnds() { return std::exchange(m_unknownEnds, {}); }

private:
    bool loadLinkedRows(internal::LinkedRows& rows);
    // Binds one edge when both ends resolve; false only for an edge that is no array.
    bool applyEdge(const QJsonValue& edge, const internal::LinkedRows& rows);
    bool applyEvents(const QJsonArray& events);

    QHash<QString, internal::EdgeEventProcessor*> m_eventProcessors;
    std::vector<std::unique_ptr<internal::EdgeEventProcessor>> m_ownedProcessors;
    QSet<QUuid> m_unknownEnds;
};

} // namespace vaj::network::sync
