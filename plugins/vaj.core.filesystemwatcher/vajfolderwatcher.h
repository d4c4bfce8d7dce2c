#pragma once

#include "change.h"
#include "internal/identificationstrategy.h"
#include "model/document.h"
#include "model/folder.h"
#include "model/storedfile.h"
#include "platform/tasks/tasks.h"
#include "vaj/core/documentprovider.h"
#include "vaj/core/logging/logger.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/storagelocation.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <mutex>

class QTimer;

namespace vaj::model {
class DomainModel;
}

namespace vaj::fswatch {

class ChangeSource;
class Reconciler;
struct FolderListing;

// One watched root folder: follows its tree on disk with a directory monitor and keeps the
// database in step through the domain model. Lives on one thread (the plug-in's worker thread),
// where the monitor's changes arrive and are only queued: one writer on the task scheduler takes
// them in order and is the only one that reads and writes identity marks, documents and folders
// while monitoring, for live changes, rescans and document updates alike.
class VajFolderWatcher : public QObject, public core::StorageLocation, public core::DocumentProvider
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocation vaj::core::DocumentProvider)
    // Rescans write through the writer's records, on the writer's turn.
    friend class Reconciler;

public:
    using IdentityStrategyPtr = QSharedPointer<internal::IdentificationStrategy>;
    using NameFiltersPtr = QSharedPointer<QStringList>;

    VajFolderWatcher(model::FolderPtr folder, model::DomainModel* model, IdentityStrategyPtr identity,
        core::logging::LoggerPtr logger, NameFiltersPtr nameFilters, bool recommended);
    ~VajFolderWatcher() override;

    // StorageLocation
    QObject* asQObject() override { return this; }
    int status() override { return m_status.load(); }
    bool repair(QWidget* parent) override;
    void disconnect() override;
    QAction* configureAction() override { return nullptr; }

    // DocumentProvider
    QList<model::DocumentPtr> documents() override;
    int documentCount() override;

    QString path() const;

    // How long modifications of one file are collected before its document is updated.
    static constexpr int defaultUpdateDelayMs = 2000;
    void setUpdateDelay(int ms) { m_updateDelayMs = ms; }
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

Q_SIGNALS:
    void statusChanged();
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

