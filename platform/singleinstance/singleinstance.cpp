#include "platform/singleinstance/singleinstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

namespace vaj::platform {

namespace {

// Filed by the logging facility under a logger of the same name.
Q_LOGGING_CATEGORY(lcSingleInstance, "platform.singleinstance")

const QByteArray activationRequest = QByteArrayLiteral("activate\n");
constexpr int requestTimeoutMsecs = SingleInstance::RequestTimeoutMsecs;
constexpr int retryPauseMsecs = 100;
// How often the primary checks that it still listens: Qt's server stops for good when an
// accept fails (no descriptors left).
constexpr int watchdogMsecs = 1000;

} // namespace

SingleInstance::SingleInstance(const QString& appId, QObject* parent)
    : QObject(parent)
    , m_id(QString(appId).replace(QLatin1Char('\\'), QLatin1Char('_')))
{
}

SingleInstance::~SingleInstance() = default;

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

SingleInstance::Role SingleInstance::claim(const QString& folder, int retryMsecs)
{
    if (!preparePrivateFolder(folder))
        return Role::Failed;
    m_lock = std::make_unique<QLockFile>(m_folder + QLatin1Char('/') + m_id + QStringLiteral(".lock"));
    // Only a lock whose owner has died is stale; a long-running instance keeps its lock.
    m_lock->setStaleLockTime(0);

    QDeadlineTimer deadline(retryMsecs);
    for (;;) {
        if (m_lock->tryLock(0))
            return listen() ? Role::Primary : Role::Failed;
        if (m_lock->error() != QLockFile::LockFailedError) {
            m_error = QStringLiteral("cannot create the lock file in %1").arg(m_folder);
            return Role::Failed;
        }
        // The holder may not be listening yet: it locks first and listens right after.
        if (sendActivationRequest())
            return Role::Secondary;
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("the running instance does not answer on %1").arg(socketPath());
            return Role::Unreachable;
        }
        QThread::msleep(retryPauseMsecs);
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

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left here belongs to a dead instance.
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        m_error = m_server->errorString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (!m_watchdog) {
        m_watchdog = new QTimer(this);
        connect(m_watchdog, &QTimer::timeout, this, &SingleInstance::checkListening);
        m_watchdog->start(watchdogMsecs);
    }
    return true;
}

void SingleInstance::checkListening()
{
    if (m_server && m_server->isListening())
        return;
    qCWarning(lcSingleInstance, "The single-instance server stopped listening (%s); listening again",
        qUtf8Printable(m_server ? m_server->errorString() : QString()));
    if (m_server) {
        m_server->disconnect(this);
        m_server->deleteLater();
        m_server = nullptr;
    }
    if (!listen()) {
        qCWarning(lcSingleInstance, "Cannot listen on %s again: %s", qUtf8Printable(socketPath()),
            qUtf8Printable(m_error));
        if (m_server) {
            m_server->deleteLater();
            m_server = nullptr;
        }
    }
}

bool SingleInstance::sendActivationRequest()
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(requestTimeoutMsecs))
        return false;
    socket.write(activationRequest);
    const bool sent = socket.waitForBytesWritten(requestTimeoutMsecs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // A flood of connections must not use up the descriptors the server needs to go on.
        if (m_connections >= MaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that never sends a whole request is dropped.
        QTimer::singleShot(requestTimeoutMsecs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        auto readRequest = [this, socket] {
            // Anything but a whole request line is not ours; a client that sends more is dropped.
            if (socket->bytesAvailable() > activationRequest.size()) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == activationRequest)
                onRequest();
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        if (socket->bytesAvailable() > 0)
            readRequest();
    }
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
