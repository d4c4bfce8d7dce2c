/*
 * Sends local files to the server as blobs. The uploader hands out one request per call, runs at
 * most MaxRunning at once and queues the rest in call order. Each request asks the API server,
 * with a signed PUT, where to send the bytes, then PUTs the file over https to that address and
 * reports finished or error once, through end(). Hashes sent successfully are remembered, so a
 * later upload of the same hash first checks with a GET whether the server already holds it.
 * BlobUploadingEventProcessingReply wraps one upload for history-event processing and passes its
 * command on once the bytes are up.
 */
#include "blobuploaderimpl.h"

#include "plugins/vaj.network.sync/blobdownloaderimpl.h"
#include "plugins/vaj.network.sync/requestfailure.h"
#include "util/hash/sha512.h"
#include "util/network/threadnetworkaccess.h"
#include "vaj/core/logging/logstream.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace vaj::network {

using core::logging::LoggerPtr;

BlobUploadRequestImpl::BlobUploadRequestImpl(OAuth2Client* oauthClient, const QFileInfo& file,
    const QString& hash, const LoggerPtr& logger, QObject* parent)
    : BlobUpload(parent)
    , m_file(file)
    , m_hash(hash)
    , m_oauthClient(oauthClient)
    , m_logger(logger)
{
    // The stall limit starts at the shared default; the uploader's setStallLimit may shorten it
    // before start.
    m_stallTimer.setInterval(sync::TransferStallLimitMs);
    connect(&m_stallTimer, &QTimer::timeout, this, &BlobUploadRequestImpl::onStalled);
}

BlobUploadRequestImpl::~BlobUploadRequestImpl()
{
    // The signed request under way is a child and goes with this object.
    if (m_dataReply) {
        // The reply's end deletes its file.
        disconnect(m_dataReply, nullptr, this, nullptr);
        // Disconnecting first keeps the signal from this abort away from onUploadFinished on an
        // object being destroyed.
        m_dataReply->abort();
        m_dataReply->deleteLater();
    }
}

void BlobUploadRequestImpl::abort()
{
    // Once the upload has ended, abort does nothing, so no second signal goes out.
    if (m_ended)
        return;
    // While bytes are moving, abort only stops the transfer. onUploadFinished then sees the error
    // and calls end(false).
    if (m_dataReply) {
        // Its end reports the failure.
        m_dataReply->abort();
        return;
    }
    // The request is still asking where to send, or whether the server holds the blob. Dropping
    // that reply means no answer will come, so the failure is reported here instead.
    if (m_uploadRequest)
        m_uploadRequest->deleteLater();
    end(false);
}

void BlobUploadRequestImpl::start()
{
    if (m_ended)
        return;
    m_running = true;
    // A hash not sent before by this uploader skips the check and asks for the upload address at
    // once.
    if (!m_askFirst) {
        requestUploadUrl();
        return;
    }
    // A signed GET of the blob's path; an answer carrying a url means the server already holds
    // these bytes.
    SignedReply* reply = m_oauthClient->get(QStringLiteral("/blobs/%1").arg(m_hash));
    reply->setParent(this);
    m_uploadRequest = reply;
    connect(reply, &SignedReply::finished, this, &BlobUploadRequestImpl::onAskFinished);
    connect(reply, &SignedReply::error, this, &BlobUploadRequestImpl::onAskFailed);
}

void BlobUploadRequestImpl::onAskFinished(QJsonDocument json)
{
    sender()->deleteLater();
    if (m_ended)
        return;
    // A non-empty url counts as proof the blob is there, so the upload succeeds without sending a
    // byte. This happens, for example, when a file with the same content is saved again after its
    // first send.
    if (!json.object().value(QStringLiteral("url")).toString().isEmpty()) {
        VAJ_LOG(m_logger, Debug) << "The server holds blob " << m_hash
                                 << " already; its bytes do not go again";
        end(true);
        return;
    }
    requestUploadUrl();
}

void BlobUploadRequestImpl::onAskFailed()
{
    // Any failure of the check, whether the blob is missing or the server is away, falls through
    // to the ordinary send, which reports its own errors.
    sender()->deleteLater();
    // Not there, or no answer: the bytes go as for a first send.
    if (!m_ended)
        requestUploadUrl();
}

