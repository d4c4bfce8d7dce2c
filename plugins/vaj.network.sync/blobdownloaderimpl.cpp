#include "blobdownloaderimpl.h"

#include "plugins/vaj.network.sync/requestfailure.h"
#include "util/network/threadnetworkaccess.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/data/blobstorage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace vaj::network::sync {

using core::logging::LoggerPtr;

namespace {

constexpr qint64 DataReadBufferSize = 4 * 1024 * 1024;

} // namespace

bool isHttps(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool isSafeExtension(const QString& extension)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    return pattern.match(extension).hasMatch();
}

BlobDownloadImpl::BlobDownloadImpl(const QString& hash, const QString& fileExtension,
    data::BlobStorage* blobStorage, OAuth2Client* oauthClient, const LoggerPtr& logger, QObject* parent)
    : BlobDownload(parent)
    , m_hash(hash)
    , m_extension(fileExtension)
    , m_temporaryFile(this)
    , m_oauthClient(oauthClient)
    , m_blobStorage(blobStorage)
    , m_logger(logger)
{
    m_stallTimer.setInterval(TransferStallLimitMs);
    connect(&m_stallTimer, &QTimer::timeout, this, &BlobDownloadImpl::onStalled);
}

BlobDownloadImpl::~BlobDownloadImpl()
{
    // The signed request under way is a child and goes with this object.
    if (m_dataReply) {
        disconnect(m_dataReply, nullptr, this, nullptr);
        m_dataReply->abort();
        m_dataReply->deleteLater();
    }
}

void BlobDownloadImpl::abort()
{
    if (m_ended)
        return;
    if (m_dataReply) {
        m_dataReply->abort();
        return;
    }
    // Queued or asking for the URL: end now, so the downloader frees what it holds for us.
    m_finished = true;
    if (m_metadataReply)
        m_metadataReply->deleteLater();
    QMetaObject::invokeMethod(
        this, [this] { fail(QNetworkReply::OperationCanceledError); }, Qt::QueuedConnection);
}

bool BlobDownloadImpl::isRunning()
{
    return m_dataReply ? m_dataReply->isRunning() : !m_finished;
}

bool BlobDownloadImpl::isFinished()
{
    return m_dataReply ? m_dataReply->isFinished() : m_finished;
}

void BlobDownloadImpl::start()
{
    if (m_finished)
        return;
    m_hasSlot = true;
    if (isReadyToTransfer()) {
        beginTransfer();
        return;
    }
    m_address.clear();
    lookUp();
}

void BlobDownloadImpl::lookUpAhead()
{
    if (m_lookUpPosted || m_finished)
        return;
    m_lookUpPosted = true;
    QMetaObject::invokeMethod(this, &BlobDownloadImpl::lookUp, Qt::QueuedConnection);
}

bool BlobDownloadImpl::isReadyToTransfer() const
{
    return !m_finished && !m_address.isEmpty() && m_addressAge.elapsed() < m_addressFreshMs;
}

void BlobDownloadImpl::lookUp()
{
    if (m_finished || m_metadataReply || !m_address.isEmpty())
        return;
    // Signed out since it was asked for: its address cannot be signed for. It ends without a
    // request; the first sync run after the next sign-in asks for the file again.
    if (!m_oauthClient->isLoggedIn()) {
        VAJ_LOG(m_logger, Debug) << "Blob download of " << m_hash << " ends: signed out";
        fail(QNetworkReply::AuthenticationRequiredError);
        return;
    }
    VAJ_LOG(m_logger, Info) << "Starting blob download of " << m_hash;
    SignedReply* reply = m_oauthClient->get(QStringLiteral("/blobs/%1").arg(m_hash));
    // Owned here: a stop that ends the thread runs no deletes posted from destructors.
    reply->setParent(this);
    m_metadataReply = reply;
    connect(reply, &SignedReply::finished, this, &BlobDownloadImpl::onMetadataReceived);
    connect(reply, &SignedReply::error, this, &BlobDownloadImpl::onMetadataError);
}

void BlobDownloadImpl::onMetadataReceived(QJsonDocument json)
{
    sender()->deleteLater();
    m_metadataReply = nullptr;
    if (m_finished)
        return;
    if (!json.isObject() && !json.isArray()) {
        fail(QNetworkReply::ProtocolFailure);
        return;
    }
    const QString url = json.object().value(QStringLiteral("url")).toString();
    if (url.isEmpty()) {
        fail(QNetworkReply::ProtocolFailure);
        return;
    }
    // Anything but https could read a local file or send the blob in the clear.
    const QUrl target(url);
    if (!isHttps(target)) {
        VAJ_LOG(m_logger, Error) << "Refusing to download blob " << m_hash << " from a URL of scheme \""
                                 << target.scheme().left(20) << "\"";
        fail(QNetworkReply::ProtocolUnknownError);
        return;
    }
    m_address = target;
    m_addressAge.start();
    // Asked for ahead: the transfer waits for its slot.
    if (m_hasSlot)
        beginTransfer();
}

