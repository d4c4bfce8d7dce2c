#pragma once

#include "blobuploader.h"
#include "contenthash.h"
#include "historyeventprocessingreply.h"
#include "signeduuidmanager.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUuid>

namespace vaj::network::sync {

// The command of a new document, handed back once the document's file is on the server and a
// signed id names the new aggregate. The file is hashed when the reply starts (not while the
// event was read under the database lock), so "document/content" names the bytes uploaded even
// when the file changed after the event. A file that is gone makes the event unsendable; a file
// still being written makes it wait (notYet()).
class DocumentCreateCommandReply : public HistoryEventProcessingReply
{
    Q_OBJECT

public:
    // The uploader and the signed-id stock are not owned.
    DocumentCreateCommandReply(const QUrl& blobUrl, const QJsonObject& command, BlobUploader* uploader,
        SignedUuidManager* uuids, QObject* parent);

    // What the database knows of the file, so an unchanged file is not read for its hash.
    void setKnownFileState(const KnownFileState& known) { m_known = known; }
    // The history event whose signed id is kept with it (0: none).
    void setEventId(qulonglong eventId) { m_eventId = eventId; }

    void abort() override { }
    bool isRunning() override { return m_running; }
    bool unsendable() const override { return m_unsendable; }
    bool notYet() const override { return m_notYet; }
    bool outage() const override { return m_outage; }

Q_SIGNALS:
    void updatedHashFound(QString newHash);

private Q_SLOTS:
    void start();
    void onFileHashed();
    void onBlobUploadFinished();
    void onBlobUploadFailed();
    void onUuidRequestFinished(QUuid uuid, QString signature);
    void onUuidRequestFailed();

private:
    friend class DocumentCreateEventProcessor; // starts it, queued
    void requestUuid();
    enum class Failure { Retry, Unsendable, NotYet, Outage };
    void fail(const QString& message, Failure kind = Failure::Retry);

    const QUrl m_blobUrl;
    QString m_contentHash;
    QJsonObject m_command;
    bool m_running = true;
    bool m_unsendable = false;
    bool m_notYet = false;
    bool m_outage = false;
    KnownFileState m_known;
    qulonglong m_eventId = 0;
    BlobUploader* const m_blobUploader;
    SignedUuidManager* const m_signedUuidManager;
    ContentHashTask* m_hashTask = nullptr;
};

// The command of a new file version: the file is hashed when the reply starts; when it still
// has the hash the event names and the server does not hold that version yet, the command gets
// "parent" and "content" and is handed back once the file is uploaded, otherwise it goes bare.
// A file still being written makes the event wait (notYet()).
class DocumentContentStoreReply : public HistoryEventProcessingReply
{
    Q_OBJECT

public:
    DocumentContentStoreReply(const QJsonObject& command, const QString& path, const QString& eventHash,
        const QString& lastUploadedHash, const KnownFileState& known, BlobUploader* uploader,
        QObject* parent);

    void abort() override { }
    bool isRunning() override { return m_running; }
    bool notYet() const override { return m_notYet; }
    bool outage() const override { return m_outage; }

private Q_SLOTS:
    void start();
    void onFileHashed();
    void onUploadEnded(QJsonObject command);
    void onUploadFailed(QString message);

private:
    QJsonObject m_command;
    const QString m_path;
    const QString m_eventHash;
    const QString m_lastUploadedHash;
    BlobUploader* const m_blobUploader;
    ContentHashTask* m_hashTask;
    bool m_running = true;
    bool m_notYet = false;
    bool m_outage = false;
};

} // namespace vaj::network::sync
