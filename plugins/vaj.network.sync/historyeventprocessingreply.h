#pragma once

#include <QtPlugin>

class QObject;

namespace vaj::network::sync {

// One processor's answer for one event. The object behind asQObject() signals once:
// finished(QJsonObject command) or error(QString errorMessage).
class HistoryEventProcessingReply
{
public:
    virtual ~HistoryEventProcessingReply() = default;
    virtual QObject* asQObject() = 0;
    // Stops pending work; may do nothing.
    virtual void abort() = 0;
    virtual bool isRunning() = 0;
};

} // namespace vaj::network::sync

Q_DECLARE_INTERFACE(
    vaj::network::sync::HistoryEventProcessingReply, "vaj.network.sync.HistoryEventProcessingReply")
