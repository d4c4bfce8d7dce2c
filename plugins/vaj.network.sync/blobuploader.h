#pragma once

#include "historyeventprocessingreply.h"

#include <QFileInfo>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtPlugin>

namespace vaj::network::sync {

// One file being sent as a blob. It reports exactly one of finished and error, on a later pass
// of the event loop than the one that handed it out.
class BlobUpload : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void abort() = 0;
    virtual bool isRunning() = 0;
    virtual bool isFinished() = 0;
    // After error(): the server, or the way to it, failed (no connection, a stall, a server in
    // trouble), and the same upload may pass later.
    virtual bool failedForAnOutage() const { return false; }
    QObject* asQObject() { return this; }

Q_SIGNALS:
    void finished();
    void error();
    void progress(qlonglong bytesSent, qlonglong bytesTotal);
};

// Sends local files to the server as the blobs of their hashes.
class BlobUploader
{
public:
    virtual ~BlobUploader() = default;
    // Never null; a refused upload reports error().
    virtual BlobUpload* upload(const QFileInfo& file, const QString& hash) = 0;
};

} // namespace vaj::network::sync

Q_DECLARE_INTERFACE(vaj::network::sync::BlobUploader, "vaj.network.sync.BlobUploader")
Q_DECLARE_METATYPE(vaj::network::sync::BlobUploader*)
