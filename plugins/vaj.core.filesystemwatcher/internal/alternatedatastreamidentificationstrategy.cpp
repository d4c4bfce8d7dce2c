/*
 * Keeps a per-installation numeric identity mark in an extended attribute of files and folders.
 * Every read ends in idFrom, which maps the xattr status to an id or 0 and logs the unexpected
 * cases. Writes go either by path or, in writeIdIfSame, through an opened descriptor whose device
 * and inode are checked first. removeIds strips the mark from a path and, for a directory, from
 * the entries below it. Both log helpers are shared: an unsupported file system is reported once
 * per device under m_mutex, while other failures are logged every time.
 */
#include "internal/alternatedatastreamidentificationstrategy.h"

#include "internal/fswatchlog.h"
#include "platform/xattr/xattr.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vaj::fswatch::internal {

namespace xattr = platform::xattr;

namespace {

// More than any quint64 needs: a longer value is not one of our marks.
constexpr int kMaxMarkSize = 32;

} // namespace

AlternateDataStreamIdentificationStrategy::AlternateDataStreamIdentificationStrategy(const QUuid& clientUid)
{
    // The name depends only on the client uid, so the same uid gives the same attribute in every
    // run. Six bytes are a multiple of three, so Base64 adds no "=" padding.
    const QByteArray digest = QCryptographicHash::hash(clientUid.toByteArray(), QCryptographicHash::Md5);
    // "/" cannot be part of the mark's name on every system that sees these files.
    m_tag = QString::fromLatin1(digest.left(6).toBase64()).replace(QLatin1Char('/'), QLatin1Char('_'));
    m_attribute = "user.vaj_" + m_tag.toLatin1();
}

QString AlternateDataStreamIdentificationStrategy::streamPath(const QString& path)
{
    // Only one separator is removed: "/a/b/" gives "/a/b" and "a//" gives "a/". A lone "/" is
    // kept, so the root is never turned into an empty path.
    if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        return path.left(path.size() - 1);
    return path;
}

quint64 AlternateDataStreamIdentificationStrategy::readId(const QString& path)
{
    const QString target = streamPath(path);
    QByteArray value;
    // At most kMaxMarkSize bytes are read. A longer value is not treated as a mark.
    return idFrom(xattr::get(target, m_attribute, &value, kMaxMarkSize), value, target);
}

quint64 AlternateDataStreamIdentificationStrategy::readIdAt(
    int dirFd, const char* entryName, const QString& path)
{
    QByteArray value;
    // No streamPath here: entryName is taken relative to dirFd, and path serves for the lookup's
    // reporting and for idFrom's logs.
    return idFrom(xattr::getAt(dirFd, entryName, path, m_attribute, &value, kMaxMarkSize), value, path);
}

quint64 AlternateDataStreamIdentificationStrategy::idFrom(
    const xattr::Result& result, const QByteArray& value, const QString& target)
{
    // 0 stands for "no id" in every outcome: missing attribute, missing file, unsupported file
    // system, failure, or an unparsable value. A stored id of 0 therefore cannot be told from no
    // mark.
    switch (xattr::status(result)) {
    case xattr::Status::Ok:
        break;
    case xattr::Status::NoAttribute:
    case xattr::Status::NoFile:
        return 0;
    case xattr::Status::Unsupported:
        reportUnsupported(target);
        return 0;
    case xattr::Status::Failed:
        // ERANGE is not logged and just yields 0, in line with kMaxMarkSize: an over-long value is
        // someone else's attribute rather than an error.
        if (result.errorCode() != ERANGE)
            reportFailure("read", target, result.errorCode());
        return 0;
    }
    bool ok = false;
    // writeId stores decimal text, so it round-trips here. "123" gives 123, while "12a" or an
    // empty value fails the parse and gives 0.
    const quint64 id = value.toULongLong(&ok, 10);
    return ok ? id : 0;
}

void AlternateDataStreamIdentificationStrategy::writeId(const QString& path, quint64 id)
{
    const QString target = streamPath(path);
    const xattr::Result result = xattr::set(target, m_attribute, QByteArray::number(id));
    // A file that vanished before the write, or a NoAttribute status, is ignored without logging.
    switch (xattr::status(result)) {
    case xattr::Status::Ok:
    case xattr::Status::NoFile:
    case xattr::Status::NoAttribute:
        break;
    case xattr::Status::Unsupported:
        reportUnsupported(target);
        break;
    case xattr::Status::Failed:
        reportFailure("write", target, result.errorCode());
        break;
    }
}

bool AlternateDataStreamIdentificationStrategy::writeIdIfSame(
    const QString& path, quint64 id, quint64 device, quint64 inode)
{
    // O_NOFOLLOW makes open fail on a symlink, so a link is never marked in place of its target.
    // O_NONBLOCK keeps open from blocking on a FIFO.
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    bool marked = false;
    // Only a regular file whose device and inode equal the ones given is marked. Any mismatch
    // returns false and logs nothing.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && quint64(st.st_dev) == device
        && quint64(st.st_ino) == inode) {
        const QByteArray value = QByteArray::number(id);
        marked = ::fsetxattr(fd, m_attribute.constData(), value.constData(), size_t(value.size()), 0) == 0;
        if (!marked) {
            // errno is saved at once because reportUnsupported calls stat, which may overwrite it.
            const int error = errno;
            if (error == ENOTSUP)
                reportUnsupported(path);
            else
                reportFailure("write", path, error);
        }
    }
    ::close(fd);
    // Once open has succeeded, the descriptor is closed on every path before returning.
    return marked;
}

void AlternateDataStreamIdentificationStrategy::removeIds(const QString& path)
{
    const QString target = streamPath(path);
    const xattr::Result result = xattr::remove(target, m_attribute);
    if (xattr::status(result) == xattr::Status::Unsupported) {
        reportUnsupported(target);
        return; // nothing below can carry a mark either
    }
    if (xattr::status(result) == xattr::Status::Failed)
        reportFailure("remove", target, result.errorCode());
    // A file, or a path that no longer exists, stops after the single removal above.
    if (!QFileInfo(target).isDir())
        return;
    // Links are neither followed nor touched: their targets may lie outside this tree.
    QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        if (it.fileInfo().isSymLink())
            continue;
        // For the entries below the top, only Failed is logged. Unsupported and missing attributes
        // are passed over silently.
        const xattr::Result r = xattr::remove(entry, m_attribute, false);
        if (xattr::status(r) == xattr::Status::Failed)
            reportFailure("remove", entry, r.errorCode());
    }
}

void AlternateDataStreamIdentificationStrategy::reportUnsupported(const QString& path)
{
    struct stat st;
    // stat follows links. Every path whose stat fails maps to device 0, so all of those share one
    // report.
    const quint64 device = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_dev) : 0;
    {
        QMutexLocker lock(&m_mutex);
        // The check and the insert happen under one lock, so concurrent callers log a device only
        // once. The warning itself is emitted after the lock is released.
        if (m_unsupportedDevices.contains(device))
            return;
        m_unsupportedDevices.insert(device);
    }
    qCWarning(lcFsWatch,
        "The file system of %s keeps no extended attributes: files there cannot be recognised "
        "after they are moved or renamed while not watched",
        qUtf8Printable(path));
}

void AlternateDataStreamIdentificationStrategy::reportFailure(
    const char* what, const QString& path, int error)
{
    // No deduplication: each failed read, write or removal is logged.
    qCWarning(
        lcFsWatch, "Could not %s the identity mark of %s: %s", what, qUtf8Printable(path), strerror(error));
}

} // namespace vaj::fswatch::internal
