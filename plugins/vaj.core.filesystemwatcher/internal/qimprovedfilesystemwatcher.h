#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <memory>

class tst_QImprovedFileSystemWatcher;

namespace vaj::fswatch {

namespace internal {
class FileWatchingServer;
struct EventMailbox;
} // namespace internal

// Watches directory trees recursively and reports file-level changes below them. Paths in every
// signal are absolute with "/" separators. Lives on one thread (the owner's): its slots must be
// called there and its signals are emitted there, queued from the server thread in the order the
// system reported the changes.
class QImprovedFileSystemWatcher : public QObject
{
    Q_OBJECT
public:
    explicit QImprovedFileSystemWatcher(QObject* parent = nullptr);
    ~QImprovedFileSystemWatcher() override;

    QStringList paths() const { return m_paths; }
    bool isWatching() const { return m_server != nullptr; }
    // Blocks until the directories added so far are watched, at most waitMs; returns whether they
    // are. A reader of the tree that starts afterwards misses no change made while it reads.
    bool waitForWatches(int waitMs = 30000);
    // Reports, before it returns, every change the system reported before the call (at most
    // waitMs for the server thread to read them); returns whether all of them were read. Lets a
    // receiver drain what is on its way instead of waiting for it a fixed time.
    bool flush(int waitMs = 30000);
    // Blocks until the server thread has read what flush would report, without reporting it.
    bool waitForChangesRead(int waitMs = 30000);
    // How many changes may wait for this thread before those of the busiest root are dropped and
    // an overflow is reported for it instead.
    void setPendingLimit(int changes);

Q_SIGNALS:
    void fileCreated(const QString& newFile);
    void fileModified(const QString& modifiedFile);
    void fileMoved(const QString& oldPath, const QString& newPath);
    void fileDeleted(const QString& deletedFilePath);
    // Changes below path (a directory as added) may have been lost: the receiver rescans it.
    void systemBufferOverflow(const QString& path);
    void runStateChanged(bool running);
    // The directory added as path was deleted, moved or renamed away, or its disk unmounted: it is
    // no longer watched. Sent just before systemBufferOverflow for the same path.
    void rootLost(const QString& path);

public Q_SLOTS:
    void startWatching();
    // Idempotent; returns within a few seconds even when the server thread hangs.
    void stopWatching();
    void addPath(const QString& directory);
    void removePath(const QString& directory);

private:
    friend class ::tst_QImprovedFileSystemWatcher;

    // Emits what the server thread has left in the mailbox, in order.
    void deliverQueued();

    std::unique_ptr<internal::FileWatchingServer> m_server;
    std::shared_ptr<internal::EventMailbox> m_mailbox;
    QSocketNotifier* m_mailboxNotifier = nullptr; // a child, so it follows the watcher's thread
    QStringList m_paths;
    int m_pendingLimit;
};

} // namespace vaj::fswatch
