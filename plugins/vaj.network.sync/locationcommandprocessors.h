#pragma once

#include "eventprocessorbase.h"
#include "historyeventprocessor.h"
#include "model/domainmodel.h"

#include <QJsonObject>
#include <QObject>

namespace vaj::network::sync {

// Turns a location's change data (properties by name) into the server's location facts.
class LocationCommandConverter : public EventProcessorBase
{
    Q_OBJECT
public:
    explicit LocationCommandConverter(const SyncDependencies& dependencies, QObject* parent = nullptr);

    // Texts go up when not empty, except that a present name goes up even when empty, and a
    // missing name is the city's. Coordinates go up when both are numbers, the population as
    // the number or text it is.
    static void addFacts(const QJsonObject& source, QJsonObject& command);
};

// "location/create": the facts and a server-signed new aggregate id.
class LocationCreateEventProcessor : public LocationCommandConverter, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("type", "location/create")
    Q_CLASSINFO("graphCommand", "false")

public:
    explicit LocationCreateEventProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;
};

// "location/update" as "fact/assert" on the location's aggregate; without one the command has no
// "_aggregate" and the runner holds it back.
class LocationUpdateEventProcessor : public LocationCommandConverter, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("type", "location/update")
    Q_CLASSINFO("graphCommand", "false")

public:
    explicit LocationUpdateEventProcessor(const SyncDependencies& dependencies, QObject* parent = nullptr);

    QObject* asQObject() override { return this; }
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;

private:
    model::DomainModel* const m_domainModel;
};

} // namespace vaj::network::sync
