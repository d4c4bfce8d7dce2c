/*
 * Two replies that turn document events into commands for the server. DocumentCreateCommandReply
 * hashes and uploads a local file, then asks for a signed aggregate id; a non-local file goes
 * straight to the id request. DocumentContentStoreReply uploads a new file version of an existing
 * document with its parent hash, or passes the command on unchanged when there is nothing to
 * upload. Each failure sets the unsendable, not-yet or outage flag, or none of them, before error
 * is emitted.
 */
#include "documentcommandreplies.h"

#include "blobuploaderimpl.h"
#include "documentfacts.h"
#include "eventprocessingreplies.h"

#include <QFileInfo>

namespace vaj::network::sync {

DocumentCreateCommandReply::DocumentCreateCommandReply(const QUrl& blobUrl, const QJsonObject& command,
    BlobUploader* uploader, SignedUuidManager* uuids, QObject* parent)
    : HistoryEventProcessingReply(parent)
    , m_blobUrl(blobUrl)
    , m_contentHash(command.value(ContentFact).toString())
    , m_command(command)
    , m_blobUploader(uploader)
    , m_signedUuidManager(uuids)
{
}

void DocumentCreateCommandReply::start()
{
    // A file that is not local has no blob to upload.
    if (!m_blobUrl.isLocalFile()) {
        requestUuid();
        return;
    }
    if (!m_blobUploader) {
        fail(QStringLiteral("Missing blob uploader dependency"));
        return;
    }
    // A child of this reply; its result is read in onFileHashed.
    m_hashTask = new ContentHashTask(m_blobUrl.toLocalFile(), m_known, this);
    connect(m_hashTask, &ContentHashTask::finished, this, &DocumentCreateCommandReply::onFileHashed);
    m_hashTask->start();
}

void DocumentCreateCommandReply::onFileHashed()
{
    const ContentHashResult hashed = m_hashTask->result();
    // deleteLater, because this runs inside the task's own finished signal.
    m_hashTask->deleteLater();
    m_hashTask = nullptr;
    const QString path = m_blobUrl.toLocalFile();
    // A gone file is unsendable and a file still being written is not-yet, so the caller can tell
    // both apart from other failures.
    if (hashed.status == ContentHashResult::Missing) {
        fail(QStringLiteral("File of new document is gone: %1").arg(path), Failure::Unsendable);
        return;
    }
    if (hashed.status == ContentHashResult::Changing) {
        fail(QStringLiteral("File of new document is still being written: %1").arg(path), Failure::NotYet);
        return;
    }
    if (hashed.status != ContentHashResult::Hashed) {
        fail(QStringLiteral("Could not read file of new document: %1").arg(path));
        return;
    }
    // The event named "A" but the file now hashes to "B": the command carries "B", and
    // updatedHashFound passes it on.
    if (hashed.hash != m_contentHash) {
        // The file changed since the event: the command names the bytes that go up.
        m_contentHash = hashed.hash;
        m_command.insert(ContentFact, m_contentHash);
        Q_EMIT updatedHashFound(m_contentHash);
    }
    BlobUpload* upload = m_blobUploader->upload(QFileInfo(path), m_contentHash);
    connect(upload, &BlobUpload::finished, this, &DocumentCreateCommandReply::onBlobUploadFinished);
    connect(upload, &BlobUpload::finished, upload, &QObject::deleteLater);
    connect(upload, &BlobUpload::error, this, &DocumentCreateCommandReply::onBlobUploadFailed);
    connect(upload, &BlobUpload::error, upload, &QObject::deleteLater);
}

void DocumentCreateCommandReply::onBlobUploadFinished()
{
    requestUuid();
}

void DocumentCreateCommandReply::requestUuid()
{
    if (!m_signedUuidManager) {
        fail(QStringLiteral("Failed to request signed UUID"));
        return;
    }
    // The request is deleted later on either outcome.
    SignedUuidRequest* request = m_signedUuidManager->requestUuidFor(m_eventId);
    connect(request, &SignedUuidRequest::finished, this, &DocumentCreateCommandReply::onUuidRequestFinished);
    connect(request, &SignedUuidRequest::finished, request, &QObject::deleteLater);
    connect(request, &SignedUuidRequest::error, this, &DocumentCreateCommandReply::onUuidRequestFailed);
    connect(request, &SignedUuidRequest::error, request, &QObject::deleteLater);
}

void DocumentCreateCommandReply::onUuidRequestFinished(QUuid uuid, QString signature)
{
    // The signed id goes into the command before finished hands it on.
    insertSignedAggregate(m_command, uuid, signature);
    m_running = false;
    Q_EMIT finished(m_command);
}

void DocumentCreateCommandReply::onBlobUploadFailed()
{
    // The failing upload is the sender. Its outage flag picks Outage, and otherwise the failure is
    // Retry.
    auto* upload = qobject_cast<BlobUpload*>(sender());
    fail(QStringLiteral("Could not upload blob"),
        upload && upload->failedForAnOutage() ? Failure::Outage : Failure::Retry);
}

void DocumentCreateCommandReply::onUuidRequestFailed()
{
    const auto* request = qobject_cast<SignedUuidRequest*>(sender());
    fail(QStringLiteral("Failed to request signed UUID: %1").arg(request ? request->failure() : QString()),
        request && request->failedForAnOutage() ? Failure::Outage : Failure::Retry);
}

void DocumentCreateCommandReply::fail(const QString& message, Failure kind)
{
    m_running = false;
    // Each failure sets all three flags afresh, so at most one is true.
    m_unsendable = kind == Failure::Unsendable;
    m_notYet = kind == Failure::NotYet;
    m_outage = kind == Failure::Outage;
    Q_EMIT error(message);
}

DocumentContentStoreReply::DocumentContentStoreReply(const QJsonObject& command, const QString& path,
    const QString& eventHash, const QString& lastUploadedHash, const KnownFileState& known,
    BlobUploader* uploader, QObject* parent)
    : HistoryEventProcessingReply(parent)
    , m_command(command)
    , m_path(path)
    , m_eventHash(eventHash)
    , m_lastUploadedHash(lastUploadedHash)
    , m_blobUploader(uploader)
    , m_hashTask(new ContentHashTask(path, known, this))
{
    connect(m_hashTask, &ContentHashTask::finished, this, &DocumentContentStoreReply::onFileHashed);
    // start is queued so that the caller can connect to finished and error before either can be
    // emitted, even on the early exit.
    QMetaObject::invokeMethod(this, &DocumentContentStoreReply::start, Qt::QueuedConnection);
}

void DocumentContentStoreReply::start()
{
    // A version the server holds already, or one the file no longer has, is not read at all.
    if (m_eventHash.isEmpty() || m_eventHash == m_lastUploadedHash) {
        onUploadEnded(m_command);
        return;
    }
    m_hashTask->start();
}

void DocumentContentStoreReply::onFileHashed()
{
    const ContentHashResult hashed = m_hashTask->result();
    if (hashed.status == ContentHashResult::Unreadable) {
        onUploadFailed(QStringLiteral("Could not read file of document: %1").arg(m_path));
        return;
    }
    if (hashed.status == ContentHashResult::Changing) {
        m_notYet = true;
        onUploadFailed(QStringLiteral("File of document is still being written: %1").arg(m_path));
        return;
    }
    // A gone file, or one whose bytes are no longer the event's version, is not uploaded; the
    // command passes unchanged.
    if (hashed.status == ContentHashResult::Missing || hashed.hash != m_eventHash) {
        onUploadEnded(m_command);
        return;
    }
    // The parent names the version this one follows on the server.
    m_command.insert(QStringLiteral("parent"), m_lastUploadedHash);
    m_command.insert(QStringLiteral("content"), m_eventHash);
    auto* upload = new BlobUploadingEventProcessingReply(
        m_command, m_eventHash, QFileInfo(m_path), m_blobUploader, this);
    connect(upload, &BlobUploadingEventProcessingReply::finished, this,
        &DocumentContentStoreReply::onUploadEnded);
    connect(
        upload, &BlobUploadingEventProcessingReply::error, this, &DocumentContentStoreReply::onUploadFailed);
    upload->start();
}

void DocumentContentStoreReply::onUploadEnded(QJsonObject command)
{
    m_running = false;
    Q_EMIT finished(command);
}

void DocumentContentStoreReply::onUploadFailed(QString message)
{
    // When this is called directly from onFileHashed, the sender is the hash task rather than a
    // reply, so outage stays false.
    auto* upload = qobject_cast<HistoryEventProcessingReply*>(sender());
    m_outage = upload && upload->outage();
    m_running = false;
    Q_EMIT error(message);
}

} // namespace vaj::network::sync
