#include "blobstorageimpl.h"

#include "platform/folders/privatefolder.h"
#include "util/hash/sha512.h"
#include "vaj/core/logging/logstream.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace vaj::data {

using core::logging::LoggerPtr;

namespace {

const QString temporaryPrefix = QStringLiteral(".incoming-");
// Where callers prepare files for moveFileIn, e.g. downloads.
const QString incomingFolderName = QStringLiteral(".incoming");
// Longest file name most file systems take, in bytes.
constexpr int maxNameBytes = 255;

QString prefixFolder(const QString& root, const QString& hash)
{
    return root + QLatin1Char('/') + hash.left(2);
}

bool statPath(const QString& path, struct stat& info)
{
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// The hash a blob's file name stands for ("<hash>" or "<hash>.<suffix>"); null for any other name.
QString hashOfName(const QString& name)
{
    const QString hash = name.left(128);
    if (!helper::isSha512Hex(hash))
        return QString();
    if (name.size() == 128 || (name.size() > 129 && name.at(128) == QLatin1Char('.')))
        return hash;
    return QString();
}

// The regular file name in folder; null when name is empty or no such file exists.
QString existingBlob(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QString path = folder + QLatin1Char('/') + name;
    struct stat info;
    return statPath(path, info) && S_ISREG(info.st_mode) ? path : QString();
}

// Whether a file time lies within the last 100 ms (or in the future, after a clock change).
bool isRecent(const timespec& time)
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 ageMs = (qint64(now.tv_sec) - time.tv_sec) * 1000 + (now.tv_nsec - time.tv_nsec) / 1000000;
    return ageMs < 100;
}

// Moves from to to unless to exists; errno set on failure (EEXIST when to exists).
bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE: a hard link fails just as well on an existing name.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

} // namespace

BlobStorageImpl::BlobStorageImpl(const LoggerPtr& logger, const QString& root, QObject* parent)
    : QObject(parent)
    , m_logger(logger)
    , m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
    if (!QFileInfo::exists(m_root))
        vaj::platform::makePrivatePath(m_root);
    // Another instance on the same root may be writing right now: only old leftovers go.
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-3600);
    QDirIterator leftovers(m_root, { temporaryPrefix + '*' }, QDir::Files | QDir::Hidden);
    QDirIterator incoming(m_root + QLatin1Char('/') + incomingFolderName, QDir::Files | QDir::Hidden);
    for (QDirIterator* files : { &leftovers, &incoming }) {
        while (files->hasNext()) {
            files->next();
            if (files->fileInfo().lastModified().toUTC() < stale)
                QFile::remove(files->filePath());
        }
    }
}

bool BlobStorageImpl::acceptHash(const QString& hash, const char* operation)
{
    if (helper::isSha512Hex(hash))
        return true;
    VAJ_LOG(m_logger, Error) << "Refusing to " << operation << " blob with malformed hash \""
                             << hash.left(140) << "\"";
    return false;
}

QFileInfo BlobStorageImpl::fileInfo(const QString& hash)
{
    if (!acceptHash(hash, "look up"))
        return QFileInfo();
    const QString path = findBlob(hash);
    return path.isNull() ? QFileInfo() : QFileInfo(path);
}

QString BlobStorageImpl::findBlob(const QString& hash)
{
    const std::lock_guard<std::mutex> locker(m_indexLock);
    return findBlobLocked(hash);
}

QString BlobStorageImpl::findBlobLocked(const QString& hash)
{
    const QString folder = prefixFolder(m_root, hash);
    // Data stored from memory has the exact name, which costs one look, not a listing.
    const QString exact = folder + QLatin1Char('/') + hash;
    struct stat info;
    if (statPath(exact, info) && S_ISREG(info.st_mode))
        return exact;
    return findInIndex(hash, folder);
}

QString BlobStorageImpl::intactBlob(const QString& hash, qint64 size)
{
    const std::lock_guard<std::mutex> locker(m_indexLock);
    return intactBlobLocked(hash, size);
}

QString BlobStorageImpl::intactBlobLocked(const QString& hash, qint64 size)
{
    const QString path = findBlobLocked(hash);
    if (path.isNull())
        return path;
    const qint64 found = QFileInfo(path).size();
    if (found == size)
        return path;
    // Content of another size cannot have this hash: a system crash cut the file short.
    VAJ_LOG(m_logger, Warn) << "Blob storage file " << path << " has " << found << " bytes instead of "
                            << size << "; storing it again";
    QFile::remove(path);
    return QString();
}

