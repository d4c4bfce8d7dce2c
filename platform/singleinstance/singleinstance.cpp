#include "platform/singleinstance/singleinstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace vaj::platform {

namespace {

// Filed by the logging facility under a logger of the same name.
Q_LOGGING_CATEGORY(lcSingleInstance, "platform.singleinstance")

constexpr int requestTimeoutMsecs = SingleInstance::RequestTimeoutMsecs;
constexpr int retryPauseMsecs = 100;
// After the process ran out of descriptors, accepting waits this long before it tries again.
constexpr int acceptPauseMsecs = 100;
// How long a start waits for another start that is deciding who runs.
constexpr int guardWaitMsecs = 10000;

bool socketAddress(const QString& path, sockaddr_un* address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (name.size() >= int(sizeof address->sun_path))
        return false;
    std::memcpy(address->sun_path, name.constData(), size_t(name.size()));
    return true;
}

// Held while a start decides whether it runs, so that two starts never both take a lock over.
class DecisionGuard
{
public:
    explicit DecisionGuard(const QString& path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return;
        const QDeadlineTimer deadline(guardWaitMsecs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            QThread::msleep(20);
        }
        m_locked = true;
    }
    ~DecisionGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DecisionGuard(const DecisionGuard&) = delete;
    DecisionGuard& operator=(const DecisionGuard&) = delete;
    bool locked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

} // namespace

SingleInstance::SingleInstance(const QString& appId, QObject* parent)
    : QObject(parent)
    , m_id(QString(appId).replace(QLatin1Char('\\'), QLatin1Char('_')))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server.joinable()) {
        const char stop = 0;
        while (::write(m_wakeFds[1], &stop, 1) < 0 && errno == EINTR) { }
        m_server.join();
    }
    for (const int fd : m_wakeFds) {
        if (fd >= 0)
            ::close(fd);
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        // Only our own socket file: one that took over from us while we did not answer keeps its.
        struct stat info = {};
        const QByteArray path = QFile::encodeName(socketPath());
        if (::lstat(path.constData(), &info) == 0 && info.st_ino == m_socketInode)
            ::unlink(path.constData());
    }
    // Closing releases the lock; the file stays, free for the next start.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return runtime + QLatin1Char('/') + QCoreApplication::applicationName();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/instance");
}

QString SingleInstance::errorString() const
{
    return m_error;
}

QString SingleInstance::socketPath() const
{
    return m_folder + QLatin1Char('/') + m_id + QStringLiteral(".socket");
}

QString SingleInstance::lockPath() const
{
    return m_folder + QLatin1Char('/') + m_id + QStringLiteral(".lock");
}

SingleInstance::Role SingleInstance::claim(const QString& folder, int retryMsecs)
{
    if (!preparePrivateFolder(folder))
        return Role::Failed;
    const QString guardPath = m_folder + QLatin1Char('/') + m_id + QStringLiteral(".start");
    const QDeadlineTimer deadline(retryMsecs);
    for (;;) {
        {
            const DecisionGuard guard(guardPath);
            if (!guard.locked()) {
                m_error = QStringLiteral("cannot lock %1").arg(guardPath);
                return Role::Failed;
            }
            switch (tryLock()) {
            case Lock::Taken:
                return becomePrimary() ? Role::Primary : Role::Failed;
            case Lock::Error:
                return Role::Failed;
            case Lock::Held:
                break;
            }
        }
        // The holder may not be listening yet: it locks first and listens right after.
        const int wait = int(qBound<qint64>(retryPauseMsecs, deadline.remainingTime(), requestTimeoutMsecs));
        const Reply reply = ask(wait);
        if (reply == Reply::Answered)
            return Role::Secondary;
        if (deadline.hasExpired())
            return takeOver();
        if (reply == Reply::Nobody)
            QThread::msleep(retryPauseMsecs);
    }
}

