#include "vajfolderwatcher.h"

#include "changesource.h"
#include "folderwriter.h"
#include "model/domainmodel.h"
#include "model/parameters.h"
#include "watcherrecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>
#include <limits>

namespace vaj::fswatch {

using model::DocumentPtr;
using model::FolderPtr;
using namespace records;

VajFolderWatcher::VajFolderWatcher(FolderPtr folder, model::DomainModel* model, IdentityStrategyPtr identity,
    core::logging::LoggerPtr logger, NameFiltersPtr nameFilters, bool recommended)
    : m_identity(std::move(identity))
    , m_nameFilters(nameFilters ? nameFilters : NameFiltersPtr::create())
    , m_model(model)
    , m_logger(std::move(logger))
    , m_recommended(recommended)
    , m_root(std::move(folder))
{
    // A root reached through a symbolic link is kept in its real form, which the directory monitor
    // and the rescans report.
    if (m_root->id() == 0) {
        const QString canonical = QFileInfo(m_root->fullPath()).canonicalFilePath();
        if (!canonical.isEmpty())
            m_root->setFullPath(canonical);
    }
    m_updateTimer = new QTimer(this);
    m_updateTimer->setSingleShot(true);
    connect(m_updateTimer, &QTimer::timeout, this, &VajFolderWatcher::submitDueUpdates);
    m_createdTimer = new QTimer(this);
    m_createdTimer->setSingleShot(true);
    m_createdTimer->setInterval(FolderWriter::createdFilesWindowMs);
    connect(m_createdTimer, &QTimer::timeout, this, &VajFolderWatcher::addCreatedFiles);
    m_rootCheckTimer = new QTimer(this);
    m_rootCheckTimer->setInterval(rootCheckIntervalMs);
    connect(m_rootCheckTimer, &QTimer::timeout, this, &VajFolderWatcher::checkRoot);
    updateStatus();
    setProperty("icon", QVariant::fromValue(folderIcon(m_root->fullPath())));
}

VajFolderWatcher::~VajFolderWatcher()
{
    stopMonitoring();
    endRootWrite();
    // An activation still adding the root folder finishes before the watcher goes.
    for (QFutureWatcherBase* pending : findChildren<QFutureWatcherBase*>())
        pending->waitForFinished();
}

QString VajFolderWatcher::name() const
{
    std::lock_guard<std::mutex> lock(m_rootLock);
    return m_root->name();
}

QString VajFolderWatcher::path() const
{
    std::lock_guard<std::mutex> lock(m_rootLock);
    return m_root->fullPath();
}

// ---- status, activation, disconnection ----

void VajFolderWatcher::updateStatus()
{
    if (m_root->id() == 0 || (m_recommended && m_root->deleted()))
        setStatus(Available);
    else if (m_root->deleted())
        setStatus(Disconnected);
    else
        setStatus(isRootPresent() ? Active : Erroneous);
}

bool VajFolderWatcher::isRootPresent()
{
    const QString root = path();
    if (!QFileInfo(root).isDir())
        return false;
    // The mark is read only for an empty folder: an old writer may still be at work on the tree.
    if (m_root->id() == 0
        || !QDir(root).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        || m_identity->readId(root) == m_root->id()) {
        m_emptyRootReported = false;
        return true;
    }
    const int recorded = documentCount();
    if (recorded == 0)
        return true;
    if (!m_emptyRootReported) {
        m_emptyRootReported = true;
        VAJ_LOG(m_logger, Warn) << QStringLiteral(
            "The folder %1 is empty and lacks its mark while %2 documents are recorded in it: taken as "
            "missing (a disk that is not mounted?)")
                                       .arg(root)
                                       .arg(recorded);
    }
    return false;
}

void VajFolderWatcher::checkRoot()
{
    if (m_root->id() == 0 || m_root->deleted()) {
        m_rootCheckTimer->stop();
        return;
    }
    if (m_changeSource) {
        if (!QFileInfo(path()).isDir())
            rootGone();
        return;
    }
    // An activation or disconnection on its way decides instead.
    if (m_queuedCalls.load() > 0 || status() != Erroneous || !isRootPresent())
        return;
    VAJ_LOG(m_logger, Info) << "The watched folder is back, watching it again: " + path();
    startMonitoring();
}

void VajFolderWatcher::rootGone()
{
    if (!m_changeSource)
        return;
    VAJ_LOG(m_logger, Warn) << "The watched folder is gone (deleted, moved, renamed or unmounted); its "
                               "documents are kept until it is back: "
            + path();
    stopMonitoring();
    setStatus(Erroneous);
    m_rootCheckTimer->start();
}

void VajFolderWatcher::setStatus(int status)
{
    if (m_status.exchange(status) != status)
        emit statusChanged();
}

void VajFolderWatcher::activate()
{
    ++m_queuedCalls;
    QMetaObject::invokeMethod(this, &VajFolderWatcher::doActivate, Qt::QueuedConnection);
}

void VajFolderWatcher::disconnect()
{
    ++m_queuedCalls;
    QMetaObject::invokeMethod(this, &VajFolderWatcher::doDisconnect, Qt::QueuedConnection);
}

void VajFolderWatcher::doActivate()
{
    const auto done = qScopeGuard([this] { --m_queuedCalls; });
    // Already watching, or about to once the root's record is written: a second directory monitor
    // would report everything twice.
    if (m_changeSource || m_rootWrite)
        return;
    updateStatus();
    if (status() == Erroneous) {
        VAJ_LOG(m_logger, Error) << "Tried activating an erroneous folder: " + path();
        // Watched again once it is back at its path.
        m_rootCheckTimer->start();
        return;
    }
    if (status() != Available || m_root->id() != 0) {
        if (!m_root->deleted()) {
            startMonitoring();
            return;
        }
        // Watched even when it could not be brought back otherwise, as before.
        writeRootThenWatch([model = m_model, id = m_root->id()] { return model->restoreFolder(id, 1); },
            "the record of the folder connected again: " + path(), true,
            [this] {
                m_root->setDeleted(false);
                m_root->setParentId(0);
            });
        return;
    }
    writeRootThenWatch([model = m_model, root = m_root] { return model->addFolder(*root, background); },
        "the record of the folder connected: " + path(), false);
}

void VajFolderWatcher::writeRootThenWatch(
    std::function<bool()> write, const QString& what, bool watchIfFailed, std::function<void()> written)
{
    using HeldWrite = FolderWriter::HeldWrite;
    const auto ended = std::make_shared<std::atomic<bool>>(false);
    auto* watcher = new QFutureWatcher<int>(this);
    m_rootWrite = watcher;
    m_rootWriteEnded = ended;
    m_writingRoot = true;
    connect(watcher, &QFutureWatcher<int>::finished, this, [=] {
        watcher->deleteLater();
        if (m_rootWrite == watcher) {
            m_rootWrite = nullptr;
            m_writingRoot = false;
        }
        // Ended by a disconnection, which decides instead.
        const auto result = HeldWrite(watcher->result());
        if (ended->load() || result == HeldWrite::Ended || (result == HeldWrite::Failed && !watchIfFailed))
            return;
        if (written)
            written();
        setStatus(Active);
        startMonitoring();
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
        [model = m_model, logger = m_logger, write = std::move(write), what, ended] {
            // Once the program stops no write counts as busy: the next start connects it.
            const HeldWrite outcome = FolderWriter::writeWhileHeld(
                write, [&ended] { return ended->load(); }, *model, logger, what,
                "and the folder watched then");
            return int(outcome == HeldWrite::Written && ended->load() ? HeldWrite::Ended : outcome);
        }));
}

void VajFolderWatcher::endRootWrite()
{
    if (m_rootWriteEnded)
        m_rootWriteEnded->store(true);
    if (m_rootWrite)
        m_rootWrite->waitForFinished();
    m_rootWrite = nullptr;
    m_writingRoot = false;
}

void VajFolderWatcher::doDisconnect()
{
    const auto done = qScopeGuard([this] { --m_queuedCalls; });
    VAJ_LOG(m_logger, Debug) << "Removing watched folder " + path();
    // A root record being written lands first, so its deletion below takes it.
    endRootWrite();
    m_rootCheckTimer->stop();
    stopMonitoring();
    if (m_root->id() != 0) {
        // Waited for, so the deletion lands before the next activation.
        m_model->deleteFolderAsync(m_root->id()).waitForFinished();
        m_root->setDeleted(true);
        m_identity->removeIds(path());
    }
    if (!m_recommended) {
        setStatus(Disconnected);
        emit disconnected();
    } else {
        setStatus(Available);
    }
}

void VajFolderWatcher::startMonitoring()
{
    // The root carries its mark too, so that an empty folder at its path can be told from it.
    if (m_root->id() != 0)
        m_identity->writeId(path(), m_root->id());
    m_emptyRootReported = false;
    FolderWriter::Setup setup;
    setup.rootPath = path();
    setup.model = m_model;
    setup.identity = m_identity;
    setup.logger = m_logger;
    setup.nameFilters = m_nameFilters;
    setup.pendingChangesLimit = m_pendingChangesLimit;
    setup.updateDelayMs = m_updateDelayMs;
    setup.host = this;
    if (m_writer) {
        // A writer that outlived its stop still ends before this one begins.
        setup.previous = m_writer->lastTask();
        if (setup.previous.isFinished())
            setup.warned = m_writer->warned();
    }
    m_writer = std::make_shared<FolderWriter>(std::move(setup));
    m_changeSource = std::make_unique<ChangeSource>(
        path(), m_pendingChangesLimit, [writer = m_writer.get(), this](Change change) {
            if (change.kind == Change::Overflow)
                systemBufferOverflow(change.path);
            else
                writer->enqueue(std::move(change));
        });
    connect(m_changeSource.get(), &ChangeSource::rootLost, this, [this] {
        // Nothing more is written for the tree (a rescan of an unmounted disk's empty mount point
        // would delete everything); the source is deleted once its delivery has returned.
        if (m_writer)
            m_writer->stop(0);
        QMetaObject::invokeMethod(this, &VajFolderWatcher::rootGone, Qt::QueuedConnection);
    });
    // The tree is read only once every directory is watched: a change made between the read of a
    // directory and its watch would be seen by neither.
    if (!m_changeSource->start()) {
        VAJ_LOG(m_logger, Warn) << "The directory monitor did not arm its watches in time: " + path();
    }
    systemBufferOverflow(path());
    setStatus(Active);
    m_rootCheckTimer->start();
}

void VajFolderWatcher::stopMonitoring()
{
    m_changeSource.reset();
    m_updateTimer->stop();
    // The next start's rescan finds the files collected.
    m_createdTimer->stop();
    if (!m_writer)
        return;
    VAJ_LOG(m_logger, Trace) << "Waiting for running task to finish";
    if (!m_writer->stop(stopWaitMs)) {
        VAJ_LOG(m_logger, Warn) << QStringLiteral(
            "The writer of %1 did not stop within %2 s; it ends on its own")
                                       .arg(path())
                                       .arg(stopWaitMs / 1000);
    }
}

tasks::Task VajFolderWatcher::writerTask() const
{
    return m_writer ? m_writer->lastTask() : tasks::Task();
}

void VajFolderWatcher::stopWriting()
{
    if (m_writer)
        m_writer->stop(0);
}

void VajFolderWatcher::setUpdateDelay(int ms)
{
    m_updateDelayMs = ms;
    if (m_writer)
        m_writer->setUpdateDelay(ms);
}

QByteArray VajFolderWatcher::hashFile(const QString& filePath)
{
    return FolderWriter::hashFile(filePath);
}

void VajFolderWatcher::systemBufferOverflow(const QString& overflowPath)
{
    if (!m_writer)
        return;
    VAJ_LOG(m_logger, Debug) << "Event buffer overflow for " + overflowPath;
    m_writer->enqueue({ Change::Overflow, overflowPath, {} });
}

void VajFolderWatcher::startCreatedFilesWindow()
{
    if (!m_createdTimer->isActive())
        m_createdTimer->start();
}

void VajFolderWatcher::addCreatedFiles()
{
    if (m_writer)
        m_writer->enqueue({ Change::AddCreatedFiles, {}, {} });
}

void VajFolderWatcher::submitDueUpdates()
{
    const qint64 next = m_writer ? m_writer->submitDueUpdates() : -1;
    if (next >= 0)
        m_updateTimer->start(int(qMin<qint64>(next, std::numeric_limits<int>::max())));
}

bool VajFolderWatcher::waitForChangesRead(int waitMs)
{
    return m_changeSource && m_changeSource->waitForChangesRead(waitMs);
}

bool VajFolderWatcher::isIdle()
{
    if (QThread::currentThread() == thread() && m_changeSource && m_changeSource->isWatching()
        && !m_changeSource->flush())
        return false;
    if (m_queuedCalls.load() > 0 || m_writingRoot.load())
        return false;
    return !m_writer || m_writer->isIdle();
}

bool VajFolderWatcher::repair(const core::RepairPrompts& prompts)
{
    if (status() == Active)
        return true;
    QString rootName;
    {
        // The root is renamed on the watcher's thread while this runs on the user-interface thread.
        std::lock_guard<std::mutex> lock(m_rootLock);
        rootName = m_root->name();
    }
    const QString chosen = prompts.chooseNewPlace ? prompts.chooseNewPlace(rootName) : QString();
    if (chosen.isEmpty())
        return false;
    const auto refuse = [&prompts] {
        if (prompts.showRefusal)
            prompts.showRefusal();
        return false;
    };
    const QString target = QFileInfo(chosen).canonicalFilePath();
    // A folder inside one the database already knows belongs to that folder's tree.
    if (m_model->getFolderByFullPath(QFileInfo(target).absolutePath()))
        return refuse();
    const quint64 id = m_identity->readId(target);
    if (id != 0 && id != m_root->id())
        return refuse();
    if (id == m_root->id()) {
        VAJ_LOG(m_logger, Debug) << "Renaming folder after move: " + path() + " -> " + target;
    } else {
        VAJ_LOG(m_logger, Warn) << "Folder was moved but no id annotated: " + path() + " -> " + target;
    }
    // The root lives on the watcher's thread; the rename is done there.
    bool ok = false;
    QMetaObject::invokeMethod(
        this,
        [&] {
            ok = m_model->renameFolder(*m_root, target, background);
            if (ok) {
                {
                    std::lock_guard<std::mutex> lock(m_rootLock);
                    m_root->setFullPath(target);
                    m_root->setName(QFileInfo(target).fileName());
                }
                emit nameChanged();
                // The folder the user chose is the root, empty or not: it is watched once checked.
                if (!m_changeSource)
                    m_identity->writeId(target, m_root->id());
            }
        },
        thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    return ok;
}

QList<DocumentPtr> VajFolderWatcher::documents()
{
    return m_model->getDocumentsInFolder(m_root->id(), true);
}

int VajFolderWatcher::documentCount()
{
    return m_model->countDocumentsInFolder(m_root->id(), true);
}

// ---- free functions ----

namespace {
std::mutex nameFiltersLock;
}

QStringList nameFilterPatterns(const VajFolderWatcher::NameFiltersPtr& filters)
{
    std::lock_guard<std::mutex> lock(nameFiltersLock);
    return filters ? *filters : QStringList();
}

void addNameFilterPatterns(const VajFolderWatcher::NameFiltersPtr& filters, const QStringList& patterns)
{
    std::lock_guard<std::mutex> lock(nameFiltersLock);
    for (const QString& pattern : patterns) {
        if (!filters->contains(pattern))
            filters->append(pattern);
    }
}

QImage folderIcon(const QString& folderPath)
{
    if (folderPath.isEmpty())
        return {};
    // Icons may only be drawn on the user-interface thread; elsewhere the list shows none.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        || QThread::currentThread() != QCoreApplication::instance()->thread())
        return {};
    return QIcon::fromTheme(QStringLiteral("folder")).pixmap(128, 128).toImage();
}

QString dropboxRootFrom(const QString& settingsFolder)
{
    QFile info(settingsFolder + QStringLiteral("/info.json"));
    if (info.open(QIODevice::ReadOnly)) {
        const QJsonObject object = QJsonDocument::fromJson(info.readAll()).object();
        for (const char* kind : { "personal", "business" }) {
            const QString found = object.value(QLatin1String(kind)).toObject().value("path").toString();
            if (!found.isEmpty())
                return found;
        }
    }
    QFile host(settingsFolder + QStringLiteral("/host.db"));
    if (!host.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = host.readAll().split('\n');
    if (lines.size() < 2 || lines.at(1).trimmed().isEmpty())
        return QString();
    const QString found = QString::fromUtf8(QByteArray::fromBase64(lines.at(1).trimmed()));
    return found.isEmpty() ? QString() : found;
}

QString dropboxRoot()
{
    static const QString root = dropboxRootFrom(QDir::homePath() + QStringLiteral("/.dropbox"));
    return root;
}

} // namespace vaj::fswatch