QString BlobStorageImpl::findInIndex(const QString& hash, const QString& folder)
{
    const QString prefix = hash.left(2);
    struct stat folderInfo;
    if (!statPath(folder, folderInfo) || !S_ISDIR(folderInfo.st_mode)) {
        m_index.remove(prefix);
        return QString();
    }
    PrefixIndex& index = m_index[prefix];
    const bool current
        = index.mtimeSec == folderInfo.st_mtim.tv_sec && index.mtimeNsec == folderInfo.st_mtim.tv_nsec;
    if (current) {
        const QString path = existingBlob(folder, index.names.value(hash));
        if (!path.isNull() || !isRecent(folderInfo.st_mtim))
            return path;
        // File times advance in clock ticks: a folder changed this recently may have changed
        // again without a new time, so a miss is only believed once the folder has been quiet.
    }
    // The time is taken before listing: a change during the listing makes the next lookup list
    // again.
    index.mtimeSec = folderInfo.st_mtim.tv_sec;
    index.mtimeNsec = folderInfo.st_mtim.tv_nsec;
    index.names.clear();
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        index.mtimeSec = index.mtimeNsec = -1;
        return QString();
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        const QString entryHash = hashOfName(name);
        if (entryHash.isNull())
            continue;
        // Of several files for one hash the first in case-insensitive name order counts.
        QString& known = index.names[entryHash];
        if (known.isEmpty() || name.compare(known, Qt::CaseInsensitive) < 0)
            known = name;
    }
    ::closedir(dir);
    return existingBlob(folder, index.names.value(hash));
}

void BlobStorageImpl::remove(const QString& hash)
{
    if (!acceptHash(hash, "remove"))
        return;
    const QString path = findBlob(hash);
    if (!path.isNull() && !QFile::remove(path)) {
        VAJ_LOG(m_logger, Error) << "Could not remove blob storage file " << path;
    }
}

bool BlobStorageImpl::storeFile(QFile& file, QString& hash)
{
    if (!hash.isNull() && !acceptHash(hash, "store"))
        return false;
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) {
        logFileError("read", file);
        return false;
    }
    // Whatever the caller read before, the blob is the whole file.
    if (!file.seek(0)) {
        logFileError("read", file);
        return false;
    }

    if (!hash.isNull() && !findBlob(hash).isNull()) {
        // Only content that proved to have this hash may judge the stored blob by its size.
        if (!adoptHash(hash, helper::sha512Hex(file), file.fileName()))
            return false;
        if (!intactBlob(hash, file.size()).isNull()) {
            VAJ_LOG(m_logger, Trace) << "Blob already in storage, skipping: " << hash;
            return true;
        }
        if (!file.seek(0)) {
            logFileError("read", file);
            return false;
        }
    }

    QTemporaryFile temporary;
    if (!createTemporary(temporary))
        return false;
    helper::Sha512 digest;
    QByteArray buffer(int(helper::HashReadSize), Qt::Uninitialized);
    bool writeFailed = false;
    for (;;) {
        const qint64 read = file.read(buffer.data(), buffer.size());
        if (read < 0) {
            logFileError("read", file);
            return false;
        }
        if (read == 0)
            break;
        digest.addData(buffer.constData(), read);
        // After a failed write the rest is still hashed: the caller learns the hash either way.
        if (!writeFailed && temporary.write(buffer.constData(), read) != read) {
            logFileError("write", temporary);
            writeFailed = true;
        }
    }
    if (!adoptHash(hash, digest.hexResult(), file.fileName()) || writeFailed)
        return false;
    if (!finishTemporary(temporary))
        return false;
    QString suffix = QFileInfo(file.fileName()).suffix();
    if (QFile::encodeName(suffix).size() > maxNameBytes - 129)
        suffix.clear();
    return commit(temporary, hash, suffix);
}

bool BlobStorageImpl::storeData(const QByteArray& data, QString& hash)
{
    if (!hash.isNull() && !acceptHash(hash, "store"))
        return false;
    if (!adoptHash(hash, helper::sha512Hex(data), QStringLiteral("data")))
        return false;
    if (!intactBlob(hash, data.size()).isNull()) {
        VAJ_LOG(m_logger, Trace) << "Blob already in storage, skipping: " << hash;
        return true;
    }
    QTemporaryFile temporary;
    if (!createTemporary(temporary))
        return false;
    if (temporary.write(data) != data.size()) {
        logFileError("write", temporary);
        return false;
    }
    if (!finishTemporary(temporary))
        return false;
    return commit(temporary, hash, QString());
}

bool BlobStorageImpl::createTemporary(QTemporaryFile& temporary)
{
    temporary.setFileTemplate(m_root + QLatin1Char('/') + temporaryPrefix + QStringLiteral("XXXXXX"));
    if (!QFileInfo::exists(m_root))
        vaj::platform::makePrivatePath(m_root);
    if (temporary.open())
        return true;
    logFileError("open", temporary);
    return false;
}

