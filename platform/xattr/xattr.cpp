#include "platform/xattr/xattr.h"

#include <QFile>
#include <atomic>
#include <cstdint>
#include <errno.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vaj::platform::xattr {

namespace {

Result fromErrno()
{
    const int e = errno;
    // A file without a mark is the common case of a first scan: its text costs no allocation.
    switch (e) {
    case ENODATA:
        return vaj::util::failure(QStringLiteral("no such attribute"), e);
    case ENOENT:
        return vaj::util::failure(QStringLiteral("no such file"), e);
    default:
        return vaj::util::failure(qt_error_string(e), e);
    }
}

} // namespace

Status status(const Result& result)
{
    if (result)
        return Status::Ok;
    switch (result.errorCode()) {
    case ENODATA:
        return Status::NoAttribute;
    case ENOENT:
    case ENOTDIR:
        return Status::NoFile;
    case ENOTSUP:
        return Status::Unsupported;
    default:
        return Status::Failed;
    }
}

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

Result getAt(int dirFd, const char* entryName, const QString& path, const QByteArray& name, QByteArray* value,
    int maxSize)
{
    // New system calls have one number on every architecture; the C library has no wrapper yet.
    constexpr long getxattratCall = 464;
    struct Arguments // struct xattr_args of the kernel
    {
        std::uint64_t value;
        std::uint32_t size;
        std::uint32_t flags;
    };
    // Older kernels know no such call; sandboxes may refuse calls they do not know.
    static std::atomic<bool> unavailable { false };
    if (dirFd >= 0 && !unavailable.load(std::memory_order_relaxed)) {
        QByteArray buffer(maxSize, Qt::Uninitialized);
        Arguments arguments { std::uint64_t(reinterpret_cast<std::uintptr_t>(buffer.data())),
            std::uint32_t(maxSize), 0 };
        const long n
            = ::syscall(getxattratCall, dirFd, entryName, 0, name.constData(), &arguments, sizeof arguments);
        if (n >= 0) {
            buffer.truncate(int(n));
            *value = buffer;
            return {};
        }
        if (errno != ENOSYS && errno != EPERM)
            return fromErrno();
        unavailable = true;
    }
    return get(path, name, value, maxSize);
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
