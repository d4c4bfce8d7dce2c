#pragma once

#include "model/document.h"
#include "model/domainmodel.h"
#include "vaj/core/logging/logger.h"
#include "vaj/data/blobstorage.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

namespace vaj::util {
class FileUsageWatcher;
}

namespace vaj::data {

// One document of the blob storage opened for editing: a copy of its blob in a private folder,
// followed for changes. Every saved version is stored as a new blob and the document is pointed
// at it through the domain model; the copy is removed once no program has held or changed it
// for idleTimeout, and never while it holds content that is not stored. Lives and runs in the
// thread that made it (the user-interface thread); only the domain-model update runs on the
// pool, on a copy of the document.
class FileEditWatcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(vaj::model::DomainModel* domainModel MEMBER m_domainModel)
    Q_PROPERTY(vaj::data::BlobStorage* blobStorage MEMBER m_blobStorage)
    Q_PROPERTY(vaj::core::logging::LoggerPtr logger MEMBER m_logger)
    // Milliseconds between the checks for a copy that can go; 120000 at first.
    Q_PROPERTY(int checkInterval READ checkInterval WRITE setCheckInterval)
    // Milliseconds a copy must be unused and unchanged before a check removes it; 600000 at first.
    Q_PROPERTY(int idleTimeout MEMBER m_idleTimeout)
    // Milliseconds without a further change notice before a change is taken up; 1000 at first,
    // so a program's save in several steps is stored once, complete.
    Q_PROPERTY(int settleDelay READ settleDelay WRITE setSettleDelay)
    // Milliseconds the copy may be missing (an editor replacing it) before editing counts as
    // ended; 10000 at first.
    Q_PROPERTY(int missingTimeout READ missingTimeout WRITE setMissingTimeout)
public:
    FileEditWatcher(const QString& editFolder, qulonglong documentId, QObject* parent = nullptr);
    ~FileEditWatcher() override;

    // Loads the document and makes or reuses its copy, then starts watching. The three
    // collaborator properties must be set first. False when that fails.
    bool prepare();
    QString editPath() const { return m_editPath; }
    qulonglong documentId() const { return m_documentId; }
    util::FileUsageWatcher* usageWatcher() const { return m_usage; }

    int checkInterval() const { return m_checkTimer.interval(); }
    void setCheckInterval(int milliseconds) { m_checkTimer.setInterval(milliseconds); }
    int settleDelay() const { return m_settleTimer.interval(); }
    void setSettleDelay(int milliseconds) { m_settleTimer.setInterval(milliseconds); }
    int missingTimeout() const { return m_missingTimer.interval(); }
    void setMissingTimeout(int milliseconds) { m_missingTimer.setInterval(milliseconds); }

    // The copy's file name for a document's name and extension: one file-name component, without
    // separators or control characters, never "." or "..", at most 255 bytes.
    static QString safeFileName(const QString& fileName, const QString& extension);

Q_SIGNALS:
    // A new version was stored and the document now points at it.
    void documentUpdated();
    // Editing has ended; the owner drops and deletes the watcher.
    void done();

private Q_SLOTS:
    void onFileChanged();
    void checkUsageAndDelete();

private:
    bool makeCopy();
    void watchCopy();
    void storeChange(const QString& hash);
    void checkUpdate();
    void onUpdateFinished(bool ok, const QVariantMap& changes);
    void onUsageChanged(int count);
    void onCopyMissing();
    void finish(bool removeCopy);

    model::DomainModel* m_domainModel = nullptr;
    BlobStorage* m_blobStorage = nullptr;
    core::logging::LoggerPtr m_logger;
    const qulonglong m_documentId;
    model::DocumentPtr m_document;
    QString m_editPath;
    const QString m_editFolder;
    // Last preparation, applied change or sighting of a program holding the copy.
    QDateTime m_stamp;
    util::FileUsageWatcher* m_usage = nullptr;
    QFileSystemWatcher m_watcher;
    // The file the watch is on.
    quint64 m_watchedDevice = 0;
    quint64 m_watchedInode = 0;
    QTimer m_checkTimer;
    QTimer m_settleTimer;
    QTimer m_missingTimer;
    // The domain-model update in flight and what it writes.
    QFuture<bool> m_update;
    QVariantMap m_updateChanges;
    QTimer m_updateTimer;
    int m_idleTimeout = 600000;
    // A change seen but not yet stored (held back while in use, or arriving during an update).
    bool m_pending = false;
    bool m_updating = false;
    bool m_finished = false;
};

} // namespace vaj::data
