#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <QtPlugin>

class QFile;

namespace vaj::data {

// Content-addressed store of document files and extracted texts, each named by its hash: the
// 128 lower-case hexadecimal digits of the SHA-512 of its bytes. Any other text is refused as a
// hash. A blob lies at "<root>/<first two digits>/<hash>", with ".<suffix>" of its source file
// when stored from a file; a stored blob is never overwritten. No thread affinity: every
// operation runs in the caller's thread and may be called from several threads at once.
class BlobStorage
{
public:
    virtual ~BlobStorage() = default;
    // The stored blob of hash; an empty QFileInfo when there is none.
    virtual QFileInfo fileInfo(const QString& hash) = 0;
    // Deletes the blob of hash, if any.
    virtual void remove(const QString& hash) = 0;
    // Stores a copy of the whole file (read from its start, opened read-only when closed). A null
    // hash is computed and written back; a given hash must match the contents. True when the
    // blob exists afterwards; a hash computed before a failure stays in hash.
    virtual bool storeFile(QFile& file, QString& hash) = 0;
    // Stores the bytes; hash as for storeFile.
    virtual bool storeData(const QByteArray& data, QString& hash) = 0;
    // A private folder on the storage's own file system where a file may be written before
    // moveFileIn takes it; null when the storage has none.
    virtual QString incomingFolder() { return QString(); }
    // Takes the complete file at path, whose content the caller has already checked against
    // hash, as that blob by renaming it (no copy, no second hashing); the blob's suffix is the
    // file's. A blob already stored for hash is kept and the file removed. A file on another
    // file system is refused and left where it is. True when the blob exists afterwards.
    virtual bool moveFileIn(const QString& path, const QString& hash)
    {
        Q_UNUSED(path)
        Q_UNUSED(hash)
        return false;
    }
};

} // namespace vaj::data

Q_DECLARE_INTERFACE(vaj::data::BlobStorage, "vaj.data.BlobStorage")
Q_DECLARE_METATYPE(vaj::data::BlobStorage*)
