#include "platform/mappedfile/mappedfile.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vaj::platform {

namespace {

// The landing point of the guarded access running on this thread, if any.
thread_local sigjmp_buf* t_landing = nullptr;
struct sigaction g_previous;

void onBusError(int signal, siginfo_t* info, void* context)
{
    if (sigjmp_buf* landing = t_landing) {
        t_landing = nullptr;
        siglongjmp(*landing, 1);
    }
    // Not ours: hand the fault back to whoever handled it before (the crash reporter, or the
    // default action); returning makes the faulting access run again under that handler.
    sigaction(SIGBUS, &g_previous, nullptr);
    (void)signal;
    (void)info;
    (void)context;
}

void installBusErrorHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_sigaction = onBusError;
        sigemptyset(&action.sa_mask);
        // NODEFER: the handler leaves by siglongjmp without restoring the signal mask, so
        // SIGBUS must not stay blocked afterwards.
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigaction(SIGBUS, &action, &g_previous);
    });
}

void copyBytes(const char* bytes, qint64 length, void* context)
{
    std::memcpy(context, bytes, size_t(length));
}

} // namespace

MappedFile::~MappedFile()
{
    close();
}

void MappedFile::close()
{
    if (m_data)
        munmap(const_cast<char*>(m_data), size_t(m_size));
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_data = nullptr;
    m_size = 0;
}

bool MappedFile::open(const QString& path, QString* error)
{
    close();
    installBusErrorHandler();
    const auto fail = [&](const QString& what) {
        if (error)
            *error
                = QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
        close();
        return false;
    };
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return fail(QStringLiteral("Cannot open"));
    struct stat info;
    if (fstat(m_fd, &info) != 0)
        return fail(QStringLiteral("Cannot read the size of"));
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return fail(QStringLiteral("Not a regular file:"));
    }
    m_size = info.st_size;
    if (m_size == 0)
        return true;
    void* data = mmap(nullptr, size_t(m_size), PROT_READ, MAP_SHARED, m_fd, 0);
    if (data == MAP_FAILED) {
        m_size = 0;
        return fail(QStringLiteral("Cannot map"));
    }
    m_data = static_cast<const char*>(data);
    return true;
}

bool MappedFile::guarded(qint64 offset, qint64 length, Scan scan, void* context) const
{
    if (offset < 0 || length < 0 || offset > m_size || length > m_size - offset)
        return false;
    if (length == 0)
        return true;
    sigjmp_buf landing;
    sigjmp_buf* const outer = t_landing;
    // No signal mask is saved: the handler runs with SA_NODEFER and leaves nothing blocked.
    if (sigsetjmp(landing, 0) != 0) {
        t_landing = outer;
        return false;
    }
    t_landing = &landing;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    scan(m_data + offset, length, context);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_landing = outer;
    return true;
}

bool MappedFile::read(qint64 offset, qint64 length, char* out) const
{
    return guarded(offset, length, copyBytes, out);
}

qint64 MappedFile::readFile(qint64 offset, qint64 length, char* out) const
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = pread(m_fd, out + done, size_t(length - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done > 0 ? done : -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

} // namespace vaj::platform
