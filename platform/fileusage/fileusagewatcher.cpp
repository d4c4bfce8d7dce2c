#include "fileusagewatcher.h"

#include "fileusagescan.h"

#include <QList>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <thread>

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
            // Later, since this may run while counts are handed out; a new watcher gets a new
            // poller.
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
        // A scan walks every process, which takes a while on a busy machine, so it runs on a
        // thread of its own; a tick takes the counts of the scan that has finished and starts
        // the next one. Counts are thus one interval old.
        if (m_scanner.joinable()) {
            {
                const std::lock_guard<std::mutex> locker(m_scanLock);
                if (!m_scanFinished)
                    return;
            }
            m_scanner.join();
            applyCounts();
        }
        QStringList paths;
        for (FileUsageWatcher* watcher : qAsConst(m_watchers))
            paths.append(watcher->path());
        m_polled = m_watchers;
        m_polledPaths = paths;
        m_scanFinished = false;
        m_scanner = std::thread([this, paths] {
            const QVector<int> counts = FileUsageScan::count(paths);
            const std::lock_guard<std::mutex> locker(m_scanLock);
            m_counts = counts;
            m_scanFinished = true;
        });
    }

    void applyCounts()
    {
        QVector<int> counts;
        {
            const std::lock_guard<std::mutex> locker(m_scanLock);
            counts = m_counts;
        }
        // A receiver of a count may delete watchers, so each is looked up again before it is told.
        const QList<FileUsageWatcher*> polled = m_polled;
        for (int i = 0; i < polled.size() && i < counts.size(); ++i) {
            // A new watcher may have taken the address of one deleted meanwhile.
            if (m_watchers.contains(polled.at(i)) && polled.at(i)->path() == m_polledPaths.at(i))
                polled.at(i)->apply(counts.at(i));
        }
    }

private:
    FileUsagePoller()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    }

    ~FileUsagePoller() override
    {
        if (m_scanner.joinable())
            m_scanner.join();
    }

    static thread_local FileUsagePoller* s_instance;
    QList<FileUsageWatcher*> m_watchers;
    // The watchers of the running scan, in the order of its paths.
    QList<FileUsageWatcher*> m_polled;
    QStringList m_polledPaths;
    QTimer m_timer;
    std::thread m_scanner;
    // Standard primitives, which thread checkers see, hand the counts over.
    std::mutex m_scanLock;
    bool m_scanFinished = false;
    QVector<int> m_counts;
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
