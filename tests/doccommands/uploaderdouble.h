#pragma once

// A blob uploader that keeps what it was asked to send, reads the file as a real upload would,
// and answers on a later pass of the event loop.
#include "plugins/vaj.network.sync/blobuploader.h"
#include "util/hash/sha512.h"

#include <QFile>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace testing {

class UploadDouble : public vaj::network::sync::BlobUpload
{
    Q_OBJECT
public:
    UploadDouble(bool fail, QObject* parent)
        : BlobUpload(parent)
    {
        QTimer::singleShot(0, this, [this, fail] {
            m_running = false;
            if (fail)
                Q_EMIT error();
            else
                Q_EMIT finished();
        });
    }
    void abort() override { }
    bool isRunning() override { return m_running; }
    bool isFinished() override { return !m_running; }

private:
    bool m_running = true;
};

class UploaderDouble : public QObject, public vaj::network::sync::BlobUploader
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::BlobUploader)
public:
    struct Sent
    {
        QString path;
        QString hash;
        // The digest of the bytes the file held when the upload began.
        QString bytesHash;
    };

    vaj::network::sync::BlobUpload* upload(const QFileInfo& file, const QString& hash) override
    {
        QFile f(file.absoluteFilePath());
        const QString bytesHash = f.open(QIODevice::ReadOnly) ? vaj::helper::sha512Hex(f) : QString();
        sent.append({ file.absoluteFilePath(), hash, bytesHash });
        if (onUpload)
            onUpload();
        return new UploadDouble(failNext, this);
    }

    QList<Sent> sent;
    bool failNext = false;
    // Called as an upload begins, on the uploader's thread.
    std::function<void()> onUpload;
};

} // namespace testing