void BlobDownloadImpl::beginTransfer()
{
    const QString folder = m_blobStorage->incomingFolder();
    if (folder.isNull()) {
        fail(QNetworkReply::OperationCanceledError);
        return;
    }
    m_temporaryFile.setFileTemplate(QStringLiteral("%1/vaj_download.XXXXXX.%2").arg(folder, m_extension));

    QNetworkRequest request(m_address);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    setNoCookies(request);
    // The thread's manager keeps the connection open for the next blob.
    m_dataReply = threadNetworkAccessManager()->get(request);
    // The network thread waits while this much is unread, so a large blob never piles up in memory.
    m_dataReply->setReadBufferSize(DataReadBufferSize);
    connect(m_dataReply, &QNetworkReply::downloadProgress, this, &BlobDownloadImpl::progress);
    connect(m_dataReply, &QNetworkReply::redirected, this, &BlobDownloadImpl::onRedirected);
    connect(m_dataReply, &QNetworkReply::finished, this, &BlobDownloadImpl::onDataDownloadFinished);
    connect(m_dataReply, &QNetworkReply::readyRead, this, &BlobDownloadImpl::onDataDownloadReady);
    m_stallTimer.start();
}

void BlobDownloadImpl::onMetadataError(QString error, int code)
{
    sender()->deleteLater();
    m_metadataReply = nullptr;
    if (m_finished)
        return;
    // The address could not be had: for an outage, as a connection that failed, so the file is
    // asked for again with the rest once the server answers.
    // No token (signed out, or the account server away): the sync service knows which, and says so.
    if (code == QNetworkReply::AuthenticationRequiredError) {
        VAJ_LOG(m_logger, Debug) << "Could not download blob " << m_hash << ": no access token";
        fail(QNetworkReply::AuthenticationRequiredError);
        return;
    }
    const RequestFailure failure = classifyRequestFailure(error, code);
    if (failure.outage) {
        VAJ_LOG(m_logger, Info) << "Could not download blob " << m_hash << ": " << failure.cause;
        fail(QNetworkReply::TemporaryNetworkFailureError);
        return;
    }
    VAJ_LOG(m_logger, Error) << "Could not download blob: " << error << " (" << code << ")";
    fail(QNetworkReply::ProtocolFailure);
}

void BlobDownloadImpl::onRedirected(const QUrl& url)
{
    if (isHttps(url)) {
        m_dataReply->redirectAllowed();
        return;
    }
    VAJ_LOG(m_logger, Error) << "Refusing redirect of blob download " << m_hash << " to a URL of scheme \""
                             << url.scheme().left(20) << "\"";
    m_redirectRefused = true;
    m_dataReply->abort();
}

void BlobDownloadImpl::onStalled()
{
    // An outage as any other: the service says so once; here only which transfer met it.
    VAJ_LOG(m_logger, Info) << "Blob download of " << m_hash << " made no progress for "
                            << m_stallTimer.interval() << " ms; giving up";
    m_stalled = true;
    if (m_dataReply)
        m_dataReply->abort();
}

void BlobDownloadImpl::onDataDownloadReady()
{
    if (!m_dataReply || m_writeFailed)
        return;
    m_stallTimer.start();
    if (!m_temporaryFile.isOpen() && !m_temporaryFile.open()) {
        VAJ_LOG(m_logger, Error) << m_temporaryFile.errorString();
        m_writeFailed = true;
        m_dataReply->abort();
        return;
    }
    const QByteArray data = m_dataReply->readAll();
    m_digest.addData(data.constData(), data.size());
    if (m_temporaryFile.write(data) != data.size()) {
        VAJ_LOG(m_logger, Error) << "Could not write downloaded blob " << m_hash << ": "
                                 << m_temporaryFile.errorString();
        m_writeFailed = true;
        m_dataReply->abort();
    }
}

void BlobDownloadImpl::onDataDownloadFinished()
{
    m_stallTimer.stop();
    if (m_dataReply->error() == QNetworkReply::NoError && m_dataReply->bytesAvailable() > 0)
        onDataDownloadReady();
    QNetworkReply* reply = m_dataReply;
    m_dataReply = nullptr;
    m_finished = true;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_stalled)
        fail(QNetworkReply::TimeoutError);
    else if (m_redirectRefused)
        fail(QNetworkReply::ProtocolUnknownError);
    else if (reply->error() != QNetworkReply::NoError)
        fail(reply->error());
    else if (status != 200)
        fail(QNetworkReply::ProtocolFailure);
    else if (!store())
        fail(QNetworkReply::UnknownContentError);
    else
        succeed();
}

