#pragma once

#include "plugins/vaj.network.sync/blobuploader.h"
#include "plugins/vaj.network.sync/syncdependencies.h"
#include "vaj/core/logging/logger.h"
#include "vaj/network/oauth2client.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace vaj::network {

// Sends one file: asks the API server where to put it (a signed PUT "/blobs/<hash>"), then PUTs
// the file's bytes over https to that URL with the headers handed out. A blob sent before is
// first asked for (a signed GET "/blobs/<hash>"): when the server names where to fetch it, it
// holds the bytes and none go again.
class BlobUploadRequestImpl : public sync::BlobUpload
{
    Q_OBJECT
public:
    BlobUploadRequestImpl(OAuth2Client* oauthClient, const QFileInfo& file, const QString& hash,
        const core::logging::LoggerPtr& logger, QObject* parent);
    ~BlobUploadRequestImpl() override;

    void setStallLimit(int ms) { m_stallTimer.setInterval(ms); }
    // Whether the server may hold the blob already (it was sent before).
    void setAskFirst(bool ask) { m_askFirst = ask; }
    QString hash() const { return m_hash; }
    bool succeeded() const { return m_succeeded; }

public Q_SLOTS:
    void abort() override;
    bool isRunning() override { return m_running; }
    bool isFinished() override { return !m_running; }
    bool failedForAnOutage() const override { return m_outage; }

protected Q_SLOTS:
    void start();

private Q_SLOTS:
    void onAskFinished(QJsonDocument json);
    void onAskFailed();
    void onUploadRequestFinished(QJsonDocument json);
    void onUploadRequestError(const QString& message, int code);
    void onUploadFinished();
    void onStalled();

private:
    friend class BlobUploaderImpl;
    // Ends the request once.
    void end(bool success);
    void requestUploadUrl();

    bool m_running = false;
    bool m_askFirst = false;
    bool m_succeeded = false;
    bool m_ended = false;
    bool m_stalled = false;
    bool m_outage = false;
    const QFileInfo m_file;
    const QString m_hash;
    OAuth2Client* const m_oauthClient;
    // Guarded: the thread's manager, and its replies with it, may go first when the thread ends.
    QPointer<QNetworkReply> m_dataReply;
    QPointer<QObject> m_uploadRequest;
    QTimer m_stallTimer;
    const core::logging::LoggerPtr m_logger;
};

// Runs at most two uploads at once; the others wait in request order.
class BlobUploaderImpl : public QObject, public sync::BlobUploader
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::BlobUploader)
public:
    // Takes the OAuth client and the logger of the dependencies.
    BlobUploaderImpl(const sync::SyncDependencies& dependencies, QObject* parent);

    sync::BlobUpload* upload(const QFileInfo& file, const QString& hash) override;

    // Shorter stall limits for tests.
    void setStallLimit(int ms) { m_stallLimitMs = ms; }

    static constexpr int MaxRunning = 2;
    static constexpr int MaxRememberedBlobs = 10000;

private Q_SLOTS:
    void onRequestFinished();

private:
    OAuth2Client* const m_oauthClient;
    const core::logging::LoggerPtr m_logger;
    QList<QPointer<BlobUploadRequestImpl>> m_queue;
    int m_runningCount = 0;
    // Hashes sent in this session: a resend (a command refused and sent again) asks first.
    QSet<QString> m_sent;
    int m_stallLimitMs;
};

} // namespace vaj::network

// Hands back a command once its blob is on the server.
class BlobUploadingEventProcessingReply : public vaj::network::sync::HistoryEventProcessingReply
{
    Q_OBJECT
public:
    // uploader is not owned; without one the reply fails once started.
    BlobUploadingEventProcessingReply(const QJsonObject& command, const QString& hash, const QFileInfo& file,
        vaj::network::sync::BlobUploader* uploader, QObject* parent);
    BlobUploadingEventProcessingReply(const QString& errorMessage, QObject* parent);

    // Called by the one that made the reply, once it is connected.
    void start();

    void abort() override;
    bool isRunning() override;
    bool outage() const override { return m_outage; }

private Q_SLOTS:
    void fireError();
    void onBlobUploadComplete();
    void onBlobUploadFailed();

private:
    QJsonObject m_command;
    QString m_errorMessage;
    QFileInfo m_file;
    QString m_hash;
    vaj::network::sync::BlobUploader* const m_blobUploader = nullptr;
    vaj::network::sync::BlobUpload* m_upload = nullptr;
    bool m_uploadEnded = false;
    bool m_outage = false;
};
