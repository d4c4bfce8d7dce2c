#pragma once

#include "historyeventprocessor.h"
#include "model/domainmodel.h"
#include "model/modeltypes.h"
#include "syncdependencies.h"
#include "vaj/core/logging/logger.h"

#include <QJsonObject>
#include <QObject>

namespace vaj::network::sync {

// Base of the processors of tag bindings: a binding is an edge of the user's graph aggregate
// from the document's aggregate (source) to the tag's aggregate (target). One processor serves
// one event type of one kind. The up-sync runner adds the graph aggregate and its order.
class GraphEventProcessor : public QObject, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("graphCommand", "true")

public:
    model::DomainModel* domainModel() const { return m_domainModel; }
    // The kind of tag that an event of that type binds or unbinds; None for other types.
    static model::ModelType modelTypeForEventType(const QString& type);

    QObject* asQObject() override { return this; }
    QString eventType() override { return QString::fromLatin1(m_eventType); }
    // The edge command with "source" and "target"; an end without aggregate is left out (the
    // runner never sends half an edge).
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;

protected:
    // The kind is the static table's; eventType and command are texts that live as long.
    GraphEventProcessor(const model::ModelKind& kind, const char* eventType, const char* command,
        const SyncDependencies& dependencies, QObject* parent);

private:
    void addEdgeEnds(QJsonObject& command, const model::HistoryEvent& event);

    const model::ModelKind& m_kind;
    const char* m_eventType;
    const char* m_command;
    model::DomainModel* const m_domainModel;
    const core::logging::LoggerPtr m_logger;
};

// "edge/add" for the kind's binding event ("document/bindCompany", ...).
class EdgeAddEventProcessor : public GraphEventProcessor
{
    Q_OBJECT
public:
    EdgeAddEventProcessor(
        const model::ModelKind& kind, const SyncDependencies& dependencies, QObject* parent = nullptr);
};

// "edge/remove" for the kind's unbinding event ("document/unbindCompany", ...).
class EdgeRemoveEventProcessor : public GraphEventProcessor
{
    Q_OBJECT
public:
    EdgeRemoveEventProcessor(
        const model::ModelKind& kind, const SyncDependencies& dependencies, QObject* parent = nullptr);
};

} // namespace vaj::network::sync
