/*
 * Turns document and company history events into server commands, each returned as a reply the
 * caller waits on. Commands needing no file work, and messages for events that cannot be sent,
 * come back at once in a DummyEventProcessingReply. File-bearing events get a reply that hashes
 * and uploads first. The create and blob-update processors call expectUpload and connect the
 * reply's finished signal to onCommandReady, so the hash the sent command carries waits for
 * commandAccepted. That pending state is a single slot per processor: a second process call before
 * acceptance replaces it.
 */
#include "documenteventprocessors.h"

#include "documentcommandreplies.h"
#include "documentfacts.h"
#include "eventprocessingreplies.h"
#include "model/document.h"
#include "model/historyevent.h"
#include "model/syncinfo.h"
#include "util/db/util/helper.h"
#include "vaj/core/logging/logstream.h"

namespace vaj::network::sync {

namespace {

// An unknown document gives an empty state. A size text that does not parse as a whole number,
// such as "12x", becomes -1.
KnownFileState knownFileState(model::DomainModel* domainModel, qulonglong documentId)
{
    const QSharedPointer<model::Document> document = domainModel->getDocumentById(documentId);
    if (!document)
        return {};
    bool sized = false;
    const qint64 size = document->fileSize().toLongLong(&sized);
    return { document->hash(), sized ? size : -1, document->fileModified() };
}

// The command on the document's aggregate. Without "_aggregate" when the document has none: the
// runner holds it back while an earlier unsent create may still make one, else sets it aside.
QJsonObject documentCommand(
    const QString& name, model::DomainModel* domainModel, const model::HistoryEvent& event)
{
    QJsonObject command { { QStringLiteral("_command"), name } };
    // A null domain model gives the same bare command as a document without sync info.
    const model::SyncInfoPtr syncInfo = domainModel
        ? domainModel->getSyncInfoById(model::ModelType::Document, event.documentId())
        : nullptr;
    if (syncInfo)
        command.insert(QStringLiteral("_aggregate"), helper::uuidText(syncInfo->aggregateId()));
    return command;
}

} // namespace

DocumentCreateEventProcessor::DocumentCreateEventProcessor(
    const SyncDependencies& dependencies, QObject* parent)
    : DocumentPropertyMapper(dependencies, parent)
    , m_signedUuidManager(dependencies.signedUuidManager)
    , m_blobUploader(dependencies.blobUploader)
{
}

HistoryEventProcessingReply* DocumentCreateEventProcessor::process(model::HistoryEvent* event)
{
    const qulonglong documentId = event->documentId();
    // This runs before the URL check, so even an event refused below clears a hash left pending by
    // an earlier command.
    expectUpload(documentId, ContentFact);
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("document/create") } };
    // With no domain model the URL is empty, which is not a local file, so the event gets the
    // error reply.
    const QUrl blobUrl = domainModel() ? domainModel()->getDocumentBlobUrlById(documentId) : QUrl();
    if (!blobUrl.isLocalFile()) {
        VAJ_LOG(logger(), Error) << "Blob for new document is not local: " << blobUrl.toString();
        return new DummyEventProcessingReply(QStringLiteral("Invalid document blob"), this);
    }
    mapProperties(event->changeDataObject(), command);
    // The file is hashed by the reply, after the database lock held during this call is free.
    auto* reply = new DocumentCreateCommandReply(blobUrl, command, m_blobUploader, m_signedUuidManager, this);
    reply->setKnownFileState(knownFileState(domainModel(), documentId));
    reply->setEventId(event->id());
    // onCommandReady reads ContentFact, the key given to expectUpload above, from the command the
    // reply finishes with.
    connect(
        reply, &DocumentCreateCommandReply::finished, this, &DocumentCreateEventProcessor::onCommandReady);
    // Because the call is queued, start runs only once control is back in the event loop, after
    // process has returned.
    QMetaObject::invokeMethod(reply, &DocumentCreateCommandReply::start, Qt::QueuedConnection);
    return reply;
}

DocumentUpdateEventProcessor::DocumentUpdateEventProcessor(
    const SyncDependencies& dependencies, QObject* parent)
    : DocumentPropertyMapper(dependencies, parent)
{
}

