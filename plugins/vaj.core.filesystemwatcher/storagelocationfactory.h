#pragma once

#include "desktop.h"
#include "platform/filesystem/filesystemtype.h"
#include "vaj/core/logging/logger.h"
#include "vaj/core/openfailurereporter.h"
#include "vaj/core/plugincontext.h"
#include "vaj/core/storagelocationfactory.h"
#include "vajfolderwatcher.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <mutex>

namespace vaj::model {
class DomainModel;
}

namespace vaj::fswatch {

// Makes and keeps the watched folders: one watcher per root folder stored in the database
// (activated at start), the user's Documents and Downloads folders offered as recommended, and
// folders the user picks, validated against those already known and the Dropbox folder.
// Lives on the plug-in's worker thread with all its watchers; create, canCreate, openDocument and
// validatePath are called on the user-interface thread, as is reportOpenFailed, which tells the user
// of any file no program took, also for other plug-ins. The watcher list is guarded by a lock,
// the shared name-filter list by the folder watcher's own accessors.
class StorageLocationFactory : public QObject,
                               public core::StorageLocationFactory,
                               public core::OpenFailureReporter
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocationFactory vaj::core::OpenFailureReporter)
public:
    using WatcherPtr = QSharedPointer<VajFolderWatcher>;
    using FileSystemTypeProbe = std::function<platform::FileSystemType(const QString&)>;

    explicit StorageLocationFactory(const core::PluginContextPtr& context, QObject* parent = nullptr);
    ~StorageLocationFactory() override;

    Q_INVOKABLE vaj::core::StorageLocation* create(QWidget* parent) override;
    bool openDocument(const model::Document& document) override;
    bool canCreate(QString& reason) override;
    void reportOpenFailed(const QString& path) override;

    // The message for a folder the user picked, or a null string when it may be watched.
    QString validatePath(const QString& path);
    // The user's Documents and Downloads folders, in that order, leaving out the home folder and
    // folders that do not exist.
    QStringList recommendedFolderPaths() const;
    QList<WatcherPtr> watchers() const;
    VajFolderWatcher::NameFiltersPtr nameFilters() const { return m_nameFilters; }
    QUuid clientUid() const { return m_clientUid; }

    // Replacements for tests: the desktop, the file-system probe of the network rule, and the
    // lookup of the Dropbox folder.
    void setDesktop(std::unique_ptr<Desktop> desktop);
    void setFileSystemTypeProbe(FileSystemTypeProbe probe) { m_fileSystemType = std::move(probe); }
    void setDropboxRootLookup(std::function<QString()> lookup) { m_dropboxRoot = std::move(lookup); }

public Q_SLOTS:
    // Loads the root folders and starts their watchers; runs on the worker thread.
    void init();
    void bindDomainModel(const char* clazz, QObject* service);
    // Stops and releases every watcher (monitors ended, updates and rescans cancelled and waited
    // for until deadline) and starts no more. Runs on the factory's thread; the plug-in has it
    // run there before it ends that thread.
    void shutdown(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // shutdown() with remainingMs to wait, then ends the factory's thread's loop.
    void shutdownAndEndThread(qint64 remainingMs);

private Q_SLOTS:
    void onServiceRegistered(const char* clazz, QObject* service);
    void onRootFoldersLoaded();

private:
    VajFolderWatcher* createWatcher(model::FolderPtr folder);
    void offerRecommendedFolders();
    // A watcher that a new choice of path takes up again: a disconnected one, or the recommended
    // one offered for that folder.
    VajFolderWatcher* reusableWatcher(const QString& path) const;

    QSharedPointer<internal::IdentificationStrategy> m_identity;
    core::PluginContextPtr m_context;
    core::logging::LoggerPtr m_logger;
    model::DomainModel* m_domainModel = nullptr;
    VajFolderWatcher::NameFiltersPtr m_nameFilters;
    QUuid m_clientUid;

    mutable std::mutex m_watchersLock;
    QList<WatcherPtr> m_watchers;
    bool m_shutDown = false; // under m_watchersLock

    std::unique_ptr<Desktop> m_desktop;
    FileSystemTypeProbe m_fileSystemType;
    std::function<QString()> m_dropboxRoot;
};

} // namespace vaj::fswatch
