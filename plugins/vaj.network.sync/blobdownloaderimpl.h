#pragma once

#include "plugins/vaj.network.sync/blobdownloader.h"
#include "util/hash/sha512.h"
#include "vaj/core/logging/logger.h"
#include "vaj/network/oauth2client.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

namespace vaj::data {
class BlobStorage;
}

namespace vaj::network::sync {

// How long a transfer may go without receiving or sending a byte before it fails.
constexpr int TransferStallLimitMs = 60 * 1000;
// How long an address fetched ahead of its transfer is used; an older one is asked for again, as
// the server may let its addresses expire.
constexpr int AddressFreshMs = 30 * 1000;

// Fetches one blob: asks the API server for its URL, then receives it over https into a private
// temporary file in the blob storage, hashing while it arrives; only bytes of the right hash are
// moved into the storage. Lives on the downloader's thread.
class BlobDownloadImpl : public BlobDownload
{
    Q_OBJECT
public:
    BlobDownloadImpl(const QString& hash, const QString& fileExtension, data::BlobStorage* blobStorage,
        OAuth2Client* oauthClient, const core::logging::LoggerPtr& logger, QObject* parent);
    ~BlobDownloadImpl() override;

    void abort() override;
    bool isRunning() override;
    bool isFinished() override;
    QString hash() override { return m_hash; }

    void setStallLimit(int ms) { m_stallTimer.setInterval(ms); }
    void setAddressFreshness(int ms) { m_addressFreshMs = ms; }
    // While it waits for a transfer slot: asks for its address on the next pass of the event loop.
    void lookUpAhead();
    // Its address has come and is fresh: start() begins the transfer at once.
    bool isReadyToTransfer() const;

private Q_SLOTS:
    void start();
    void onMetadataReceived(QJsonDocument json);
    void onMetadataError(QString error, int code);
    void onDataDownloadFinished();
    void onDataDownloadReady();
    void onRedirected(const QUrl& url);
    void onStalled();
    void lookUp();

private:
    friend class BlobDownloaderImpl; // starts it, queued or at once
    void beginTransfer();
    // Ends the download once: success stores nothing more, failure removes the temporary file.
    void fail(QNetworkReply::NetworkError code);
    void succeed();
    bool store();

    const QString m_hash;
    const QString m_extension;
    QTemporaryFile m_temporaryFile;
    OAuth2Client* const m_oauthClient;
    data::BlobStorage* const m_blobStorage;
    // Guarded: the thread's manager, and its replies with it, may go first when the thread ends.
    QPointer<QNetworkReply> m_dataReply;
    QPointer<QObject> m_metadataReply;
    QUrl m_address;
    QElapsedTimer m_addressAge;
    int m_addressFreshMs = AddressFreshMs;
    bool m_lookUpPosted = false;
    bool m_hasSlot = false;
    bool m_finished = false;
    bool m_ended = false;
    bool m_stalled = false;
    bool m_redirectRefused = false;
    bool m_writeFailed = false;
    helper::Sha512 m_digest;
    QTimer m_stallTimer;
    const core::logging::LoggerPtr m_logger;
};

// A download of a blob already stored: reports success on the next pass of the event loop.
class DummyBlobDownload : public BlobDownload
{
    Q_OBJECT
public:
    explicit DummyBlobDownload(const QString& hash);

    void abort() override { }
    bool isRunning() override { return false; }
    bool isFinished() override { return true; }
    QString hash() override { return m_hash; }

private Q_SLOTS:
    void fireFinished();

private:
    const QString m_hash;
};

// Runs at most three downloads at once, the others waiting in request order; one hash is
// fetched only once at a time. The next waiting ones ask for their addresses while the running
// ones transfer, so a freed slot starts its next transfer without a round trip. Lives on the
// sync thread.
class BlobDownloaderImpl : public QObject, public BlobDownloader
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::BlobDownloader)
public:
    BlobDownloaderImpl(data::BlobStorage* blobStorage, OAuth2Client* oauthClient,
        const core::logging::LoggerPtr& logger, QObject* parent);

    BlobDownload* download(const QString& hash, const QString& fileExtension) override;

    // Shorter limits for tests.
    void setStallLimit(int ms) { m_stallLimitMs = ms; }
    void setAddressFreshness(int ms) { m_addressFreshMs = ms; }

    static constexpr int MaxRunning = 3;

public Q_SLOTS:
    void onDownloadFinished();

private:
    void downloadEnded(BlobDownloadImpl* download);
    void lookAhead();

    QList<QPointer<BlobDownloadImpl>> m_queue;
    QHash<QString, QPointer<BlobDownloadImpl>> m_running;
    const core::logging::LoggerPtr m_logger;
    data::BlobStorage* const m_blobStorage;
    OAuth2Client* const m_oauthClient;
    int m_runningCount = 0;
    int m_stallLimitMs = TransferStallLimitMs;
    int m_addressFreshMs = AddressFreshMs;
};

// Transfers go over https only: other schemes could read or write local files or go in the clear.
bool isHttps(const QUrl& url);

// 1 to 16 ASCII letters or digits.
bool isSafeExtension(const QString& extension);

} // namespace vaj::network::sync
