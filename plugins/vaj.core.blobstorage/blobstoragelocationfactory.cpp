/*
 * Opens documents that live only in the blob storage by giving each an edit copy and handing the
 * copy's path to a FileOpener. Each copy is watched by a FileEditWatcher, kept in m_editors under
 * the document id. The domainModel, blobStorage and logger properties must be set first, because
 * every new watcher copies them and cannot prepare without them. A second opening of the same
 * document reuses the running watcher. When the opener fails, at once or later through its
 * callback, endFailedEdit drops only a watcher made for that attempt and reports the failure.
 */
#include "blobstoragelocationfactory.h"

#include "fileeditwatcher.h"
#include "model/document.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/core/openfailurereporter.h"
#include "vaj/core/services.h"

#include <QDirIterator>
#include <QPointer>
#include <QStandardPaths>

namespace vaj::data {

BlobStorageLocationFactory::BlobStorageLocationFactory(QObject* parent, const QString& editFolder)
    : QObject(parent)
    , m_editFolder(editFolder.isEmpty() ? defaultEditFolder() : editFolder)
    , m_opener(new DesktopFileOpener)
{
    qRegisterMetaType<model::DomainModel*>("vaj::model::DomainModel*");
    qRegisterMetaType<BlobStorage*>("vaj::data::BlobStorage*");
    qRegisterMetaType<core::logging::LoggerPtr>("vaj::core::logging::LoggerPtr");
    setProperty("name", QStringLiteral("blobstorage"));
    setProperty("description", QStringLiteral("Internal service for downloaded files"));
}

BlobStorageLocationFactory::~BlobStorageLocationFactory() = default;

QString BlobStorageLocationFactory::defaultEditFolder()
{
    // Private to the user and kept across log-outs, unlike the shared temporary folder and
    // the runtime folder.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/edit");
}

void BlobStorageLocationFactory::setOpener(std::unique_ptr<FileOpener> opener)
{
    // A null opener is ignored, so m_opener, set in the constructor, is never null.
    if (opener)
        m_opener = std::move(opener);
}

core::StorageLocation* BlobStorageLocationFactory::create(QWidget*)
{
    return nullptr;
}

bool BlobStorageLocationFactory::canCreate(QString&)
{
    return false;
}

bool BlobStorageLocationFactory::openDocument(const model::Document& document)
{
    // Documents of a watched folder are opened where they lie, by that folder's factory.
    if (!document.folderId().isNull() || document.id() == 0)
        return false;
    // Taken before prepareEdit, which registers a new watcher, because the failure path must know
    // whether the session existed before this attempt.
    const bool running = m_editors.contains(document.id());
    const QPair<QString, FileEditWatcher*> edit = prepareEdit(document.id());
    if (edit.first.isNull())
        return false;
    const qulonglong id = document.id();
    const QString path = edit.first;
    // These are guarded pointers, since the callback may run after the watcher or this factory is
    // gone.
    QPointer<FileEditWatcher> watcher(edit.second);
    QPointer<BlobStorageLocationFactory> self(this);
    const auto failed = [self, id, path, watcher, running] {
        if (self)
            self->endFailedEdit(id, path, watcher, running);
    };
    if (m_opener->open(path, failed))
        return true;
    failed();
    return false;
}

void BlobStorageLocationFactory::endFailedEdit(
    qulonglong documentId, const QString& path, FileEditWatcher* watcher, bool wasRunning)
{
    VAJ_LOG(m_logger, Error) << "Could not open " << path;
    // An editing session that was already running stays; the copy stays on disk either way.
    if (!wasRunning && watcher && m_editors.value(documentId) == watcher) {
        m_editors.remove(documentId);
        delete watcher;
    }
    // Last, as the message may wait for the user. Looked up now: the plug-in that shows it may
    // have come after this factory.
    if (m_context) {
        if (auto* reporter = core::service<core::OpenFailureReporter>(*m_context))
            reporter->reportOpenFailed(path);
    }
}

QPair<QString, FileEditWatcher*> BlobStorageLocationFactory::prepareEdit(qulonglong documentId)
{
    if (FileEditWatcher* running = m_editors.value(documentId))
        return { running->editPath(), running };
    auto* watcher = new FileEditWatcher(m_editFolder, documentId, this);
    for (const char* name : { "domainModel", "blobStorage", "logger" })
        watcher->setProperty(name, property(name));
    // done is emitted from inside the watcher, so the watcher is deleted later, and its entry goes
    // only while it still holds the id.
    connect(watcher, &FileEditWatcher::done, this, [this, documentId, watcher] {
        if (m_editors.value(documentId) == watcher)
            m_editors.remove(documentId);
        watcher->deleteLater();
    });
    if (watcher->prepare()) {
        m_editors.insert(documentId, watcher);
        return { watcher->editPath(), watcher };
    }
    VAJ_LOG(m_logger, Error) << "Could not prepare document " << quint64(documentId) << " for editing";
    delete watcher;
    return { QString(), nullptr };
}

void BlobStorageLocationFactory::resumeWatchingFiles()
{
    if (!m_blobStorage || !m_domainModel)
        return;
    QDirIterator folders(m_editFolder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        folders.next();
        bool ok = false;
        // Edit folders are named by the document id: "42" resumes document 42, while "0" or any
        // non-numeric name is skipped.
        const qulonglong id = folders.fileName().toULongLong(&ok);
        if (ok && id != 0)
            prepareEdit(id);
    }
}

} // namespace vaj::data
