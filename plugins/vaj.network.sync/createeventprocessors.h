#pragma once

#include "eventprocessorbase.h"
#include "historyeventprocessor.h"
#include "tagkindfacts.h"

#include <QJsonObject>
#include <QObject>

namespace vaj::network::sync {

// The processor of the new rows of a kind sent from its facts (labels, persons, projects): the
// kind's create command with the row's facts and a server-signed new aggregate id. An event
// without "name" can never be sent.
class CreateEventProcessor : public EventProcessorBase, public HistoryEventProcessor
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::HistoryEventProcessor)
    Q_CLASSINFO("graphCommand", "false")

public:
    // The kind's facts outlive the processor (they are the static table's).
    explicit CreateEventProcessor(
        const TagKindFacts& kind, const SyncDependencies& dependencies, QObject* parent = nullptr);

    QObject* asQObject() override { return this; }
    QString eventType() override;
    HistoryEventProcessingReply* process(model::HistoryEvent* event) override;

private:
    const TagKindFacts& m_kind;
};

} // namespace vaj::network::sync
