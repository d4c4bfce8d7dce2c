#pragma once

#include <QJsonObject>
#include <QMetaClassInfo>
#include <QObject>
#include <QtPlugin>

namespace vaj::model {
class HistoryEvent;
}

namespace vaj::network::sync {

class HistoryEventProcessingReply;

// Turns one local history event of one type into a server command. Implementations carry the
// class info "graphCommand" ("true" for edge commands) and name the event type they handle by the
// class info "type" or, when one class serves several kinds, by eventType().
class HistoryEventProcessor
{
public:
    virtual ~HistoryEventProcessor() = default;
    virtual QObject* asQObject() = 0;
    // The event type handled: the class info "type"; empty without one.
    virtual QString eventType()
    {
        const QMetaObject* meta = asQObject()->metaObject();
        const int index = meta->indexOfClassInfo("type");
        return index < 0 ? QString() : QString::fromLatin1(meta->classInfo(index).value());
    }
    // Starts at once and returns a new reply, never null. The runner keeps the event alive until
    // the reply has signalled.
    virtual HistoryEventProcessingReply* process(vaj::model::HistoryEvent* event) = 0;
    // The server accepted the command of the last reply: for what may only be recorded then.
    virtual void commandAccepted(const QJsonObject& command) { Q_UNUSED(command) }
};

} // namespace vaj::network::sync

Q_DECLARE_INTERFACE(vaj::network::sync::HistoryEventProcessor, "vaj.network.sync.HistoryEventProcessor")
