#pragma once

#include "fileopener.h"
#include "model/domainmodel.h"
#include "vaj/core/logging/logger.h"
#include "vaj/core/plugincontext.h"
#include "vaj/core/storagelocationfactory.h"
#include "vaj/data/blobstorage.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <memory>

namespace vaj::data {

class FileEditWatcher;

// Opens documents that live only in the blob storage, through an edit copy per document that
// is followed for changes while in use. It creates no locations. Lives and is called on the
// user-interface thread.
class BlobStorageLocationFactory : public QObject, public core::StorageLocationFactory
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::StorageLocationFactory)
    Q_PROPERTY(vaj::model::DomainModel* domainModel MEMBER m_domainModel)
    Q_PROPERTY(vaj::data::BlobStorage* blobStorage MEMBER m_blobStorage)
    Q_PROPERTY(vaj::core::logging::LoggerPtr logger MEMBER m_logger)
public:
    // Edit copies go to "edit" in the user's cache folder unless editFolder names another one.
    explicit BlobStorageLocationFactory(QObject* parent = nullptr, const QString& editFolder = QString());
    ~BlobStorageLocationFactory() override;

    static QString defaultEditFolder();
    QString editFolder() const { return m_editFolder; }
    // Replaces the desktop opener (tests).
    void setOpener(std::unique_ptr<FileOpener> opener);
    // Where the service that tells the user of a failed opening is looked up.
    void setPluginContext(const core::PluginContextPtr& context) { m_context = context; }

    core::StorageLocation* create(QWidget* parent) override;
    bool openDocument(const model::Document& document) override;
    bool canCreate(QString& reason) override;

    // The edit copy of the document and its watcher, made or already running; a null path and
    // no watcher when the copy cannot be prepared.
    QPair<QString, FileEditWatcher*> prepareEdit(qulonglong documentId);
    FileEditWatcher* editor(qulonglong documentId) const { return m_editors.value(documentId); }

public Q_SLOTS:
    // Takes up the edit copies an earlier run left behind.
    void resumeWatchingFiles();

private:
    // No program took the edit copy: the user is told, a session made for this attempt ends, the
    // copy stays.
    void endFailedEdit(qulonglong documentId, const QString& path, FileEditWatcher* watcher, bool wasRunning);

    model::DomainModel* m_domainModel = nullptr;
    BlobStorage* m_blobStorage = nullptr;
    core::logging::LoggerPtr m_logger;
    QHash<qulonglong, FileEditWatcher*> m_editors;
    QString m_editFolder;
    std::unique_ptr<FileOpener> m_opener;
    core::PluginContextPtr m_context;
};

} // namespace vaj::data