bool BlobDownloadImpl::store()
{
    // An empty blob arrives without data.
    if (!m_temporaryFile.isOpen() && !m_temporaryFile.open()) {
        VAJ_LOG(m_logger, Error) << m_temporaryFile.errorString();
        return false;
    }
    if (!m_temporaryFile.flush()) {
        VAJ_LOG(m_logger, Error) << "Could not write downloaded blob " << m_hash << ": "
                                 << m_temporaryFile.errorString();
        return false;
    }
    m_temporaryFile.close();
    const QString actual = m_digest.hexResult();
    if (actual != m_hash) {
        VAJ_LOG(m_logger, Error) << "Downloaded blob does not match its hash " << m_hash << " (content hash "
                                 << actual << "); discarding it";
        return false;
    }
    VAJ_LOG(m_logger, Info) << "Moving downloaded blob into blob storage: " << m_hash;
    if (!m_blobStorage->moveFileIn(m_temporaryFile.fileName(), m_hash))
        return false;
    m_temporaryFile.setAutoRemove(false);
    return true;
}

void BlobDownloadImpl::succeed()
{
    m_ended = true;
    Q_EMIT finished(m_hash);
}

void BlobDownloadImpl::fail(QNetworkReply::NetworkError code)
{
    if (m_ended)
        return;
    m_ended = true;
    m_finished = true;
    m_stallTimer.stop();
    if (!m_temporaryFile.fileName().isEmpty())
        m_temporaryFile.remove();
    Q_EMIT error(code);
}

DummyBlobDownload::DummyBlobDownload(const QString& hash)
    : m_hash(hash)
{
    QMetaObject::invokeMethod(this, &DummyBlobDownload::fireFinished, Qt::QueuedConnection);
}

void DummyBlobDownload::fireFinished()
{
    Q_EMIT finished(m_hash);
}

BlobDownloaderImpl::BlobDownloaderImpl(
    data::BlobStorage* blobStorage, OAuth2Client* oauthClient, const LoggerPtr& logger, QObject* parent)
    : QObject(parent)
    , m_logger(logger)
    , m_blobStorage(blobStorage)
    , m_oauthClient(oauthClient)
{
    qRegisterMetaType<QNetworkReply::NetworkError>();
}

BlobDownload* BlobDownloaderImpl::download(const QString& hash, const QString& fileExtension)
{
    // Both become part of a request path and a file name.
    if (!helper::isSha512Hex(hash) || !isSafeExtension(fileExtension)) {
        VAJ_LOG(m_logger, Error) << "Refusing blob download of malformed hash \"" << hash.left(140)
                                 << "\" or extension \"" << fileExtension.left(20) << "\"";
        return nullptr;
    }
    if (m_blobStorage->fileInfo(hash).exists())
        return new DummyBlobDownload(hash);
    if (!m_oauthClient || !m_oauthClient->isLoggedIn())
        return nullptr;
    if (BlobDownloadImpl* running = m_running.value(hash))
        return running;

    auto* download = new BlobDownloadImpl(hash, fileExtension, m_blobStorage, m_oauthClient, m_logger, this);
    download->setStallLimit(m_stallLimitMs);
    download->setAddressFreshness(m_addressFreshMs);
    // Told which download ended: sender() walks every connected download, thousands at volume.
    connect(download, &BlobDownloadImpl::finished, this, [this, download] { downloadEnded(download); });
    connect(download, &BlobDownloadImpl::error, this, [this, download] { downloadEnded(download); });
    m_running.insert(hash, download);
    if (m_runningCount >= MaxRunning) {
        m_queue.append(download);
        lookAhead();
    } else {
        ++m_runningCount;
        QMetaObject::invokeMethod(download, &BlobDownloadImpl::start, Qt::QueuedConnection);
    }
    return download;
}

void BlobDownloaderImpl::onDownloadFinished()
{
    if (auto* download = qobject_cast<BlobDownloadImpl*>(sender()))
        downloadEnded(download);
}

void BlobDownloaderImpl::downloadEnded(BlobDownloadImpl* download)
{
    if (m_running.value(download->hash()) == download)
        m_running.remove(download->hash());
    // Ended before its turn (aborted, or its address was refused): it held no slot.
    const int waiting = m_queue.indexOf(download);
    if (waiting >= 0) {
        m_queue.removeAt(waiting);
        lookAhead();
        return;
    }
    while (!m_queue.isEmpty()) {
        const QPointer<BlobDownloadImpl> next = m_queue.takeFirst();
        if (!next)
            continue;
        lookAhead();
        // With its address at hand its transfer goes out now, before the ended download's
        // callers do their work.
        if (next->isReadyToTransfer())
            QMetaObject::invokeMethod(next, &BlobDownloadImpl::start, Qt::DirectConnection);
        else
            QMetaObject::invokeMethod(next, &BlobDownloadImpl::start, Qt::QueuedConnection);
        return;
    }
    if (--m_runningCount == 0) {
        VAJ_LOG(m_logger, Info) << "All blob downloads complete, queue empty.";
    }
}

void BlobDownloaderImpl::lookAhead()
{
    const int ahead = qMin(MaxRunning, m_queue.size());
    for (int i = 0; i < ahead; ++i) {
        if (m_queue.at(i))
            m_queue.at(i)->lookUpAhead();
    }
}

} // namespace vaj::network::sync