SingleInstance::Role SingleInstance::takeOver()
{
    const QString guardPath = m_folder + QLatin1Char('/') + m_id + QStringLiteral(".start");
    const DecisionGuard guard(guardPath);
    if (!guard.locked()) {
        m_error = QStringLiteral("cannot lock %1").arg(guardPath);
        return Role::Failed;
    }
    // Another start may have taken over meanwhile, or the holder may have ended.
    switch (tryLock()) {
    case Lock::Taken:
        return becomePrimary() ? Role::Primary : Role::Failed;
    case Lock::Error:
        return Role::Failed;
    case Lock::Held:
        break;
    }
    if (ask(requestTimeoutMsecs) == Reply::Answered)
        return Role::Secondary;
    qCWarning(lcSingleInstance,
        "%s is held by a process that does not answer on %s (a child left by an instance that ended "
        "abruptly, or a stray process); taking it over",
        qUtf8Printable(lockPath()), qUtf8Printable(socketPath()));
    // The silent holder keeps its descriptor of the old file; the new file is ours.
    if (::unlink(QFile::encodeName(lockPath()).constData()) != 0 && errno != ENOENT) {
        m_error = QStringLiteral("cannot remove %1: %2")
                      .arg(lockPath(), QString::fromLocal8Bit(std::strerror(errno)));
        return Role::Failed;
    }
    switch (tryLock()) {
    case Lock::Taken:
        return becomePrimary() ? Role::Primary : Role::Failed;
    case Lock::Held:
        m_error = QStringLiteral("%1 was taken again at once").arg(lockPath());
        return Role::Failed;
    case Lock::Error:
        break;
    }
    return Role::Failed;
}

SingleInstance::Lock SingleInstance::tryLock()
{
    const QByteArray path = QFile::encodeName(lockPath());
    // Close-on-exec: no program this process starts may hold it. A child between fork and exec
    // still does, which is why a holder must also answer.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = QStringLiteral("cannot create the lock file in %1").arg(m_folder);
        return Lock::Error;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Lock::Held;
        m_error = QStringLiteral("cannot lock %1: %2")
                      .arg(lockPath(), QString::fromLocal8Bit(std::strerror(error)));
        return Lock::Error;
    }
    // The holder's process id, for whoever looks.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 || ::write(fd, pid.constData(), size_t(pid.size())) != pid.size())
        qCWarning(lcSingleInstance, "Cannot write the process id into %s", path.constData());
    m_lockFd = fd;
    return Lock::Taken;
}

