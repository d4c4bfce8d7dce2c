/*
 * ContentHashTask::start() settles at once in two cases: the file is gone, or the known hash still
 * matches the file's size and modification time. In those cases report() is queued. Otherwise
 * hashFile runs on the thread pool, and the watcher's finished signal carries its result through
 * onHashed into m_result before finished() is emitted.
 */
#include "contenthash.h"

#include "util/hash/stillfile.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

namespace vaj::network::sync {

ContentHashTask::ContentHashTask(const QString& path, const KnownFileState& known, QObject* parent)
    : QObject(parent)
    , m_path(path)
    , m_known(known)
{
    connect(&m_watcher, &QFutureWatcher<ContentHashResult>::finished, this, &ContentHashTask::onHashed);
}

void ContentHashTask::start()
{
    const QFileInfo file(m_path);
    // A directory or an absent path counts as Missing without any read.
    if (!file.isFile()) {
        m_result = { ContentHashResult::Missing, QString() };
    } else if (!m_known.hash.isEmpty() && m_known.modified.isValid() && file.size() == m_known.size
        && file.lastModified().toMSecsSinceEpoch() == m_known.modified.toMSecsSinceEpoch()) {
        // The known hash is reused only when all three stored facts match, compared to the
        // millisecond. For example, a file that keeps 4096 bytes but whose time moved by 1 ms is
        // read again.
        m_result = { ContentHashResult::Hashed, m_known.hash };
    } else {
        m_readFile = true;
        m_watcher.setFuture(QtConcurrent::run(&ContentHashTask::hashFile, m_path));
        // start() ends here; the watcher, connected in the constructor, later calls onHashed.
        return;
    }
    // Queued, so finished() comes on a later event-loop pass even when nothing is read, after the
    // caller has connected to it.
    QMetaObject::invokeMethod(this, &ContentHashTask::report, Qt::QueuedConnection);
}

ContentHashResult ContentHashTask::hashFile(const QString& path)
{
    const helper::StillFileHash hashed = helper::hashStillFile(path);
    switch (hashed.status) {
    case helper::StillFileHash::Hashed:
        return { ContentHashResult::Hashed, hashed.hash };
    case helper::StillFileHash::Missing:
        return { ContentHashResult::Missing, QString() };
    case helper::StillFileHash::Changed:
        return { ContentHashResult::Changing, QString() };
    // Any other status of the still-file hash becomes Unreadable.
    default:
        return { ContentHashResult::Unreadable, QString() };
    }
}

void ContentHashTask::onHashed()
{
    m_result = m_watcher.result();
    report();
}

void ContentHashTask::report()
{
    Q_EMIT finished();
}

} // namespace vaj::network::sync
