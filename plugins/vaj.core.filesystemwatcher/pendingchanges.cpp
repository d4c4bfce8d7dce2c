#include "pendingchanges.h"

#include "vaj/core/logging/logstream.h"

#include <utility>

namespace vaj::fswatch {

PendingChanges::PendingChanges(QString rootPath, int limit, core::logging::LoggerPtr logger)
    : m_root(std::move(rootPath))
    , m_limit(limit > 0 ? limit : defaultLimit)
    , m_logger(std::move(logger))
{
}

bool PendingChanges::isAppliersOwn(Change::Kind kind)
{
    return kind == Change::AddCreatedFiles || kind == Change::ApplyUpdate || kind == Change::Hashed;
}

bool PendingChanges::add(Change change)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (change.kind == Change::Overflow) {
        // A rescan of the folder that has not started yet sees every change made until now: a
        // flood that overflows again and again queues one more rescan, not one per overflow.
        for (const Change& queued : qAsConst(m_changes)) {
            if (queued.kind == Change::Overflow && queued.path == change.path)
                return false;
        }
    }
    const bool appliersOwn = isAppliersOwn(change.kind);
    // A rescan of the whole tree that has not started yet will find this change on disk.
    if (!appliersOwn && m_rootRescanQueued)
        return false;
    if (!appliersOwn && m_changes.size() >= m_limit) {
        VAJ_LOG(m_logger, Warn) << QStringLiteral(
            "More than %1 changes waiting to be written: the tree is rescanned")
                                       .arg(m_limit);
        // The applier's own work stays: the rescan neither adds the files collected nor applies
        // the updates that are due.
        QVector<Change> kept;
        for (const Change& queued : qAsConst(m_changes)) {
            if (isAppliersOwn(queued.kind))
                kept.append(queued);
            else if (queued.kind == Change::Overflow)
                forgetRescan(queued.path);
        }
        m_changes.swap(kept);
        m_rootRescanQueued = false;
        change = { Change::Overflow, m_root, {} };
    }
    // A write that follows the file's own creation or write in the queue adds nothing: the applier
    // reads the file when it takes the change.
    if (change.kind == Change::Modified && !m_changes.isEmpty() && m_changes.constLast().path == change.path
        && (m_changes.constLast().kind == Change::Modified || m_changes.constLast().kind == Change::Created))
        return false;
    if (change.kind == Change::Overflow) {
        ++m_queuedRescans[change.path];
        m_rootRescanQueued = m_rootRescanQueued || change.path == m_root;
    }
    m_changes.append(std::move(change));
    if (m_taking)
        return false;
    m_taking = true;
    return true;
}

QVector<Change> PendingChanges::take()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_changes.isEmpty())
        m_taking = false;
    QVector<Change> taken;
    taken.swap(m_changes);
    return taken;
}

void PendingChanges::endTaking()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_taking = false;
}

void PendingChanges::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_changes.clear();
}

bool PendingChanges::isEmpty() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_changes.isEmpty();
}

void PendingChanges::rescanStarted(const QString& folderPath)
{
    std::lock_guard<std::mutex> lock(m_lock);
    forgetRescan(folderPath);
    if (folderPath == m_root)
        m_rootRescanQueued = false;
}

bool PendingChanges::isRescanQueued() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_queuedRescans.isEmpty();
}

bool PendingChanges::isRescanQueuedFor(const QString& itemPath) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto it = m_queuedRescans.cbegin(); it != m_queuedRescans.cend(); ++it) {
        if (itemPath.startsWith(it.key() + QLatin1Char('/')))
            return true;
    }
    return false;
}

void PendingChanges::forgetRescan(const QString& folderPath)
{
    const auto it = m_queuedRescans.find(folderPath);
    if (it != m_queuedRescans.end() && --it.value() <= 0)
        m_queuedRescans.erase(it);
}

} // namespace vaj::fswatch