void BlobUploadRequestImpl::requestUploadUrl()
{
    // An empty signed PUT to the blob path asks the API server for an upload address. A usable
    // answer carries a url and the headers the transfer must send.
    SignedReply* reply = m_oauthClient->put(QStringLiteral("/blobs/%1").arg(m_hash), QByteArray());
    // Owned here: a stop that ends the thread runs no deletes posted from destructors.
    reply->setParent(this);
    m_uploadRequest = reply;
    connect(reply, &SignedReply::finished, this, &BlobUploadRequestImpl::onUploadRequestFinished);
    connect(reply, &SignedReply::error, this, &BlobUploadRequestImpl::onUploadRequestError);
}

void BlobUploadRequestImpl::onUploadRequestError(const QString& message, int code)
{
    sender()->deleteLater();
    // The outage verdict is kept so that failedForAnOutage can tell the caller the same upload may
    // pass later.
    const sync::RequestFailure failure = sync::classifyRequestFailure(message, code);
    m_outage = failure.outage;
    VAJ_LOG(m_logger, Info) << "Could not ask where to upload blob " << m_hash << ": " << failure.cause;
    end(false);
}

void BlobUploadRequestImpl::onUploadRequestFinished(QJsonDocument json)
{
    sender()->deleteLater();
    if (m_ended)
        return;
    const QJsonObject description = json.object();
    // Both url and headers are required; an answer lacking either ends the upload as a failure.
    if (!json.isObject() || !description.contains(QStringLiteral("url"))
        || !description.contains(QStringLiteral("headers"))) {
        end(false);
        return;
    }
    // Anything but https could overwrite a local file or send the file in the clear.
    QNetworkRequest request(QUrl(description.value(QStringLiteral("url")).toString()));
    // The URL is read back from the request, so the https check sees exactly the URL that will be
    // sent.
    const QUrl url = request.url();
    if (!sync::isHttps(url)) {
        VAJ_LOG(m_logger, Error) << "Refusing to upload blob " << m_hash << " to a URL of scheme \""
                                 << url.scheme().left(20) << "\"";
        end(false);
        return;
    }
    // Redirects are not followed: the body would have to be sent again.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    setNoCookies(request);
    const QJsonObject headers = description.value(QStringLiteral("headers")).toObject();
    // Each key of headers is copied as a raw header. A value that is not a string becomes an empty
    // header value.
    for (auto it = headers.begin(); it != headers.end(); ++it)
        request.setRawHeader(it.key().toLocal8Bit(), it.value().toString().toLocal8Bit());

    // The file is opened only now, so a file removed after upload() was called fails here, with
    // its error logged.
    auto* file = new QFile(m_file.absoluteFilePath());
    if (!file->open(QIODevice::ReadOnly)) {
        VAJ_LOG(m_logger, Error) << "Could not read file to upload " << m_file.absoluteFilePath() << ": "
                                 << file->errorString();
        // Deleted at once, since no reply owns the file yet.
        delete file;
        end(false);
        return;
    }
    // The thread's manager keeps the connection open for the next blob.
    m_dataReply = threadNetworkAccessManager()->put(request, file);
    // The file goes with the transfer, also when the thread's end deletes the transfer.
    file->setParent(m_dataReply);
    setLowDelayWhenEncrypted(m_dataReply);
    // The file is closed and freed as soon as the transfer ends, not when the reply itself goes.
    connect(m_dataReply, &QNetworkReply::finished, file, &QObject::deleteLater);
    connect(m_dataReply, &QNetworkReply::finished, this, &BlobUploadRequestImpl::onUploadFinished);
    connect(m_dataReply, &QNetworkReply::uploadProgress, this, &BlobUploadRequestImpl::progress);
    // Progress in either direction restarts the stall timer, so only a transfer silent for the
    // whole limit reaches onStalled. The response body counts as progress too.
    connect(m_dataReply, &QNetworkReply::uploadProgress, &m_stallTimer, QOverload<>::of(&QTimer::start));
    connect(m_dataReply, &QNetworkReply::downloadProgress, &m_stallTimer, QOverload<>::of(&QTimer::start));
    // The timer is also started here, so a transfer that never moves a first byte still times out.
    m_stallTimer.start();
}

