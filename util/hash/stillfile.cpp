/*
 * Hashes a regular file through one descriptor and keeps the hash only when the file stood still.
 * Device, inode, size and nanosecond modification time must match before and after the read, the
 * path must still name the same inode, and the file must not be open for writing at either end.
 * Any mismatch gives Changed. A failing fstat, a file that is not regular, a failed read or a
 * failed digest leaves the default Unreadable.
 */
#include "stillfile.h"

#include "platform/filesystem/openforwriting.h"
#include "sha512.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vaj::helper {

namespace {

struct FileState
{
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = -1;
    // Nanoseconds since the epoch: tv_sec 2 and tv_nsec 5 give 2000000005.
    qint64 modifiedNs = 0;

    // Device and inode catch a replacement of the file, while size and time catch writes, appends
    // and touches in place.
    bool operator==(const FileState& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modifiedNs == other.modifiedNs;
    }
};

FileState stateOf(const struct stat& st)
{
    return { st.st_dev, st.st_ino, qint64(st.st_size),
        qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec };
}

// Closes the descriptor on every early return of hashStillFile.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

StillFileHash hashStillFile(const QString& path, const std::function<bool()>& canceled)
{
    StillFileHash result;
    const QByteArray name = QFile::encodeName(path);
    const Descriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        // errno is read right after open: ENOENT or ENOTDIR mean the path names nothing, and any
        // other error counts as Unreadable.
        result.status
            = errno == ENOENT || errno == ENOTDIR ? StillFileHash::Missing : StillFileHash::Unreadable;
        return result;
    }
    struct stat st
    {
    };
    // A directory, FIFO or other non-regular file stays Unreadable.
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return result;
    const FileState before = stateOf(st);
    // A writer that holds the file open may go on after a pause: the file only stands still
    // once it is closed.
    const auto beingWritten
        = [&file] { return platform::openForWriting(file.get()) == platform::OpenForWriting::Yes; };
    if (beingWritten()) {
        result.status = StillFileHash::Changed;
        return result;
    }
    Sha512 hash;
    QByteArray buffer(int(HashReadSize), Qt::Uninitialized);
    for (;;) {
        // Checked before each piece of up to HashReadSize bytes.
        if (canceled && canceled()) {
            result.status = StillFileHash::Canceled;
            return result;
        }
        const ssize_t read = ::read(file.get(), buffer.data(), size_t(buffer.size()));
        if (read < 0) {
            // A read cut short by a signal is retried, not treated as a failure.
            if (errno == EINTR)
                continue;
            return result;
        }
        if (read == 0)
            break;
        hash.addData(buffer.constData(), read);
    }
    // fstat on the descriptor describes the file that was read, even if the path now names another
    // one.
    if (::fstat(file.get(), &st) != 0)
        return result;
    const FileState after = stateOf(st);
    struct stat atPath
    {
    };
    // Only this stat by path shows a rename over the path, which the open descriptor cannot see.
    const bool samePath = ::stat(name.constData(), &atPath) == 0 && atPath.st_dev == before.device
        && atPath.st_ino == before.inode;
    if (!(before == after) || !samePath || beingWritten()) {
        result.status = StillFileHash::Changed;
        return result;
    }
    result.hash = hash.hexResult();
    // A null hash means the digest failed, so the status stays Unreadable.
    if (result.hash.isNull())
        return result;
    result.status = StillFileHash::Hashed;
    result.size = after.size;
    result.modifiedNs = after.modifiedNs;
    return result;
}

} // namespace vaj::helper
