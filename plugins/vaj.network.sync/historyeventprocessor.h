#pragma once

#include <QJsonObject>
#include <QtPlugin>

class QObject;

namespace vaj::model {
class HistoryEvent;
}

namespace vaj::network::sync {

class HistoryEventProcessingReply;

// Turns one local history event of one type into a server command. Implementations carry the
// class infos "type" (the event type they handle) and "graphCommand" ("true" for edge commands).
class HistoryEventProcessor
{
public:
    virtual ~HistoryEventProcessor() = default;
    virtual QObject* asQObject() = 0;
    // Starts at once and returns a new reply, never null. The runner keeps the event alive until
    // the reply has signalled.
    virtual HistoryEventProcessingReply* process(vaj::model::HistoryEvent* event) = 0;
    // The server accepted the command of the last reply: for what may only be recorded then.
    virtual void commandAccepted(const QJsonObject& command) { Q_UNUSED(command) }
};

} // namespace vaj::network::sync

Q_DECLARE_INTERFACE(vaj::network::sync::HistoryEventProcessor, "vaj.network.sync.HistoryEventProcessor")
