#include "platform/xattr/xattr.h"

#include <QFile>
#include <errno.h>
#include <sys/xattr.h>

namespace vaj::platform::xattr {

namespace {

Result fromErrno()
{
    const int e = errno;
    switch (e) {
    case ENODATA:
        return { Status::NoAttribute, e };
    case ENOENT:
    case ENOTDIR:
        return { Status::NoFile, e };
    case ENOTSUP:
        return { Status::Unsupported, e };
    default:
        return { Status::Failed, e };
    }
}

} // namespace

Result get(const QString& path, const QByteArray& name, QByteArray* value, int maxSize)
{
    const QByteArray file = QFile::encodeName(path);
    QByteArray buffer(maxSize, Qt::Uninitialized);
    const ssize_t n = ::getxattr(file.constData(), name.constData(), buffer.data(), size_t(maxSize));
    if (n < 0)
        return fromErrno();
    buffer.truncate(int(n));
    *value = buffer;
    return {};
}

Result set(const QString& path, const QByteArray& name, const QByteArray& value)
{
    const QByteArray file = QFile::encodeName(path);
    if (::setxattr(file.constData(), name.constData(), value.constData(), size_t(value.size()), 0) != 0)
        return fromErrno();
    return {};
}

Result remove(const QString& path, const QByteArray& name, bool followLinks)
{
    const QByteArray file = QFile::encodeName(path);
    const int rc = followLinks ? ::removexattr(file.constData(), name.constData())
                               : ::lremovexattr(file.constData(), name.constData());
    if (rc != 0)
        return fromErrno();
    return {};
}

} // namespace vaj::platform::xattr
