#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/data/blobstorage.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <mutex>

class QFileDevice;
class QTemporaryFile;

namespace vaj::data {

// The blob storage under one root folder. A blob is written to a temporary file in the root,
// checked against its hash and renamed into place without replacing anything, so no partial
// or foreign content ever sits under a blob's name after this process fails. A blob that a
// system crash left short (its size differs from the content of its hash) is stored again. Callable from any
// thread; stores of the same hash may race, and the first to finish wins.
class BlobStorageImpl : public QObject, public BlobStorage
{
    Q_OBJECT
    Q_INTERFACES(vaj::data::BlobStorage)
public:
    // Makes the root folder when missing and clears temporary files a crash left behind.
    BlobStorageImpl(const core::logging::LoggerPtr& logger, const QString& root, QObject* parent = nullptr);

    QString root() const { return m_root; }

    QFileInfo fileInfo(const QString& hash) override;
    void remove(const QString& hash) override;
    bool storeFile(QFile& file, QString& hash) override;
    bool storeData(const QByteArray& data, QString& hash) override;
    QString incomingFolder() override;
    bool moveFileIn(const QString& path, const QString& hash) override;

private:
    // Names of the blobs of one prefix folder by hash, as listed when the folder had the
    // modification time mtime; a lookup lists the folder again only after it changed.
    struct PrefixIndex
    {
        qint64 mtimeSec = -1;
        qint64 mtimeNsec = -1;
        QHash<QString, QString> names;
    };

    bool acceptHash(const QString& hash, const char* operation);
    // The path of the stored blob of a valid hash, or null.
    QString findBlob(const QString& hash);
    QString findBlobLocked(const QString& hash);
    // As findBlob, for content of size bytes; a blob of another size is removed and not found.
    QString intactBlob(const QString& hash, qint64 size);
    QString intactBlobLocked(const QString& hash, qint64 size);
    QString findInIndex(const QString& hash, const QString& folder);
    bool createTemporary(QTemporaryFile& temporary);
    bool finishTemporary(QTemporaryFile& temporary);
    // Moves the finished temporary file to the blob's name unless the blob exists.
    bool commit(QTemporaryFile& temporary, const QString& hash, const QString& suffix);
    // Renames source to the blob's name unless an intact blob exists; *renamed tells which.
    bool moveIntoPlace(const QString& source, const QString& hash, const QString& suffix, bool* renamed);
    void logFileError(const char* operation, const QFileDevice& file);
    // Takes the content's hash (null when it could not be read) as the blob's: written into a
    // null hash, compared with a given one. False, logged, when unreadable or different.
    bool adoptHash(QString& hash, const QString& actual, const QString& source);

    const core::logging::LoggerPtr m_logger;
    const QString m_root;
    // A standard mutex, which thread checkers see, guards the index.
    std::mutex m_indexLock;
    QHash<QString, PrefixIndex> m_index;
};

} // namespace vaj::data