SingleInstance::Reply SingleInstance::ask(int waitMsecs)
{
    sockaddr_un address;
    if (!socketAddress(socketPath(), &address))
        return Reply::Nobody;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Reply::Nobody;
    const auto result = [fd](Reply reply) {
        ::close(fd);
        return reply;
    };
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        // A full backlog: the holder does not accept; nothing at the path: nobody listens.
        return result(errno == EAGAIN ? Reply::Silent : Reply::Nobody);
    const QByteArray requestLine(request());
    if (::send(fd, requestLine.constData(), size_t(requestLine.size()), MSG_NOSIGNAL) != requestLine.size())
        return result(Reply::Nobody);
    const QByteArray expected(answer());
    QByteArray reply;
    const QDeadlineTimer deadline(waitMsecs);
    for (;;) {
        pollfd readable = { fd, POLLIN, 0 };
        const int ready = ::poll(&readable, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return result(Reply::Silent);
        char buffer[16];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // A reset: the holder dropped the request unread, or it ended.
        if (got < 0)
            return result(Reply::Nobody);
        // An instance of an earlier version reads the request and hangs up without answering.
        if (got == 0)
            return result(reply.isEmpty() ? Reply::Answered : Reply::Nobody);
        reply.append(buffer, int(got));
        if (reply == expected)
            return result(Reply::Answered);
        if (!expected.startsWith(reply))
            return result(Reply::Nobody);
    }
}

bool SingleInstance::becomePrimary()
{
    const QString path = socketPath();
    sockaddr_un address;
    if (!socketAddress(path, &address)) {
        m_error = QStringLiteral("the socket path %1 is too long").arg(path);
        return false;
    }
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const QByteArray name = QFile::encodeName(path);
    // We hold the lock, so a socket file left here belongs to a dead or silent instance.
    ::unlink(name.constData());
    struct stat info = {};
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(name.constData(), 0600) != 0 || ::lstat(name.constData(), &info) != 0
        || ::listen(m_listenFd, SOMAXCONN) != 0 || ::pipe2(m_wakeFds, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("cannot listen on %1: %2")
                      .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_socketInode = info.st_ino;
    m_server = std::thread([this] { serve(); });
    return true;
}

void SingleInstance::serve()
{
    struct Client
    {
        int fd;
        QByteArray received;
        QDeadlineTimer deadline;
    };
    const QByteArray requestLine(request());
    const QByteArray answerLine(answer());
    std::vector<Client> clients;
    QDeadlineTimer acceptPause; // set while the process has no descriptor left to accept with
    bool paused = false;
    std::vector<pollfd> polled;
    for (;;) {
        if (paused && acceptPause.hasExpired())
            paused = false;
        polled.clear();
        polled.push_back({ m_wakeFds[0], POLLIN, 0 });
        // A negative descriptor is left out by poll.
        polled.push_back({ paused ? -1 : m_listenFd, POLLIN, 0 });
        qint64 timeout = paused ? acceptPause.remainingTime() : -1;
        for (const Client& client : clients) {
            polled.push_back({ client.fd, POLLIN, 0 });
            const qint64 left = client.deadline.remainingTime();
            timeout = timeout < 0 ? left : qMin(timeout, left);
        }
        if (::poll(polled.data(), nfds_t(polled.size()), int(timeout)) < 0 && errno != EINTR)
            QThread::msleep(acceptPauseMsecs);
        if (polled[0].revents != 0)
            return;

        for (size_t i = clients.size(); i-- > 0;) {
            Client& client = clients[i];
            bool done = client.deadline.hasExpired(); // a client that never sends a whole request
            if (polled[i + 2].revents != 0) {
                char buffer[64];
                const ssize_t got = ::read(client.fd, buffer, sizeof buffer);
                if (got > 0) {
                    client.received.append(buffer, int(got));
                    // Anything but a whole request line is not ours; a client that sends more is
                    // dropped.
                    if (client.received.size() > requestLine.size()) {
                        done = true;
                    } else if (client.received.endsWith('\n')) {
                        if (client.received == requestLine) {
                            // Answered from here, so a busy user-interface thread keeps no start
                            // waiting; the activation itself is for that thread.
                            ::send(client.fd, answerLine.constData(), size_t(answerLine.size()),
                                MSG_NOSIGNAL | MSG_DONTWAIT);
                            QMetaObject::invokeMethod(this, &SingleInstance::onRequest, Qt::QueuedConnection);
                        }
                        done = true;
                    }
                } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                    done = true;
                }
            }
            if (done) {
                ::close(client.fd);
                clients.erase(clients.begin() + std::ptrdiff_t(i));
            }
        }

        if (polled[1].revents == 0)
            continue;
        for (;;) {
            const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                // No descriptors or memory left: the waiting connection stays queued; the next
                // try comes after a pause instead of at once.
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    qCWarning(lcSingleInstance, "Cannot accept a connection on %s: %s",
                        qUtf8Printable(socketPath()), std::strerror(errno));
                    paused = true;
                    acceptPause = QDeadlineTimer(acceptPauseMsecs);
                }
                break;
            }
            // A flood of connections must not use up the descriptors the process needs.
            if (clients.size() >= size_t(MaxConnections)) {
                ::close(fd);
                continue;
            }
            clients.push_back({ fd, QByteArray(), QDeadlineTimer(requestTimeoutMsecs) });
        }
    }
}

bool preparePrivateFolder(const QString& folder, QString* error)
{
    const QString clean = QDir::cleanPath(folder);
    if (!QDir().mkpath(clean)) {
        *error = QStringLiteral("cannot create %1").arg(clean);
        return false;
    }
    struct stat info = {};
    const QByteArray path = QFile::encodeName(clean);
    // lstat: a symbolic link planted in our place must not redirect the socket elsewhere.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        *error = QStringLiteral("%1 is not a folder of this user").arg(clean);
        return false;
    }
    if ((info.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0) {
        *error = QStringLiteral("cannot make %1 private").arg(clean);
        return false;
    }
    return true;
}

bool SingleInstance::preparePrivateFolder(const QString& folder)
{
    m_folder = QDir::cleanPath(folder);
    return platform::preparePrivateFolder(m_folder, &m_error);
}

void SingleInstance::onRequest()
{
    Q_EMIT requestReceived();
    if (isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::activationRequested)))
        Q_EMIT activationRequested();
    else
        m_pending = true;
}

void SingleInstance::connectNotify(const QMetaMethod& signal)
{
    // Queued: the subscriber finishes connecting before it hears of the request.
    if (m_pending && signal == QMetaMethod::fromSignal(&SingleInstance::activationRequested))
        QMetaObject::invokeMethod(this, &SingleInstance::deliverPending, Qt::QueuedConnection);
}

void SingleInstance::deliverPending()
{
    if (!m_pending)
        return;
    m_pending = false;
    Q_EMIT activationRequested();
}

} // namespace vaj::platform
