/*
 * Runs a FileWatchingServer on its own thread while watching and turns the changes it leaves in a
 * shared EventMailbox into Qt signals on the owner's thread. The mailbox's wake descriptor drives
 * a QSocketNotifier, and each activation calls deliverQueued, which empties the mailbox and emits
 * one signal per event, in order. Added paths are kept in m_paths so each startWatching hands all
 * of them to the new server. The pending limit is kept as well and given to each new mailbox.
 * stopWatching ends the server, then reports what is left before releasing the mailbox.
 */
#include "internal/qimprovedfilesystemwatcher.h"

#include "internal/filewatchingserver.h"
#include "internal/fswatchlog.h"

#include <QThread>

namespace vaj::fswatch {

QImprovedFileSystemWatcher::QImprovedFileSystemWatcher(QObject* parent)
    : QObject(parent)
    , m_pendingLimit(internal::EventMailbox::defaultLimit)
{
}

QImprovedFileSystemWatcher::~QImprovedFileSystemWatcher()
{
    stopWatching();
}

void QImprovedFileSystemWatcher::startWatching()
{
    Q_ASSERT_X(QThread::currentThread() == thread(), __FILE__, "startWatching off the owner's thread");
    if (m_server)
        return;
    // A null result means the server thread could not start: the watcher stays stopped and
    // isWatching stays false.
    m_server.reset(internal::FileWatchingServer::createServer(this));
    if (!m_server) {
        qCCritical(lcFsWatch, "Could not start thread for FileWatchingServer");
        return;
    }
    m_mailbox = m_server->mailbox();
    m_mailbox->setLimit(m_pendingLimit);
    // The descriptor turns readable when the server thread queues events.
    m_mailboxNotifier = new QSocketNotifier(m_mailbox->wakeFd, QSocketNotifier::Read, this);
    connect(m_mailboxNotifier, &QSocketNotifier::activated, this, &QImprovedFileSystemWatcher::deliverQueued);
    // Paths added while stopped are handed over here.
    for (const QString& path : qAsConst(m_paths))
        m_server->addDirectory(path);
    emit runStateChanged(true);
}

void QImprovedFileSystemWatcher::stopWatching()
{
    Q_ASSERT_X(QThread::currentThread() == thread(), __FILE__, "stopWatching off the owner's thread");
    if (!m_server)
        return;
    m_server->terminate();
    // Frees only this handle: a server thread that did not end in time keeps its own state alive.
    m_server.reset();
    // Changes the thread read before it ended are still reported.
    delete m_mailboxNotifier;
    m_mailboxNotifier = nullptr;
    deliverQueued();
    m_mailbox.reset();
    emit runStateChanged(false);
}

bool QImprovedFileSystemWatcher::waitForWatches(int waitMs)
{
    return m_server && m_server->waitForRequests(waitMs);
}

bool QImprovedFileSystemWatcher::flush(int waitMs)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), __FILE__, "flush off the owner's thread");
    // Waits first, so that what the server read is in the mailbox when it is emitted; the result
    // tells only whether the wait succeeded.
    const bool read = waitForChangesRead(waitMs);
    deliverQueued();
    return read;
}

bool QImprovedFileSystemWatcher::waitForChangesRead(int waitMs)
{
    return m_server && m_server->waitForEventsRead(waitMs);
}

void QImprovedFileSystemWatcher::setPendingLimit(int changes)
{
    m_pendingLimit = changes;
    // Without a running mailbox, the next startWatching applies the stored limit.
    if (m_mailbox)
        m_mailbox->setLimit(changes);
}

void QImprovedFileSystemWatcher::deliverQueued()
{
    if (!m_mailbox)
        return;
    // Takes everything queued at once; events queued during the emits wait for the next
    // activation.
    const std::vector<platform::FsEvent> events = m_mailbox->take();
    for (const platform::FsEvent& event : events) {
        switch (event.type) {
        case platform::FsEvent::Created:
            emit fileCreated(event.path);
            break;
        case platform::FsEvent::Modified:
            emit fileModified(event.path);
            break;
        case platform::FsEvent::Moved:
            emit fileMoved(event.path, event.newPath);
            break;
        case platform::FsEvent::Deleted:
            emit fileDeleted(event.path);
            break;
        case platform::FsEvent::Overflow:
            // A RootGone overflow is reported as rootLost followed by systemBufferOverflow for the
            // same path; other overflows give only the latter.
            if (event.reason == platform::FsEvent::RootGone) {
                emit rootLost(event.path);
                // A receiver of rootLost that called stopWatching has reset m_mailbox; the loop
                // then ends without further signals.
                if (!m_mailbox)
                    return;
            }
            emit systemBufferOverflow(event.path);
            break;
        }
        if (!m_mailbox)
            return; // a receiver stopped the watcher
    }
}

void QImprovedFileSystemWatcher::addPath(const QString& directory)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), __FILE__, "addPath off the owner's thread");
    // removeAll in removePath drops every copy of a path added more than once.
    m_paths.append(directory);
    if (m_server)
        m_server->addDirectory(directory);
}

void QImprovedFileSystemWatcher::removePath(const QString& directory)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), __FILE__, "removePath off the owner's thread");
    m_paths.removeAll(directory);
    if (m_server)
        m_server->removeDirectory(directory);
}

} // namespace vaj::fswatch
