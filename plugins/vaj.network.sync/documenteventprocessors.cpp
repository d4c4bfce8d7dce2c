#include "documenteventprocessors.h"

#include "documentcommandreplies.h"
#include "eventprocessingreplies.h"
#include "model/document.h"
#include "model/historyevent.h"
#include "model/syncinfo.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

namespace vaj::network::sync {

namespace {

const QString ContentFact = QStringLiteral("document/content");

KnownFileState knownFileState(model::DomainModel* domainModel, qulonglong documentId)
{
    const QSharedPointer<model::Document> document = domainModel->getDocumentById(documentId);
    if (!document)
        return {};
    bool sized = false;
    const qint64 size = document->fileSize().toLongLong(&sized);
    return { document->hash(), sized ? size : -1, document->fileModified() };
}

// The document's link to its aggregate; null when it has none. A command without "_aggregate"
// is held back by the runner while an earlier unsent create may still make one, else set aside.
model::SyncInfoPtr documentSyncInfo(model::DomainModel* domainModel, model::HistoryEvent* event)
{
    return domainModel ? domainModel->getSyncInfoById(model::ModelType::Document, event->documentId())
                       : model::SyncInfoPtr();
}

} // namespace

DocumentCreateEventProcessor::DocumentCreateEventProcessor(QObject* parent)
    : DocumentPropertyMapper(parent)
{
}

HistoryEventProcessingReply* DocumentCreateEventProcessor::process(model::HistoryEvent* event)
{
    clearPendingUpload();
    m_documentId = event->documentId();
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("document/create") } };
    const QUrl blobUrl = domainModel() ? domainModel()->getDocumentBlobUrlById(m_documentId) : QUrl();
    if (!blobUrl.isLocalFile()) {
        VAJ_LOG(logger(), Error) << "Blob for new document is not local: " << blobUrl.toString();
        return new DummyEventProcessingReply(QStringLiteral("Invalid document blob"), this);
    }
    mapProperties(event->changeDataObject(), command);
    // The file is hashed by the reply, after the database lock held during this call is free.
    auto* reply = new DocumentCreateCommandReply(blobUrl, command, this);
    reply->setKnownFileState(knownFileState(domainModel(), m_documentId));
    reply->setProperty("signedUuidManager", QVariant::fromValue(m_signedUuidManager));
    reply->setProperty("blobUploader", QVariant::fromValue(m_blobUploader));
    connect(
        reply, &DocumentCreateCommandReply::finished, this, &DocumentCreateEventProcessor::onCommandReady);
    QMetaObject::invokeMethod(reply, "start", Qt::QueuedConnection);
    return reply;
}

void DocumentCreateEventProcessor::onCommandReady(QJsonObject command)
{
    setPendingUpload(m_documentId, command.value(ContentFact).toString());
}

void DocumentCreateEventProcessor::commandAccepted(const QJsonObject& command)
{
    Q_UNUSED(command)
    updateLastUploadedBlob();
}

DocumentUpdateEventProcessor::DocumentUpdateEventProcessor(QObject* parent)
    : DocumentPropertyMapper(parent)
{
}

HistoryEventProcessingReply* DocumentUpdateEventProcessor::process(model::HistoryEvent* event)
{
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("fact/assert") } };
    const model::SyncInfoPtr syncInfo = documentSyncInfo(domainModel(), event);
    if (!syncInfo)
        return new DummyEventProcessingReply(command, this);
    command.insert(QStringLiteral("_aggregate"), helper::uuidText(syncInfo->aggregateId()));
    mapProperties(event->changeDataObject(), command);
    return new DummyEventProcessingReply(command, this);
}

DocumentBlobUpdateEventProcessor::DocumentBlobUpdateEventProcessor(QObject* parent)
    : DocumentPropertyMapper(parent)
{
}

HistoryEventProcessingReply* DocumentBlobUpdateEventProcessor::process(model::HistoryEvent* event)
{
    clearPendingUpload();
    m_documentId = event->documentId();
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("document.content/store") } };
    const model::SyncInfoPtr syncInfo = documentSyncInfo(domainModel(), event);
    if (!syncInfo)
        return new DummyEventProcessingReply(command, this);
    command.insert(QStringLiteral("_aggregate"), helper::uuidText(syncInfo->aggregateId()));
    // Neither changes by trying again: such an event is set aside.
    const QUrl blobUrl = domainModel()->getDocumentBlobUrlById(m_documentId);
    if (!blobUrl.isValid())
        return new DummyEventProcessingReply(QStringLiteral("Could not resolve document URL"), this);
    if (!blobUrl.isLocalFile())
        return new DummyEventProcessingReply(
            QStringLiteral("Not a local blob for document %1: %2").arg(m_documentId).arg(blobUrl.toString()),
            this);
    // The file is hashed by the reply, after the database lock held during this call is free.
    auto* reply = new DocumentContentStoreReply(command, blobUrl.toLocalFile(),
        event->changeDataObject().value(QStringLiteral("hash")).toString(), lastUploadedHash(m_documentId),
        knownFileState(domainModel(), m_documentId), m_blobUploader, this);
    connect(
        reply, &DocumentContentStoreReply::finished, this, &DocumentBlobUpdateEventProcessor::onCommandReady);
    return reply;
}

void DocumentBlobUpdateEventProcessor::onCommandReady(QJsonObject command)
{
    if (command.contains(QStringLiteral("content")))
        setPendingUpload(m_documentId, command.value(QStringLiteral("content")).toString());
}

void DocumentBlobUpdateEventProcessor::commandAccepted(const QJsonObject& command)
{
    Q_UNUSED(command)
    updateLastUploadedBlob();
}

DocumentDeleteEventProcessor::DocumentDeleteEventProcessor(QObject* parent)
    : QObject(parent)
{
}

HistoryEventProcessingReply* DocumentDeleteEventProcessor::process(model::HistoryEvent* event)
{
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("document/delete") } };
    if (const model::SyncInfoPtr syncInfo = documentSyncInfo(m_domainModel, event))
        command.insert(QStringLiteral("_aggregate"), helper::uuidText(syncInfo->aggregateId()));
    return new DummyEventProcessingReply(command, this);
}

CompanyCreateEventProcessor::CompanyCreateEventProcessor(QObject* parent)
    : QObject(parent)
{
}

HistoryEventProcessingReply* CompanyCreateEventProcessor::process(model::HistoryEvent* event)
{
    const QJsonObject changes = event->changeDataObject();
    // A null or empty name is no name either: the server would refuse the company.
    if (changes.value(QStringLiteral("name")).toString().isEmpty())
        return new DummyEventProcessingReply(
            QStringLiteral("Company name is a mandatory attribute for #%1").arg(event->tagId()), this);
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("company/create") },
        { QStringLiteral("company/name"), changes.value(QStringLiteral("name")) } };
    if (changes.contains(QStringLiteral("displayName")))
        command.insert(QStringLiteral("company.name/display"), changes.value(QStringLiteral("displayName")));
    return new UuidFetchingCommandReply(m_signedUuidManager, command, this);
}

} // namespace vaj::network::sync
