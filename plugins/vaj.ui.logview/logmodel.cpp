/*
 * Parses a log file on Qt's global thread pool and shows the result as a five-column table. load()
 * creates a fresh LogFile and a LoadTask that shares it, and ties the task to a QFutureInterface
 * so that cancelling or waiting on the model's future reaches the task. While the load runs, the
 * file that is shown stays untouched. publish() swaps the loaded file in inside a model reset, and
 * only after the future has finished.
 */
#include "logmodel.h"

#include <QColor>
#include <QFutureInterface>
#include <QRunnable>
#include <QThreadPool>
#include <atomic>

namespace vaj::ui::logview {

namespace {

int kibibytes(qint64 bytes)
{
    // Rounds up, so 1 byte gives 1 KiB, 1024 gives 1 and 1025 gives 2.
    return int((bytes + 1023) / 1024);
}

// The load on a pool thread; it keeps its own references, so it never touches the model.
class LoadTask : public QRunnable
{
public:
    LoadTask(const QFutureInterface<void>& future, std::shared_ptr<LogFile> file, const QString& path)
        : m_future(future)
        , m_file(std::move(file))
        , m_path(path)
    {
    }

    // Called by the starting thread last: the task's state is handed over through this flag too,
    // which ThreadSanitizer can see, unlike the thread pool's own lock.
    void handOver() { m_handedOver.store(true, std::memory_order_release); }

    void run() override
    {
        const bool handedOver = m_handedOver.load(std::memory_order_acquire);
        Q_ASSERT(handedOver);
        Q_UNUSED(handedOver)
        if (!m_future.isCanceled()) {
            // The callbacks capture the task, which lives until run() returns, and load() calls
            // them only before it returns.
            m_file->load(
                m_path, [this](qint64 total) { m_future.setProgressRange(0, kibibytes(total)); },
                [this](qint64 done) { m_future.setProgressValue(kibibytes(done)); },
                [this] { return m_future.isCanceled(); });
        }
        // Reported whether or not the load ran, so waitForFinished() and any watcher are released
        // either way.
        m_future.reportFinished();
    }

private:
    QFutureInterface<void> m_future;
    std::shared_ptr<LogFile> m_file;
    QString m_path;
    std::atomic<bool> m_handedOver { false };
};

} // namespace

LogModel::LogModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_file(std::make_shared<LogFile>())
{
}

LogModel::~LogModel()
{
    m_future.cancel();
    // A load not yet started runs here, cancelled, and ends at once.
    m_future.waitForFinished();
}

QFuture<void> LogModel::load(const QString& path)
{
    Q_ASSERT_X(m_future.isFinished(), "LogModel::load", "one load per model");
    m_path = path;
    m_loading = std::make_shared<LogFile>();
    QFutureInterface<void> future;
    future.reportStarted();
    // The task holds its own reference to the new file, so the file stays alive for as long as the
    // task needs it.
    auto* task = new LoadTask(future, m_loading, path);
    future.setThreadPool(QThreadPool::globalInstance());
    // Registering the pool and the runnable lets waitForFinished() take a task that is still
    // queued and run it on the waiting thread.
    future.setRunnable(task);
    m_future = future.future();
    // Must come before start(): once started, the pool may run and delete the task.
    task->handOver();
    QThreadPool::globalInstance()->start(task);
    return m_future;
}

void LogModel::publish()
{
    Q_ASSERT_X(m_future.isFinished(), "LogModel::publish", "the load still runs");
    // A cancelled load that never ran has nothing to show.
    if (!m_loading || !m_loading->isLoaded())
        return;
    beginResetModel();
    // Leaves m_loading null, so a second publish() returns early.
    m_file = std::move(m_loading);
    endResetModel();
}

int LogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_file->count();
}

int LogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LogFile::ColumnCount;
}

QVariant LogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_file->count())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_file->cellText(index.row(), index.column());
    case Qt::UserRole:
        if (index.column() == LogFile::Level)
            return level(index.row());
        return QVariant();
    case Qt::BackgroundRole:
        // Level 3 rows are orange and level 4 rows are red; other levels, and -1 for a non-level
        // word, get no colour.
        switch (level(index.row())) {
        case 3:
            return QColor(QStringLiteral("orange"));
        case 4:
            return QColor(QStringLiteral("red"));
        default:
            return QVariant();
        }
    default:
        return QVariant();
    }
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char* const titles[] = { "Date", "Thread", "Logger", "Level", "Text" };
    // Keeps the index into titles within 0 to 4.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= LogFile::ColumnCount)
        return QVariant();
    return QString::fromLatin1(titles[section]);
}

} // namespace vaj::ui::logview