void BlobUploadRequestImpl::onStalled()
{
    // An outage as any other: the service says so once; here only which transfer met it.
    VAJ_LOG(m_logger, Info) << "Blob upload of " << m_hash << " made no progress for "
                            << m_stallTimer.interval() << " ms; giving up";
    // Set before the abort, so onUploadFinished reports a stall, counted as an outage, rather than
    // the cancel error the abort causes.
    m_stalled = true;
    if (m_dataReply)
        m_dataReply->abort();
}

void BlobUploadRequestImpl::onUploadFinished()
{
    // Cleared first, so abort and the destructor no longer touch a reply that has ended.
    QNetworkReply* reply = m_dataReply;
    m_dataReply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only a 2xx status counts as success. An unfollowed redirect, for example, arrives without a
    // network error but with a 3xx status, and still fails.
    const bool success
        = !m_stalled && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    // A stall, a lost connection or a server in trouble: the same upload may pass later.
    m_outage = !success && (m_stalled || sync::classifyRequestFailure(QString(), int(reply->error())).outage);
    // A stall was already logged by onStalled; an outage is logged at Info and any other failure
    // at Error.
    if (!success && !m_stalled && m_outage) {
        VAJ_LOG(m_logger, Info) << "Could not upload blob " << m_hash << ": " << reply->errorString() << " ("
                                << status << ")";
    } else if (!success && !m_stalled) {
        VAJ_LOG(m_logger, Error) << "Could not upload blob " << m_hash << ": " << reply->errorString() << " ("
                                 << status << ")";
    }
    end(success);
}

void BlobUploadRequestImpl::end(bool success)
{
    // end acts once. A later reply, or a queued refusal, changes nothing after that.
    if (m_ended)
        return;
    m_ended = true;
    m_running = false;
    m_stallTimer.stop();
    // Set before the signal, so the uploader's onRequestFinished can read succeeded() from the
    // sender.
    m_succeeded = success;
    if (success)
        Q_EMIT finished();
    else
        Q_EMIT error();
}

BlobUploaderImpl::BlobUploaderImpl(const sync::SyncDependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_oauthClient(dependencies.oauthClient)
    , m_logger(dependencies.logger)
    , m_stallLimitMs(sync::TransferStallLimitMs)
{
}

sync::BlobUpload* BlobUploaderImpl::upload(const QFileInfo& file, const QString& hash)
{
    // Created even when refused, so upload never returns null. A refused request reports error on
    // the next pass of the event loop.
    auto* request = new BlobUploadRequestImpl(m_oauthClient, file, hash, m_logger, this);
    request->setStallLimit(m_stallLimitMs);
    QString refusal;
    if (!m_oauthClient)
        refusal = QStringLiteral("Missing OAuth client dependency");
    else if (!file.exists())
        refusal = QStringLiteral("File to upload does not exist: ") + file.absoluteFilePath();
    else if (!helper::isSha512Hex(hash))
        refusal = QStringLiteral("Refusing blob upload of malformed hash \"%1\"").arg(hash.left(140));
    // A refused request is connected to nothing here, so it takes no slot and its end leaves the
    // running count alone.
    if (!refusal.isEmpty()) {
        VAJ_LOG(m_logger, Error) << refusal;
        QMetaObject::invokeMethod(
            request, [request] { request->end(false); }, Qt::QueuedConnection);
        return request;
    }
    // The server is asked first only for a hash this uploader has already sent successfully.
    request->setAskFirst(m_sent.contains(hash));
    connect(request, &BlobUploadRequestImpl::finished, this, &BlobUploaderImpl::onRequestFinished);
    connect(request, &BlobUploadRequestImpl::error, this, &BlobUploaderImpl::onRequestFinished);
    // A slot taken here stays taken until onRequestFinished finds no waiting request to hand it
    // to.
    if (m_runningCount < MaxRunning) {
        ++m_runningCount;
        QMetaObject::invokeMethod(request, &BlobUploadRequestImpl::start, Qt::QueuedConnection);
    } else {
        m_queue.append(request);
    }
    return request;
}

void BlobUploaderImpl::onRequestFinished()
{
    // Success here includes a server that already held the blob, so that hash also skips its bytes
    // next time.
    if (const auto* ended = qobject_cast<BlobUploadRequestImpl*>(sender()); ended && ended->succeeded()) {
        // Bounded: past it, a resend sends the bytes again, as it did before.
        if (m_sent.size() >= MaxRememberedBlobs)
            m_sent.clear();
        m_sent.insert(ended->hash());
    }
    // Aborted while it waited: it held no slot.
    const int waiting = m_queue.indexOf(qobject_cast<BlobUploadRequestImpl*>(sender()));
    // A running request is never in the queue, so only one that ended while still waiting matches
    // here.
    if (waiting >= 0) {
        m_queue.removeAt(waiting);
        return;
    }
    // Requests deleted while they waited are skipped, so a dead one stalls nothing.
    while (!m_queue.isEmpty()) {
        // The ended request's slot passes straight to the next live waiter, so the count does not
        // change. With the count at its limit and two waiting, each of the next two ends starts
        // one waiter.
        const QPointer<BlobUploadRequestImpl> next = m_queue.takeFirst();
        if (next) {
            QMetaObject::invokeMethod(next, &BlobUploadRequestImpl::start, Qt::QueuedConnection);
            return;
        }
    }
    // A slot is freed only when no live request is waiting.
    --m_runningCount;
}

} // namespace vaj::network

