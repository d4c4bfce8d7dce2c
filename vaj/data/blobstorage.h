#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QtPlugin>

class QFile;

namespace vaj::data {

// Content-addressed store of files named by the lower-case hexadecimal SHA-512 of their bytes.
class BlobStorage
{
public:
    virtual ~BlobStorage() = default;
    // The stored blob's file; a QFileInfo of no existing file when none is stored.
    virtual QFileInfo fileInfo(const QString& hash) = 0;
    virtual void remove(const QString& hash) = 0;
    // Copies the file in; an empty hash is computed from the file first.
    virtual bool storeFile(QFile& file, QString& hash) = 0;
    // Writes the bytes; a null hash is computed first. The hash is set even when the write fails.
    virtual bool storeData(const QByteArray& data, QString& hash) = 0;
};

} // namespace vaj::data

Q_DECLARE_INTERFACE(vaj::data::BlobStorage, "vaj.data.BlobStorage")