private:
    // New documents of the writer, added with one write per batch and then marked. A rescan's
    // batches are written beside its walk, a few at most ahead of it, so few documents are held;
    // a live burst's are written one after the other before the next change is taken.
    class NewDocuments
    {
    public:
        NewDocuments(VajFolderWatcher& watcher, bool besideTheWalk);
        ~NewDocuments();
        NewDocuments(const NewDocuments&) = delete;
        NewDocuments& operator=(const NewDocuments&) = delete;

        void add(model::DocumentPtr document);
        // Writes what is left and waits until every batch is added and marked.
        void finish();

    private:
        int nextBatchSize() const;
        void handOver(bool final);

        VajFolderWatcher& m_watcher;
        const bool m_besideTheWalk;
        QList<model::DocumentPtr> m_documents;
        QList<tasks::Task> m_writing;
        int m_batches = 0;
    };
    friend class NewDocuments;

    struct PendingUpdate
    {
        quint64 serial = 0;
        tasks::CancellationTokenSource source;
        bool submitted = false; // handed to the writer
        qint64 due = 0; // ms since the epoch, for updates still waiting
        model::FolderPtr folder;
        model::DocumentPtr document;
        QFileInfo file;
    };

    void updateStatus();
    void setStatus(int status);
    // Queues a change for the writer; dropped while stopping. A queue grown past its bound is
    // dropped for one rescan of the tree, which finds on disk what the changes said.
    void enqueue(Change change);
    void writeChanges(const tasks::CancellationToken& token);
    void apply(const Change& change, const tasks::CancellationToken& token);
    void applyCreated(const QString& newFile);
    void applyModified(const Change& change);
    void applyMoved(const QString& oldPath, const QString& newPath);
    void applyDeleted(const QString& deletedPath);
    // A rescan's deletion, as the disk and the records are now: an item back on disk, or renamed
    // or moved since the folder was listed, stays.
    void applyScannedDeletion(const Change& change);
    void applyUpdate(quint64 documentId, quint64 serial);
    // Applies a rescan's changes of one folder, in order; its new files' documents go to added.
    void writeScanned(const QVector<Change>& changes, NewDocuments& added);
    // Takes in created files, live or found by a rescan: each is decided by the mark it holds now
    // (moved here, a copy, or new) and the new ones are added in batches.
    void applyCreatedFiles(const QVector<Change>& created, NewDocuments& added);
    // Takes in created folders found by a rescan: records for the new ones, added together.
    void applyCreatedFolders(const QVector<Change>& created);
    void writeCreatedFiles();
    void startMonitoring();
    void stopMonitoring();

    void handleNewFile(const QFileInfo& file);
    // Decides what a file carrying the mark id is, from what the disk holds now: true when it was
    // taken as that document (moved here, put back); false when it is to be a new document (the
    // mark names no document, or one whose file is still elsewhere: a copy), its mark removed.
    bool takeMarkedFile(const QFileInfo& file, quint64 id, const model::FolderPtr& folder);
    // Gives the file at filePath the mark of its document when it carries another (a copy whose
    // mark was set after it became a document) or none.
    void checkMark(const QString& filePath, const model::DocumentPtr& document);
    // Whether an item can be taken; when not, logged once per path: a name that is not valid
    // UTF-8 (no path this program can store names it), or an item it may not read.
    bool isStorableName(const QString& path);
    bool isReadableItem(const QString& path, bool folder);
    void warnOnce(const QString& path, const QString& text);
    void reportLeftOut(const QString& folderPath, const FolderListing& listing);
    // A change of a path already gone whose directory is gone too: the directory was renamed
    // away (or deleted) before its changes arrived.
    void noteVanished(const QString& path);
    void noteVanishedFolder(const QString& folder);
    // Whether changes below oldPath were lost that way; forgets them.
    bool takeVanished(const QString& oldPath);
    // Created files waiting below a renamed folder follow it.
    void rebaseCreatedFiles(const QString& oldPath, const QString& newPath);
    void handleNewFolder(const QFileInfo& folder);
    // The record of a folder found on disk, decided by its mark: the folder moved here, or a new
    // record (no mark, or a copy of a folder still elsewhere).
    model::FolderPtr takeFolder(const QString& folderPath);
    void handleMovedFile(const QString& oldPath, const QString& newPath);
    void handleMovedFolder(const QString& oldPath, const QString& newPath);
    model::DocumentPtr createDocument(quint64 folderId, const QFileInfo& file);
    // The same document made from the facts a rescan's listing read.
    model::DocumentPtr createDocument(quint64 folderId, const Change& created);
    void scheduleUpdate(
        model::FolderPtr folder, model::DocumentPtr document, const QFileInfo& file, bool immediate);
    void submitUpdate(PendingUpdate& entry);
    void updateFromFile(const tasks::CancellationToken& token, const model::FolderPtr& folder,
        const model::DocumentPtr& document, const QString& path);
    // Whether a rescan is queued behind the change being written.
    bool isRescanQueued();
    // Brings the records below path in line with the disk.
    void scanFolder(const QString& path, const tasks::CancellationToken& token);
    // Adds documents with one write and marks their files.
    void addAndMark(QList<model::DocumentPtr>& documents);
    // A folder record for a directory that has none with its id: an old row at its path is revived.
    model::FolderPtr addFolderRecord(const QString& path);
    // Gives a row at path that is not keepId a path of its own, so another folder can take path.
    void clearFolderPath(const QString& path, quint64 keepId);
    bool renameFolderTo(model::Folder& folder, const QString& newPath);
    void deleteFolderNow(quint64 folderId);
    // Whether a path lies below the root in a folder or file whose name begins with ".".
    bool isIgnored(const QString& path) const;

    IdentityStrategyPtr m_identity;
    NameFiltersPtr m_nameFilters;
    model::DomainModel* m_model;
    core::logging::LoggerPtr m_logger;
    std::atomic<int> m_status { Available };
    std::atomic<bool> m_stopping { false };
    std::atomic<int> m_queuedCalls { 0 }; // activations and disconnections not yet run
    const bool m_recommended;

    // Paths already warned about, and directories gone before their changes arrived (writer only).
    QSet<QString> m_warned;
    QSet<QString> m_vanishedDirs;

    model::FolderPtr m_root;
    mutable std::mutex m_rootLock; // the root's path, read from the user-interface thread

    std::mutex m_pendingLock;
    QMap<quint64, PendingUpdate> m_pending;
    quint64 m_nextSerial = 0;
    QTimer* m_updateTimer = nullptr;
    int m_updateDelayMs = defaultUpdateDelayMs;
    int m_pendingChangesLimit = 0;

    // Files created by live events, collected for a short while and added together: path to the id
    // of its folder. Filled and emptied by the writer; the lock is for isIdle.
    std::mutex m_createdLock;
    QHash<QString, quint64> m_createdFiles;
    QTimer* m_createdTimer = nullptr;

    // The directory monitor's changes for the tree, while monitoring.
    std::unique_ptr<ChangeSource> m_changeSource;
    // The queue of changes and its writer: the chain's last task, which writes until the queue is
    // empty, and the token that stopping cancels.
    std::mutex m_queueLock; // guards the queue, the writer's state and the chain below
    QVector<Change> m_changes;
    bool m_writerQueued = false;
    int m_rescansQueued = 0;
    bool m_rootRescanQueued = false; // one of them is of the whole tree
    tasks::Task m_chain;
    tasks::CancellationTokenSource m_chainSource;

    // Adds and marks the rescans' new documents while the walk goes on. Last, so it is gone, with
    // its tasks ended, before the members they use.
    QThreadPool m_addPool;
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