BlobUploadingEventProcessingReply::BlobUploadingEventProcessingReply(const QJsonObject& command,
    const QString& hash, const QFileInfo& file, vaj::network::sync::BlobUploader* uploader, QObject* parent)
    : HistoryEventProcessingReply(parent)
    , m_command(command)
    , m_file(file)
    , m_hash(hash)
    , m_blobUploader(uploader)
{
}

BlobUploadingEventProcessingReply::BlobUploadingEventProcessingReply(
    const QString& errorMessage, QObject* parent)
    : HistoryEventProcessingReply(parent)
    , m_errorMessage(errorMessage)
{
    // An error-only reply reports on the next pass of the event loop, so its creator can connect
    // to error first.
    QMetaObject::invokeMethod(this, &BlobUploadingEventProcessingReply::fireError, Qt::QueuedConnection);
}

void BlobUploadingEventProcessingReply::start()
{
    if (!m_blobUploader) {
        m_errorMessage = QStringLiteral("Missing blob uploader dependency");
        QMetaObject::invokeMethod(this, &BlobUploadingEventProcessingReply::fireError, Qt::QueuedConnection);
        return;
    }
    // Both outcomes below delete the upload later, after it has signalled; upload never returns
    // null.
    m_upload = m_blobUploader->upload(m_file, m_hash);
    connect(m_upload, &vaj::network::sync::BlobUpload::finished, this,
        &BlobUploadingEventProcessingReply::onBlobUploadComplete);
    connect(m_upload, &vaj::network::sync::BlobUpload::finished, m_upload, &QObject::deleteLater);
    connect(m_upload, &vaj::network::sync::BlobUpload::error, this,
        &BlobUploadingEventProcessingReply::onBlobUploadFailed);
    connect(m_upload, &vaj::network::sync::BlobUpload::error, m_upload, &QObject::deleteLater);
}

void BlobUploadingEventProcessingReply::abort()
{
    // m_uploadEnded keeps abort away from an upload that has already signalled and is queued for
    // deletion.
    if (m_upload && !m_uploadEnded && m_upload->isRunning())
        m_upload->abort();
}

bool BlobUploadingEventProcessingReply::isRunning()
{
    return m_upload && !m_uploadEnded && m_upload->isRunning();
}

void BlobUploadingEventProcessingReply::fireError()
{
    Q_EMIT error(m_errorMessage);
}

void BlobUploadingEventProcessingReply::onBlobUploadComplete()
{
    m_uploadEnded = true;
    // The original command goes on, so the caller can process the event whose blob is now on the
    // server.
    Q_EMIT finished(m_command);
}

void BlobUploadingEventProcessingReply::onBlobUploadFailed()
{
    m_uploadEnded = true;
    // Read before the upload's queued deletion runs, so it still sees the failed upload's outage
    // verdict.
    m_outage = m_upload && m_upload->failedForAnOutage();
    Q_EMIT error(QStringLiteral("Blob upload failed"));
}
