/*
 * Gives processors two deferred answers to a history event. DummyEventProcessingReply already
 * holds its command or error and emits it from the event loop. UuidFetchingCommandReply asks the
 * signed-UUID manager for an id tied to the event, writes it into the command with
 * insertSignedAggregate and emits finished, or emits error with the failure text and whether an
 * outage caused it.
 */
#include "eventprocessingreplies.h"

#include "signeduuidmanager.h"
#include "util/db/util/helper.h"

namespace vaj::network::sync {

void insertSignedAggregate(QJsonObject& command, const QUuid& id, const QString& signature)
{
    command.insert(QStringLiteral("_aggregate"),
        QJsonObject {
            { QStringLiteral("signature"), signature }, { QStringLiteral("id"), helper::uuidText(id) } });
    command.insert(QStringLiteral("_order"), 0);
}

DummyEventProcessingReply::DummyEventProcessingReply(const QJsonObject& command, QObject* parent)
    : HistoryEventProcessingReply(parent)
    , m_command(command)
{
    QMetaObject::invokeMethod(this, &DummyEventProcessingReply::fireFinished, Qt::QueuedConnection);
}

DummyEventProcessingReply::DummyEventProcessingReply(const QString& errorMessage, QObject* parent)
    : HistoryEventProcessingReply(parent)
    , m_errorMessage(errorMessage)
{
    QMetaObject::invokeMethod(this, &DummyEventProcessingReply::fireError, Qt::QueuedConnection);
}

void DummyEventProcessingReply::fireFinished()
{
    Q_EMIT finished(m_command);
}

void DummyEventProcessingReply::fireError()
{
    Q_EMIT error(m_errorMessage);
}

UuidFetchingCommandReply::UuidFetchingCommandReply(
    SignedUuidManager* manager, const QJsonObject& command, QObject* parent, qulonglong eventId)
    : HistoryEventProcessingReply(parent)
    , m_command(command)
    , m_manager(manager)
{
    // Without a manager the failure is still queued, so the caller can connect before error
    // arrives. sender() is then null in the handler, which gives the no-stock message and no
    // outage.
    if (!manager) {
        QMetaObject::invokeMethod(
            this, &UuidFetchingCommandReply::onUuidRequestFailure, Qt::QueuedConnection);
        return;
    }
    SignedUuidRequest* request = manager->requestUuidFor(eventId);
    connect(request, &SignedUuidRequest::finished, this, &UuidFetchingCommandReply::onUuidRetrieved);
    connect(request, &SignedUuidRequest::error, this, &UuidFetchingCommandReply::onUuidRequestFailure);
    // deleteLater waits for the event loop, so the request outlives both handlers and
    // onUuidRequestFailure can still read its failure through sender().
    connect(request, &SignedUuidRequest::finished, request, &QObject::deleteLater);
    connect(request, &SignedUuidRequest::error, request, &QObject::deleteLater);
}

void UuidFetchingCommandReply::onUuidRetrieved(QUuid uuid, QString signature)
{
    insertSignedAggregate(m_command, uuid, signature);
    Q_EMIT finished(m_command);
}

void UuidFetchingCommandReply::onUuidRequestFailure()
{
    const auto* request = qobject_cast<SignedUuidRequest*>(sender());
    // The outage flag is set before error is emitted, so a receiver reading outage() in its error
    // handler already sees it.
    m_outage = request && request->failedForAnOutage();
    const QString failure = request ? request->failure() : QStringLiteral("no stock of signed UUIDs to ask");
    Q_EMIT error(QStringLiteral("Could not fetch signed UUID from server: %1").arg(failure));
}

} // namespace vaj::network::sync
