#pragma once

#include "change.h"
#include "vaj/core/logging/logger.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <mutex>

namespace vaj::fswatch {

// The pending changes of one watched tree: the changes waiting for the serial applier
// (folderwriter.h), gathered from the watcher's thread and the content-hash stage. Role: keeps
// them in order and coalesced (a write behind the same file's creation or write adds nothing, a
// rescan not yet started takes in what it would find on disk, a queue grown past its bound is
// dropped for one rescan of the tree) and tells when the applier must be started to take them.
// Thread: every member may be called from any thread; one lock guards the queue.
class PendingChanges
{
public:
    // Changes that may wait before they are dropped for one rescan of the tree, unless a bound of
    // its own is given.
    static constexpr int defaultLimit = 10000;

    // limit: how many changes may wait; 0 for the default.
    PendingChanges(QString rootPath, int limit, core::logging::LoggerPtr logger = {});

    // Queues a change, or drops it when a waiting one already covers it. True when nobody takes
    // changes now: the caller starts the applier, which calls take() until it gets none.
    bool add(Change change);
    // The changes waiting, in order, for the applier to write. None: the applier ends, and the
    // next add() asks for one again.
    QVector<Change> take();
    // The applier ends without taking (it was stopped); the next add() asks for one again.
    void endTaking();
    // Drops every change waiting (a stop: the next start's rescan finds them on disk).
    void clear();
    bool isEmpty() const;

    // The applier begins the rescan of folderPath that it took: from now on the rescan may have
    // passed a changed item, so changes below it are queued again.
    void rescanStarted(const QString& folderPath);
    // Whether a rescan waits (queued, or taken and not yet begun); whether one of a folder above
    // itemPath does.
    bool isRescanQueued() const;
    bool isRescanQueuedFor(const QString& itemPath) const;

    // The applier's own work (created files collected, an update due, a file hashed), which no
    // rescan does in its stead.
    static bool isAppliersOwn(Change::Kind kind);

private:
    void forgetRescan(const QString& folderPath);

    const QString m_root;
    const int m_limit;
    const core::logging::LoggerPtr m_logger;

    mutable std::mutex m_lock;
    QVector<Change> m_changes;
    bool m_taking = false; // the applier was asked for and has not ended
    QHash<QString, int> m_queuedRescans; // the folders of the rescans queued or taken, not begun
    bool m_rootRescanQueued = false; // one of them is of the whole tree, not yet started
};

} // namespace vaj::fswatch
