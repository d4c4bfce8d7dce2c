#pragma once

#include "change.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace vaj::fswatch {

class QImprovedFileSystemWatcher;

// Turns the directory monitor's events for one tree into typed changes, handed to a sink on the
// thread the source lives on. Watching starts with start() and ends when the source is deleted.
class ChangeSource : public QObject
{
    Q_OBJECT
public:
    using Sink = std::function<void(Change)>;

    // pendingLimit: how many changes may wait before they are dropped for a rescan; 0 leaves the
    // directory monitor's own bound.
    ChangeSource(const QString& root, int pendingLimit, Sink sink, QObject* parent = nullptr);
    ~ChangeSource() override;

    // Arms a watch on every directory of the tree; false when they were not all armed in time.
    bool start();
    bool isWatching() const;
    // Reports every change the system reported before the call; false when it could not in time.
    bool flush();
    // Blocks until the monitor has read every change made so far, at most waitMs.
    bool waitForChangesRead(int waitMs);

Q_SIGNALS:
    // The root is gone (deleted, moved or renamed away, unmounted) and no longer watched. Sent
    // while the monitor delivers: a receiver must not delete the source before it returns.
    void rootLost();

private Q_SLOTS:
    void fileCreated(const QString& newFile);
    void fileModified(const QString& modifiedFile);
    void fileMoved(const QString& oldPath, const QString& newPath);
    void fileDeleted(const QString& deletedPath);
    void systemBufferOverflow(const QString& path);

private:
    Sink m_sink;
    QPointer<QImprovedFileSystemWatcher> m_monitor;
};

} // namespace vaj::fswatch
