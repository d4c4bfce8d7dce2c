#pragma once

#include "historyeventprocessingreply.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUuid>

namespace vaj::network::sync {

class SignedUuidManager;

// Makes a command create the aggregate of a server-signed id: "_aggregate" ({"id", "signature"})
// with "_order" 0.
void insertSignedAggregate(QJsonObject& command, const QUuid& id, const QString& signature);

// The answer of a processor that has its command, or its error, at once: it only defers the
// answer to the next pass of the event loop, so the receiver can connect first. An error reply
// says the event itself is malformed: it can never become a command (unsendable()).
class DummyEventProcessingReply : public HistoryEventProcessingReply
{
    Q_OBJECT

public:
    DummyEventProcessingReply(const QJsonObject& command, QObject* parent);
    DummyEventProcessingReply(const QString& errorMessage, QObject* parent);

    void abort() override { }
    bool isRunning() override { return false; }
    bool unsendable() const override { return !m_errorMessage.isEmpty(); }

public Q_SLOTS:
    void fireFinished();
    void fireError();

private:
    QJsonObject m_command;
    QString m_errorMessage;
};

// The answer of a processor whose command creates an aggregate: it first takes a server-signed id
// and puts it into the command (insertSignedAggregate).
class UuidFetchingCommandReply : public HistoryEventProcessingReply
{
    Q_OBJECT

public:
    // eventId: the history event the command comes from, whose id is kept with it (0: none).
    UuidFetchingCommandReply(
        SignedUuidManager* manager, const QJsonObject& command, QObject* parent, qulonglong eventId = 0);

    void abort() override { }
    bool isRunning() override { return false; }
    // No id could be had because the server could not be reached.
    bool outage() const override { return m_outage; }

public Q_SLOTS:
    void onUuidRetrieved(QUuid uuid, QString signature);
    void onUuidRequestFailure();

private:
    QJsonObject m_command;
    QPointer<SignedUuidManager> m_manager;
    bool m_outage = false;
};

} // namespace vaj::network::sync
