#pragma once

#include "internal/identificationstrategy.h"
#include "model/document.h"
#include "model/folder.h"
#include "platform/tasks/tasks.h"
#include "vaj/core/documentprovider.h"
#include "vaj/core/logging/logger.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/storagelocation.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;

namespace vaj::model {
class DomainModel;
}

class QFutureWatcherBase;

namespace vaj::fswatch {

class ChangeSource;
class FolderWriter;

// One watched root folder: follows its tree on disk with a directory monitor and keeps the
// database in step through the domain model. Lives on one thread (the plug-in's worker thread),
// where the monitor's changes arrive and are only queued: one writer on the task scheduler takes
// them in order and writes identity marks, documents and folders while monitoring, for live
// changes, rescans and document updates alike (a rescan's new documents on the writer's own pool
// threads, during the writer's turn).
class VajFolderWatcher : public QObject, public core::StorageLocation, public core::DocumentProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocation vaj::core::DocumentProvider)
    // Read by the user-interface thread while a repair renames the root here: the getters lock.
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString description READ path NOTIFY nameChanged)

public:
    using IdentityStrategyPtr = QSharedPointer<internal::IdentificationStrategy>;
    using NameFiltersPtr = QSharedPointer<QStringList>;

    VajFolderWatcher(model::FolderPtr folder, model::DomainModel* model, IdentityStrategyPtr identity,
        core::logging::LoggerPtr logger, NameFiltersPtr nameFilters, bool recommended);
    ~VajFolderWatcher() override;

    // StorageLocation
    QObject* asQObject() override { return this; }
    int status() override { return m_status.load(); }
    bool repair(const core::RepairPrompts& prompts) override;
    void disconnect() override;
    QAction* configureAction() override { return nullptr; }

    // DocumentProvider
    QList<model::DocumentPtr> documents() override;
    int documentCount() override;

    // The root folder's name and full path (the location's "name" and "description").
    QString name() const;
    QString path() const;

    // How long modifications of one file are collected before its document is updated.
    static constexpr int defaultUpdateDelayMs = 2000;
    void setUpdateDelay(int ms);
    // How many changes may wait for this thread before they are dropped for a rescan; 0 leaves
    // the directory monitor's own bound. Applies from the next activation.
    void setPendingChangesLimit(int changes) { m_pendingChangesLimit = changes; }
    // Whether every change reported so far is handled and no rescan or update is left. Called on
    // the watcher's thread it first takes in what the directory monitor has read, so tests drain
    // the changes with it instead of waiting a fixed time.
    bool isIdle();
    // Blocks until the directory monitor has read every change made so far (they then wait for
    // this thread), at most waitMs; false when it has not or nothing is watched.
    bool waitForChangesRead(int waitMs = 30000);

    // SHA-512 of the file's bytes in lower-case hexadecimal; empty when the file cannot be read.
    static QByteArray hashFile(const QString& path);
    // How long a stop waits for the writer before it gives up.
    static constexpr int stopWaitMs = 5000;
    // The writer's last task (a completed one without a writer), for a shutdown that must outlast it.
    tasks::Task writerTask() const;
    // Cancels the writer's work without waiting for it; a stop later waits for what is left.
    void stopWriting();

    // How often the root's path is looked at: while watched, whether it is still there (a parent
    // renamed sends nothing); while erroneous, whether it is back (moved back, disk mounted).
    static constexpr int rootCheckIntervalMs = 2000;

Q_SIGNALS:
    void statusChanged();
    // The root now has another name or path (a repair followed it to its new place).
    void nameChanged();
    void disconnected();

public Q_SLOTS:
    void activate() override;
    // Changes below path may have been lost: it is rescanned.
    void systemBufferOverflow(const QString& path);

private Q_SLOTS:
    void doActivate();
    void doDisconnect();
    void submitDueUpdates();
    void startCreatedFilesWindow();
    void addCreatedFiles();
    void checkRoot();
    // The root folder left its path while watched: watching stops and every record is kept.
    void rootGone();

private:
    void updateStatus();
    void setStatus(int status);
    // Whether the watched folder is at its path. An empty folder there without the root's mark,
    // while documents are recorded in it, is taken as not there (the mount point of a disk that is
    // not mounted): a rescan of it would delete them all.
    bool isRootPresent();
    void startMonitoring();
    void stopMonitoring();
    // Writes the root's own record on the pool (write: added, or brought back) and then watches
    // the folder. A write that met a database another program held is kept and made again until
    // it is free, so the folder is neither left unconnected nor watched with its record deleted.
    // After another failure the folder is watched only when watchIfFailed; written runs before.
    void writeRootThenWatch(std::function<bool()> write, const QString& what, bool watchIfFailed,
        std::function<void()> written = {});
    // Ends the retries of the root's write under way, waits for it, and leaves watching to the
    // caller.
    void endRootWrite();

    IdentityStrategyPtr m_identity;
    NameFiltersPtr m_nameFilters;
    model::DomainModel* m_model;
    core::logging::LoggerPtr m_logger;
    std::atomic<int> m_status { Available };
    std::atomic<int> m_queuedCalls { 0 }; // activations and disconnections not yet run
    const bool m_recommended;

    model::FolderPtr m_root;
    mutable std::mutex m_rootLock; // the root's path and name, read from the user-interface thread

    QTimer* m_updateTimer = nullptr;
    int m_updateDelayMs = defaultUpdateDelayMs;
    int m_pendingChangesLimit = 0;

    QTimer* m_createdTimer = nullptr;
    QTimer* m_rootCheckTimer = nullptr;
    bool m_emptyRootReported = false;

    // The write of the root's record under way, and what ends its retries (the watcher's thread);
    // whether one is under way, for isIdle on any thread.
    QFutureWatcherBase* m_rootWrite = nullptr;
    std::shared_ptr<std::atomic<bool>> m_rootWriteEnded;
    std::atomic<bool> m_writingRoot { false };

    // The directory monitor's changes for the tree, while monitoring.
    std::unique_ptr<ChangeSource> m_changeSource;
    // The writer of the changes while monitoring; kept after a stop until a start makes the next.
    std::shared_ptr<FolderWriter> m_writer;
};

// The name-filter list that a factory shares with its watchers is read by rescans on pool threads
// while the factory adds patterns; both sides go through these.
QStringList nameFilterPatterns(const VajFolderWatcher::NameFiltersPtr& filters);
// Appends the patterns that are not in the list yet.
void addNameFilterPatterns(const VajFolderWatcher::NameFiltersPtr& filters, const QStringList& patterns);

// The image of a folder for lists of locations; null for an empty path.
QImage folderIcon(const QString& path);
// The user's Dropbox folder, or a null string when it cannot be found. Computed once.
QString dropboxRoot();
// The Dropbox folder that the client's settings folder (normally "~/.dropbox") names; null when
// they name none.
QString dropboxRootFrom(const QString& settingsFolder);

} // namespace vaj::fswatch