bool BlobStorageImpl::finishTemporary(QTemporaryFile& temporary)
{
    if (!temporary.flush()) {
        logFileError("write", temporary);
        return false;
    }
    temporary.close();
    if (temporary.error() != QFileDevice::NoError) {
        logFileError("close", temporary);
        return false;
    }
    return true;
}

bool BlobStorageImpl::commit(QTemporaryFile& temporary, const QString& hash, const QString& suffix)
{
    bool renamed = false;
    if (!moveIntoPlace(temporary.fileName(), hash, suffix, &renamed))
        return false;
    if (renamed)
        temporary.setAutoRemove(false);
    return true;
}

bool BlobStorageImpl::moveIntoPlace(
    const QString& source, const QString& hash, const QString& suffix, bool* renamed)
{
    *renamed = false;
    const QString folder = prefixFolder(m_root, hash);
    const QString name = suffix.isEmpty() ? hash : hash + QLatin1Char('.') + suffix;
    const QString target = folder + QLatin1Char('/') + name;
    const std::lock_guard<std::mutex> locker(m_indexLock);
    if (!QFileInfo::exists(folder) && !vaj::platform::makePrivatePath(folder)) {
        VAJ_LOG(m_logger, Error) << "Could not create blob storage folder " << folder;
        return false;
    }
    if (!intactBlobLocked(hash, QFileInfo(source).size()).isNull()) {
        VAJ_LOG(m_logger, Trace) << "Blob already in storage, skipping: " << hash;
        return true;
    }
    struct stat before;
    const bool knownBefore = statPath(folder, before);
    if (!renameNoReplace(source, target)) {
        const int error = errno;
        // Another store of the same content got there first.
        if (error == EEXIST)
            return true;
        VAJ_LOG(m_logger, Error) << "Could not rename blob storage file " << source << " to " << target
                                 << " : " << QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    *renamed = true;
    // Keep the folder's index current when nobody else changed the folder meanwhile.
    PrefixIndex& index = m_index[hash.left(2)];
    struct stat after;
    if (knownBefore && statPath(folder, after) && index.mtimeSec == before.st_mtim.tv_sec
        && index.mtimeNsec == before.st_mtim.tv_nsec) {
        index.names.insert(hash, name);
        index.mtimeSec = after.st_mtim.tv_sec;
        index.mtimeNsec = after.st_mtim.tv_nsec;
    }
    return true;
}

QString BlobStorageImpl::incomingFolder()
{
    const QString folder = m_root + QLatin1Char('/') + incomingFolderName;
    if (!QFileInfo::exists(folder) && !vaj::platform::makePrivatePath(folder)) {
        VAJ_LOG(m_logger, Error) << "Could not create blob storage folder " << folder;
        return QString();
    }
    return folder;
}

bool BlobStorageImpl::moveFileIn(const QString& path, const QString& hash)
{
    if (!acceptHash(hash, "move in"))
        return false;
    struct stat source;
    struct stat root;
    if (!statPath(path, source) || !S_ISREG(source.st_mode)) {
        VAJ_LOG(m_logger, Error) << "Cannot move " << path << " into the blob storage: no regular file";
        return false;
    }
    if (!statPath(m_root, root) || root.st_dev != source.st_dev) {
        // A move across file systems would be a copy that nobody checks.
        VAJ_LOG(m_logger, Error) << "Cannot move " << path
                                 << " into the blob storage: not on the storage's file system";
        return false;
    }
    QString suffix = QFileInfo(path).suffix();
    if (QFile::encodeName(suffix).size() > maxNameBytes - 129)
        suffix.clear();
    bool renamed = false;
    if (!moveIntoPlace(path, hash, suffix, &renamed))
        return false;
    if (!renamed)
        QFile::remove(path);
    return true;
}

void BlobStorageImpl::logFileError(const char* operation, const QFileDevice& file)
{
    VAJ_LOG(m_logger, Error) << "Could not " << operation << " blob storage file " << file.fileName() << " : "
                             << file.errorString();
}

bool BlobStorageImpl::adoptHash(QString& hash, const QString& actual, const QString& source)
{
    if (actual.isNull()) {
        VAJ_LOG(m_logger, Error) << "Could not read and hash blob storage content " << source;
        return false;
    }
    if (hash.isNull()) {
        hash = actual;
        return true;
    }
    if (actual == hash)
        return true;
    VAJ_LOG(m_logger, Error) << "Blob content of " << source << " does not match its hash " << hash
                             << " (content hash " << actual << ")";
    return false;
}

} // namespace vaj::data
