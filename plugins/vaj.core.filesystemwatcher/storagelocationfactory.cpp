#include "storagelocationfactory.h"

#include "internal/alternatedatastreamidentificationstrategy.h"
#include "model/document.h"
#include "model/domainmodel.h"
#include "model/folder.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/services.h"
#include "vaj/kelo/documenttextextractor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <mutex>

namespace vaj::fswatch {

using core::StorageLocation;
using model::FolderPtr;

namespace {

using RootFoldersWatcher = QFutureWatcher<QList<FolderPtr>>;

const char clientUidKey[] = "clientUid";

// The form in which roots and choices are compared: symbolic links resolved, so a link to a
// known folder is that folder; a folder that is gone keeps its cleaned absolute path.
QString comparable(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
}

// Whole path components: "/a/Docs2" is not inside "/a/Docs".
bool isSameOrInside(const QString& path, const QString& root)
{
    if (path == root)
        return true;
    return path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

bool isStrictlyInside(const QString& path, const QString& root)
{
    return path != root && isSameOrInside(path, root);
}

} // namespace

StorageLocationFactory::StorageLocationFactory(const core::PluginContextPtr& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_nameFilters(VajFolderWatcher::NameFiltersPtr::create())
    , m_desktop(new SystemDesktop)
    , m_fileSystemType(&platform::fileSystemType)
    , m_dropboxRoot(&dropboxRoot)
{
    m_logger = context->logger(QStringLiteral("vaj.core.filesystemwatcher"));
    setProperty("id", QStringLiteral("WatchedFolder"));
    //% "Watched Folder"
    setProperty("name", qtTrId("WatchedFolderLocationType"));
    //% "A folder on your hard disk that will be monitored for changes."
    setProperty("description", qtTrId("WatchedFolderLocationDescription"));

    const QSharedPointer<QSettings> settings = context->localSettings();
    if (settings && settings->contains(QLatin1String(clientUidKey)))
        m_clientUid = QUuid(settings->value(QLatin1String(clientUidKey)).toString());
    // A value that is no id (a damaged file) is replaced, as on a first start.
    if (m_clientUid.isNull()) {
        m_clientUid = QUuid::createUuid();
        VAJ_LOG(m_logger, Debug) << "FSWatch: generated client uid " << m_clientUid.toString();
        if (settings) {
            settings->setValue(QLatin1String(clientUidKey), m_clientUid.toString());
            settings->sync();
        }
    }
    m_identity.reset(new internal::AlternateDataStreamIdentificationStrategy(m_clientUid));
    vaj::core::trackService<kelo::DocumentTextExtractor>(
        *context, this, &StorageLocationFactory::onServiceRegistered);
}

StorageLocationFactory::~StorageLocationFactory()
{
    shutdown();
}

void StorageLocationFactory::setDesktop(std::unique_ptr<Desktop> desktop)
{
    m_desktop = std::move(desktop);
}

void StorageLocationFactory::bindDomainModel(const char*, QObject* service)
{
    m_domainModel = service ? qobject_cast<model::DomainModel*>(service) : nullptr;
}

void StorageLocationFactory::onServiceRegistered(const char*, QObject* service)
{
    auto* extractor = service ? qobject_cast<kelo::DocumentTextExtractor*>(service) : nullptr;
    if (!extractor)
        return;
    QStringList patterns;
    for (const QString& extension : extractor->supportedExtensions())
        patterns.append(QStringLiteral("*.%1").arg(extension));
    addNameFilterPatterns(m_nameFilters, patterns);
}

void StorageLocationFactory::init()
{
    if (!m_domainModel)
        return;
    auto* watcher = new RootFoldersWatcher(this);
    connect(watcher, &RootFoldersWatcher::finished, this, &StorageLocationFactory::onRootFoldersLoaded);
    watcher->setFuture(m_domainModel->getRootFoldersAsync());
}

void StorageLocationFactory::onRootFoldersLoaded()
{
    auto* watcher = static_cast<RootFoldersWatcher*>(sender());
    const QList<FolderPtr> folders = watcher->result();
    watcher->deleteLater();
    for (const FolderPtr& folder : folders) {
        if (VajFolderWatcher* location = createWatcher(folder))
            location->activate();
    }
    offerRecommendedFolders();
}

void StorageLocationFactory::shutdown(const QDeadlineTimer& deadline)
{
    QList<WatcherPtr> watchers;
    {
        std::lock_guard<std::mutex> lock(m_watchersLock);
        m_shutDown = true;
        watchers.swap(m_watchers);
    }
    // A root-folder load still under way starts no watchers any more.
    for (RootFoldersWatcher* loading : findChildren<RootFoldersWatcher*>())
        loading->disconnect(this);
    // Every writer is told at once, so their work ends side by side rather than one after another.
    for (const WatcherPtr& watcher : watchers)
        watcher->stopWriting();
    // The last reference deletes each watcher, which stops its writer with a bounded wait. A
    // writer that outlived that wait still uses the domain model for the call it is in, so the
    // plug-ins stopped after this one wait for it here, until the deadline.
    QList<tasks::Task> writers;
    for (const WatcherPtr& watcher : watchers)
        writers.append(watcher->writerTask());
    watchers.clear();
    for (const tasks::Task& writer : writers) {
        if (deadline.isForever()) {
            writer.wait();
        } else if (!writer.wait(int(qMax<qint64>(0, deadline.remainingTime())))) {
            VAJ_LOG(m_logger, Warn) << "A folder writer did not stop in time; its work is abandoned";
        }
    }
}

void StorageLocationFactory::shutdownAndEndThread(qint64 remainingMs)
{
    shutdown(QDeadlineTimer(remainingMs));
    thread()->quit();
}

QList<StorageLocationFactory::WatcherPtr> StorageLocationFactory::watchers() const
{
    std::lock_guard<std::mutex> lock(m_watchersLock);
    return m_watchers;
}

QStringList StorageLocationFactory::recommendedFolderPaths() const
{
    const QString home = comparable(QDir::homePath());
    QStringList paths;
    for (const auto location : { QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation }) {
        const QString path = comparable(QStandardPaths::writableLocation(location));
        // Without a folder of its own the XDG setting points at the home folder, which is no
        // place to recommend as a whole; a folder that is not there cannot be watched.
        if (!path.isEmpty() && path != home && !paths.contains(path) && QFileInfo(path).isDir())
            paths.append(path);
    }
    return paths;
}

void StorageLocationFactory::offerRecommendedFolders()
{
    const QList<WatcherPtr> known = watchers();
    for (const QString& path : recommendedFolderPaths()) {
        bool offered = false;
        for (const WatcherPtr& watcher : known) {
            const QString root = comparable(watcher->path());
            // Nested roots would report every change twice; only a disconnected root is out of the way.
            if (root == path
                || (watcher->status() != StorageLocation::Disconnected
                    && (isSameOrInside(path, root) || isSameOrInside(root, path)))) {
                offered = true;
                break;
            }
        }
        if (offered)
            continue;
        FolderPtr folder = m_domainModel->getFolderByFullPath(path);
        if (!folder)
            folder.reset(new model::Folder(QFileInfo(path)));
        createWatcher(folder);
    }
}

VajFolderWatcher* StorageLocationFactory::createWatcher(FolderPtr folder)
{
    VAJ_LOG(m_logger, Trace) << "Creating watcher for folder " << folder->fullPath();
    const bool recommended = recommendedFolderPaths().contains(comparable(folder->fullPath()));
    auto* watcher
        = new VajFolderWatcher(folder, m_domainModel, m_identity, m_logger, m_nameFilters, recommended);
    // A watcher made by create on the user-interface thread joins its fellows.
    if (watcher->thread() != thread())
        watcher->moveToThread(thread());
    {
        std::unique_lock<std::mutex> lock(m_watchersLock);
        if (m_shutDown) {
            lock.unlock();
            delete watcher;
            return nullptr;
        }
        m_watchers.append(WatcherPtr(watcher));
    }
    // The registry is used on the user-interface thread only: watchers made here, on the worker,
    // are registered there once it gets to them, unless they are gone by then.
    QObject* registryThread = m_context->asQObject();
    if (registryThread->thread() == QThread::currentThread()) {
        vaj::core::registerService<StorageLocation>(*m_context, watcher);
    } else {
        const QPointer<VajFolderWatcher> registered(watcher);
        const core::PluginContextPtr context = m_context;
        QMetaObject::invokeMethod(registryThread, [context, registered] {
            if (registered)
                vaj::core::registerService<StorageLocation>(*context, registered);
        });
    }
    return watcher;
}

VajFolderWatcher* StorageLocationFactory::reusableWatcher(const QString& path) const
{
    const QString chosen = comparable(path);
    for (const WatcherPtr& watcher : watchers()) {
        const int status = watcher->status();
        if ((status == StorageLocation::Disconnected || status == StorageLocation::Available)
            && comparable(watcher->path()) == chosen)
            return watcher.data();
    }
    return nullptr;
}

QString StorageLocationFactory::validatePath(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    const QString chosen = comparable(path);
    if (platform::isNetworkFileSystem(m_fileSystemType(chosen))) {
        //% "We are sorry, \"%1\" is a network path and not supported at the moment."
        return qtTrId("NetworkPathUnsupported").arg(native);
    }
    // Every root in use or offered counts, so no two roots nest; a recommended folder chosen
    // itself is taken up again by create.
    QList<QPair<QString, QString>> roots; // comparable form, as shown
    for (const WatcherPtr& watcher : watchers()) {
        const int status = watcher->status();
        if (status == StorageLocation::Disconnected)
            continue;
        const QString root = comparable(watcher->path());
        if (status == StorageLocation::Available && root == chosen)
            continue;
        roots.append({ root, watcher->path() });
    }
    for (const auto& root : qAsConst(roots)) {
        if (isSameOrInside(chosen, root.first)) {
            //% "Hmmmm... vaj already knows about your documents in \"%1\""
            return qtTrId("FolderKnown").arg(native);
        }
    }
    for (const auto& root : qAsConst(roots)) {
        if (isStrictlyInside(root.first, chosen)) {
            //% "We are sorry, vaj already knows \"%1\" in \"%2\".\nAdding a parent folder to an already known
            // folder is currently not supported."
            return qtTrId("ParentFolderError").arg(QDir::toNativeSeparators(root.second)).arg(native);
        }
    }
    const QString dropbox = comparable(m_dropboxRoot ? m_dropboxRoot() : QString());
    if (!dropbox.isEmpty()) {
        if (isSameOrInside(chosen, dropbox)) {
            //% "It seems the folder \"%1\" is part of your Dropbox. Dropbox support is coming soon!"
            return qtTrId("FolderPartOfDropbox").arg(native);
        }
        if (isStrictlyInside(dropbox, chosen)) {
            //% "The folder \"%1\" contains your Dropbox folder. That is currently not supported. We are
            // sorry."
            return qtTrId("FolderContainsDropbox").arg(native);
        }
    }
    return QString();
}

StorageLocation* StorageLocationFactory::create(QWidget* parent)
{
    if (!m_domainModel) {
        VAJ_LOG(m_logger, Error) << "Domain model not set";
        return nullptr;
    }
    QString reason;
    if (!canCreate(reason))
        return nullptr;
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    //% "Select Documents Directory"
    const QString caption = qtTrId("SelectDocumentsDirectory");
    QString path = m_desktop->chooseFolder(parent, caption, start);
    while (!path.isEmpty()) {
        const QString error = validatePath(path);
        if (error.isNull()) {
            if (VajFolderWatcher* reused = reusableWatcher(path)) {
                // The caller activates too; a second activation of a watching folder does nothing.
                if (reused->status() == StorageLocation::Disconnected)
                    reused->activate();
                return reused;
            }
            const QString chosen = comparable(path);
            FolderPtr folder = m_domainModel->getFolderByFullPath(chosen);
            if (!folder)
                folder.reset(new model::Folder(QFileInfo(chosen)));
            return createWatcher(folder);
        }
        //% "Invalid Path"
        m_desktop->showError(QApplication::activeWindow(), qtTrId("InvalidPath"), error);
        path = m_desktop->chooseFolder(parent, caption, path);
    }
    return nullptr;
}

bool StorageLocationFactory::openDocument(const model::Document& document)
{
    const QUrl url = document.blobUrl();
    // Only files on disk: a stored URL is never handed to whatever program claims its scheme.
    if (document.folderId().isNull() || !url.isValid() || !url.isLocalFile())
        return false;
    const QString path = url.toLocalFile();
    // Without a word the user would click again and again: say why nothing opened.
    QPointer<StorageLocationFactory> self(this);
    m_desktop->openFile(path, [self, path] {
        if (self)
            self->reportOpenFailed(path);
    });
    return true;
}

void StorageLocationFactory::reportOpenFailed(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const QString text = QFileInfo::exists(path)
        //% "No program on this computer opens \"%1\". Install one for files of this kind, or open the file
        // from its folder."
        ? qtTrId("NoProgramForDocument").arg(name)
        //% "\"%1\" is no longer in its folder."
        : qtTrId("DocumentFileMissing").arg(name);
    //% "Could not open the document"
    m_desktop->showError(QApplication::activeWindow(), qtTrId("OpenDocumentFailed"), text);
}

bool StorageLocationFactory::canCreate(QString&)
{
    return true;
}

} // namespace vaj::fswatch
