#include "fileusagewatcher.h"

#include "fileusagescan.h"

#include <QList>
#include <QStringList>
#include <QTimer>
#include <algorithm>

namespace vaj::util {

// The one timer and scan of a thread's watchers; made with the first watcher of the thread and
// deleted with the last.
class FileUsagePoller : public QObject
{
public:
    static FileUsagePoller* forThisThread()
    {
        if (!s_instance)
            s_instance = new FileUsagePoller;
        return s_instance;
    }

    void add(FileUsageWatcher* watcher)
    {
        m_watchers.append(watcher);
        restart();
    }

    void remove(FileUsageWatcher* watcher)
    {
        m_watchers.removeAll(watcher);
        if (m_watchers.isEmpty()) {
            // Later, since this may run inside poll(); a new watcher gets a new poller.
            m_timer.stop();
            s_instance = nullptr;
            deleteLater();
            return;
        }
        restart();
    }

    void restart()
    {
        int interval = m_watchers.first()->interval();
        for (FileUsageWatcher* watcher : qAsConst(m_watchers))
            interval = std::min(interval, watcher->interval());
        m_timer.start(std::max(interval, 1));
    }

    void poll()
    {
        // A receiver of a count may delete watchers, so each is looked up again before it is told.
        const QList<FileUsageWatcher*> watchers = m_watchers;
        QStringList paths;
        for (FileUsageWatcher* watcher : watchers)
            paths.append(watcher->path());
        const QVector<int> counts = FileUsageScan::count(paths);
        for (int i = 0; i < watchers.size(); ++i) {
            if (m_watchers.contains(watchers.at(i)))
                watchers.at(i)->apply(counts.at(i));
        }
    }

private:
    FileUsagePoller()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    }

    static thread_local FileUsagePoller* s_instance;
    QList<FileUsageWatcher*> m_watchers;
    QTimer m_timer;
};

thread_local FileUsagePoller* FileUsagePoller::s_instance = nullptr;

FileUsageWatcher::FileUsageWatcher(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
{
    FileUsagePoller::forThisThread()->add(this);
}

FileUsageWatcher::~FileUsageWatcher()
{
    FileUsagePoller::forThisThread()->remove(this);
}

int FileUsageWatcher::usageCount()
{
    return FileUsageScan::count({ m_path }).value(0, -1);
}

void FileUsageWatcher::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    FileUsagePoller::forThisThread()->restart();
}

void FileUsageWatcher::checkUsageCount()
{
    apply(usageCount());
}

void FileUsageWatcher::apply(int count)
{
    if (count == m_lastCount)
        return;
    m_lastCount = count;
    emit fileUsageChanged(count);
}

} // namespace vaj::util
