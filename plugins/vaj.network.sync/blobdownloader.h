#pragma once

#include <QMetaType>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QtPlugin>

namespace vaj::network::sync {

// One blob being fetched. It reports exactly one of finished and error, on a later pass of the
// event loop than the one that handed it out.
class BlobDownload : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void abort() = 0;
    virtual bool isRunning() = 0;
    virtual bool isFinished() = 0;
    virtual QString hash() = 0;
    QObject* asQObject() { return this; }

Q_SIGNALS:
    void finished(QString hash);
    void error(QNetworkReply::NetworkError error);
    void progress(qlonglong bytesReceived, qlonglong bytesTotal);
};

// Fetches blobs by hash into the blob storage.
class BlobDownloader
{
public:
    virtual ~BlobDownloader() = default;
    // Null when the download is refused (no user signed in, a malformed hash or extension).
    virtual BlobDownload* download(const QString& hash, const QString& fileExtension) = 0;
};

} // namespace vaj::network::sync

Q_DECLARE_INTERFACE(vaj::network::sync::BlobDownloader, "vaj.network.sync.BlobDownloader")
Q_DECLARE_METATYPE(vaj::network::sync::BlobDownloader*)
