#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace vaj::network::sync {

// One processor's answer for one event: signals finished(command) or error(errorMessage) once.
class HistoryEventProcessingReply : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool unsendable READ unsendable)
public:
    using QObject::QObject;
    QObject* asQObject() { return this; }
    // Stops pending work; may do nothing.
    virtual void abort() = 0;
    virtual bool isRunning() = 0;
    // After error(): the event itself is malformed and can never become a command.
    virtual bool unsendable() const { return false; }
    // After error(): the event cannot go yet (its file is still being written) but may later; it
    // stays unsent, and that is no failure of the run.
    virtual bool notYet() const { return false; }
    // After error(): a request failed for an outage (no connection, a stall, a server in
    // trouble); the event goes in the run that follows the outage.
    virtual bool outage() const { return false; }

Q_SIGNALS:
    void finished(QJsonObject command);
    void error(QString errorMessage);
};

} // namespace vaj::network::sync
