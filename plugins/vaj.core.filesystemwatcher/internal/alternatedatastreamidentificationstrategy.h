#pragma once

#include "internal/identificationstrategy.h"
#include "platform/xattr/xattr.h"

#include <QByteArray>
#include <QMutex>
#include <QSet>
#include <QUuid>

namespace vaj::fswatch::internal {

// Keeps the mark in the extended attribute "user.vaj_<tag>" of the file or folder, the tag being
// derived from this installation's client id, so installations that see the same files each read
// only their own marks. Setting an attribute leaves the modification time alone (only the change
// time moves), so a mark never makes a file look edited.
class AlternateDataStreamIdentificationStrategy : public IdentificationStrategy
{
public:
    explicit AlternateDataStreamIdentificationStrategy(const QUuid& clientUid);

    quint64 readId(const QString& path) override;
    quint64 readIdAt(int dirFd, const char* entryName, const QString& path) override;
    void writeId(const QString& path, quint64 id) override;
    // Through the file opened and compared, so no rename between the look and the write can put
    // the mark on another file.
    bool writeIdIfSame(const QString& path, quint64 id, quint64 device, quint64 inode) override;
    void removeIds(const QString& path) override;

    // The 8 characters derived from the client id: Base64 of the first 6 bytes of the MD5 of its
    // braced text form, with "_" in place of "/".
    QString tag() const { return m_tag; }
    // The name of the attribute that holds the mark.
    QByteArray attributeName() const { return m_attribute; }
    // The path that carries the mark: path without one trailing "/".
    static QString streamPath(const QString& path);

private:
    quint64 idFrom(const platform::xattr::Result& result, const QByteArray& value, const QString& path);
    // Logs once per file system that it keeps no extended attributes.
    void reportUnsupported(const QString& path);
    void reportFailure(const char* what, const QString& path, int error);

    QString m_tag;
    QByteArray m_attribute;
    QMutex m_mutex;
    QSet<quint64> m_unsupportedDevices;
};

} // namespace vaj::fswatch::internal