HistoryEventProcessingReply* DocumentUpdateEventProcessor::process(model::HistoryEvent* event)
{
    QJsonObject command = documentCommand(QStringLiteral("fact/assert"), domainModel(), *event);
    // Facts are mapped only onto a command that names an aggregate; a bare one carries just its
    // name.
    if (command.contains(QStringLiteral("_aggregate")))
        mapProperties(event->changeDataObject(), command);
    return new DummyEventProcessingReply(command, this);
}

DocumentBlobUpdateEventProcessor::DocumentBlobUpdateEventProcessor(
    const SyncDependencies& dependencies, QObject* parent)
    : DocumentPropertyMapper(dependencies, parent)
    , m_blobUploader(dependencies.blobUploader)
{
}

HistoryEventProcessingReply* DocumentBlobUpdateEventProcessor::process(model::HistoryEvent* event)
{
    const qulonglong documentId = event->documentId();
    // The key "content" is what the store reply adds when it uploads. A command sent bare has
    // none, so onCommandReady keeps an empty hash and acceptance records nothing.
    expectUpload(documentId, QStringLiteral("content"));
    const QJsonObject command
        = documentCommand(QStringLiteral("document.content/store"), domainModel(), *event);
    if (!command.contains(QStringLiteral("_aggregate")))
        return new DummyEventProcessingReply(command, this);
    // Neither changes by trying again: such an event is set aside.
    const QUrl blobUrl = domainModel()->getDocumentBlobUrlById(documentId);
    if (!blobUrl.isValid())
        return new DummyEventProcessingReply(QStringLiteral("Could not resolve document URL"), this);
    if (!blobUrl.isLocalFile())
        return new DummyEventProcessingReply(
            QStringLiteral("Not a local blob for document %1: %2").arg(documentId).arg(blobUrl.toString()),
            this);
    // The file is hashed by the reply, after the database lock held during this call is free.
    auto* reply = new DocumentContentStoreReply(command, blobUrl.toLocalFile(),
        event->changeDataObject().value(QStringLiteral("hash")).toString(), lastUploadedHash(documentId),
        knownFileState(domainModel(), documentId), m_blobUploader, this);
    connect(
        reply, &DocumentContentStoreReply::finished, this, &DocumentBlobUpdateEventProcessor::onCommandReady);
    return reply;
}

DocumentDeleteEventProcessor::DocumentDeleteEventProcessor(
    const SyncDependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_domainModel(dependencies.domainModel)
    , m_logger(dependencies.logger)
{
}

HistoryEventProcessingReply* DocumentDeleteEventProcessor::process(model::HistoryEvent* event)
{
    // Without sync info the command has no "_aggregate", as with the other document commands.
    return new DummyEventProcessingReply(
        documentCommand(QStringLiteral("document/delete"), m_domainModel, *event), this);
}

CompanyCreateEventProcessor::CompanyCreateEventProcessor(
    const SyncDependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_logger(dependencies.logger)
    , m_signedUuidManager(dependencies.signedUuidManager)
{
}

HistoryEventProcessingReply* CompanyCreateEventProcessor::process(model::HistoryEvent* event)
{
    // A name that is not a string also reads as empty below and is refused.
    const QJsonObject changes = event->changeDataObject();
    // A null or empty name is no name either: the server would refuse the company.
    if (changes.value(QStringLiteral("name")).toString().isEmpty())
        return new DummyEventProcessingReply(
            QStringLiteral("Company name is a mandatory attribute for #%1").arg(event->tagId()), this);
    QJsonObject command { { QStringLiteral("_command"), QStringLiteral("company/create") },
        { QStringLiteral("company/name"), changes.value(QStringLiteral("name")) } };
    // displayName is copied whenever the key is present, even when its value is null.
    if (changes.contains(QStringLiteral("displayName")))
        command.insert(QStringLiteral("company.name/display"), changes.value(QStringLiteral("displayName")));
    // The reply fetches a signed id for the new company aggregate and is given the event id.
    return new UuidFetchingCommandReply(m_signedUuidManager, command, this, event->id());
}

} // namespace vaj::network::sync
