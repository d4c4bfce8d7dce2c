#pragma once

#include "emitdomainmodelsignal.h"
#include "model/dbconnectionprovider.h"
#include "model/document.h"
#include "model/domainmodel.h"
#include "model/domainmodelsignals.h"
#include "model/modeltypes.h"
#include "model/parameters.h"
#include "vaj/core/logging/logger.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

// The name an operation of the model gives its connection request and its log lines.
#define VAJ_OPERATION(name) "vaj::model::DomainModelImpl::" #name

class QSettings;
class QTimer;

namespace vaj::core {
class StorageLocationFactory;
}
namespace vaj::helper {
class StatementCache;
struct BoundValue;
} // namespace vaj::helper
namespace vaj::kelo {
class DocumentTextExtractor;
}

namespace vaj::model {

class DataAccess;
class HistoryEventEmitter;

// The domain-model service. Lives on the user-interface thread; its operations run in the
// caller's thread under the connection provider's lock and send their signals from this
// object's thread after the commit.
class DomainModelImpl : public DomainModelSignals, public DomainModel
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::DomainModel)
public:
    // What an operation body works on during one attempt.
    struct OperationContext
    {
        DataAccess* dataAccess = nullptr;
        EmitDomainModelSignalPtrs modelSignals;
        const char* operation = nullptr;
        Parameters parameters;
        // The attempt's connection, for the savepoint of a nested write.
        QSqlDatabase* db = nullptr;
        // Set when the savepoint of a nested write met a busy or locked database.
        bool busy = false;

        // Writes the event's row (unless noHistory) and queues its signal; false when the row
        // cannot be written, which must fail the operation.
        bool recordHistoryEvent(const QSharedPointer<HistoryEventEmitter>& event);
        // The same for many events, with their rows written together.
        // rows, when given, are the events' values read ahead of the write.
        bool recordHistoryEvents(const QList<QSharedPointer<HistoryEventEmitter>>& events,
            const QVector<helper::BoundValue>* rows = nullptr);
    };
    using WriteBody = std::function<bool(OperationContext&)>;
    using ReadBody = std::function<bool(DataAccess&)>;

    explicit DomainModelImpl(core::logging::LoggerPtr logger);
    ~DomainModelImpl() override;

    void setDbConnectionProvider(DbConnectionProvider* provider);
    void readSettings(QSettings* settings);
    // Blocks until the asynchronous operations this model started have finished, or the deadline
    // has passed; whether they have.
    bool waitForAsyncTasks(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Waits for the asynchronous operations, then drops the statements kept for the connection;
    // past the deadline it leaves both to the abandoned stop.
    void shutdown(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // The program stops: a write that finds the database busy gives up instead of trying again,
    // and new documents are no longer added (each commits nothing; what it would have written is
    // found again at the next start).
    void requestStop() { m_stopRequested = true; }
    // How many times a write that finds the database busy is tried, a tenth of a second apart,
    // before it fails; tests shorten it.
    static constexpr int defaultBusyAttempts = 100;
    void setBusyAttempts(int attempts) { m_busyAttempts = qMax(1, attempts); }

    virtual bool insertCompany(OperationContext& ctx, Company& company);
    virtual QSharedPointer<Company> adoptProvisionedCompany(
        OperationContext& ctx, const QString& aggregateId, const QString& name);
    // One transaction per attempt, retried while the database is busy; a call from inside another
    // write on the same thread joins that write's transaction. A call made while the caller holds
    // the connection with a transaction of its own open fails: its signals could not wait for
    // that transaction's end (such callers use runInOneWrite).
    virtual bool executeWrite(const WriteBody& body, const char* operation, const Parameters& parameters);
    virtual bool executeRead(const ReadBody& body, const char* operation);

    bool deleteFolderAndDocumentsRecursively(qulonglong folderId, const QDateTime& deletedAt);
    bool updateDocumentRecord(OperationContext& ctx, qulonglong documentId, QMap<QString, QVariant> changes);
    bool isDocumentInFolder(const Document& document, const Folder& folder);

    // DomainModel
    QList<QSharedPointer<Document>> getDocuments() override;
    bool addDocument(Document& document, const Parameters& parameters) override;
    bool addDocuments(QList<QSharedPointer<Document>>& documents, const Parameters& parameters) override;
    bool wasLastWriteBusy() const override;
    bool isFileTypeSupported(const QFileInfo& file) override;
    bool openDocument(const Document& document) override;
    bool addFolder(Folder& folder, const Parameters& parameters) override;
    bool addFolders(const QList<QSharedPointer<Folder>>& folders, const Parameters& parameters) override;
    QFuture<bool> addFolderAsync(const QSharedPointer<Folder>& folder, const Parameters& parameters) override;
    bool addCompany(
        Company& company, const Parameters& parameters, bool insertWithoutDuplicateCheck) override;
    bool addLocation(
        Location& location, const Parameters& parameters, bool insertWithoutDuplicateCheck) override;
    bool addPerson(Person& person, const Parameters& parameters, bool insertWithoutDuplicateCheck) override;
    bool addLabel(Label& label, const Parameters& parameters, bool insertWithoutDuplicateCheck) override;
    bool addProject(
        Project& project, const Parameters& parameters, bool insertWithoutDuplicateCheck) override;
    QList<QSharedPointer<Folder>> getRootFolders() override;
    QFuture<QList<QSharedPointer<Folder>>> getRootFoldersAsync() override;
    QList<QSharedPointer<Folder>> getSubFolders(const Folder& parent) override;
    bool moveDocumentToFolder(
        const Document& document, const Folder& folder, const Parameters& parameters) override;
    QList<QSharedPointer<Document>> getDocumentsInFolder(qulonglong folderId, bool recursive) override;
    QList<StoredFile> getStoredFilesInFolder(qulonglong folderId, bool recursive) override;
    int countDocumentsInFolder(qulonglong folderId, bool recursive) override;
    QSharedPointer<Folder> getFolderByFullPath(const QString& fullPath) override;
    bool getFolderPathsBelow(const QString& fullPath, QStringList& paths) override;
    QSharedPointer<Folder> getFolderById(qulonglong id) override;
    QFuture<QSharedPointer<Folder>> getFolderByIdAsync(qulonglong id) override;
    QSharedPointer<Document> getDocumentByFullPath(const QString& path) override;
    QList<QSharedPointer<Document>> getDocumentsByHash(const QString& hash) override;
    QList<QSharedPointer<Document>> getDocumentsByContentHash(const QString& hash) override;
    QSharedPointer<Document> getDocumentById(qulonglong id) override;
    DocumentOnRecord getDocumentOnRecordById(qulonglong id) override;
    QSharedPointer<Person> getPersonById(qulonglong id) override;
    QList<QSharedPointer<Person>> getPersonsForDocument(const Document& document) override;
    bool bindPersonToDocument(
        const Document& document, Person& person, const Parameters& parameters) override;
    QFuture<bool> bindPersonToDocumentAsync(QSharedPointer<Document> document, QSharedPointer<Person> person,
        const Parameters& parameters) override;
    QSharedPointer<Company> getCompanyById(qulonglong id) override;
    QSharedPointer<Company> getCompanyByName(const QString& name) override;
    QList<QSharedPointer<Company>> getCompaniesForDocument(const Document& document) override;
    bool bindCompanyToDocument(
        const Document& document, Company& company, const Parameters& parameters) override;
    QFuture<bool> bindCompanyToDocumentAsync(QSharedPointer<Document> document,
        QSharedPointer<Company> company, const Parameters& parameters) override;
    QList<QSharedPointer<Location>> getLocationsForDocument(const Document& document) override;
    QSharedPointer<Location> getLocationById(qulonglong id) override;
    QSharedPointer<Location> getLocationByName(const QString& name) override;
    bool bindLocationToDocument(
        const Document& document, Location& location, const Parameters& parameters) override;
    QFuture<bool> bindLocationToDocumentAsync(QSharedPointer<Document> document,
        QSharedPointer<Location> location, const Parameters& parameters) override;
    QList<QSharedPointer<Label>> getLabelsForDocument(const Document& document) override;
    QSharedPointer<Label> getLabelById(qulonglong id) override;
    bool bindLabelToDocument(const Document& document, Label& label, const Parameters& parameters) override;
    QFuture<bool> bindLabelToDocumentAsync(QSharedPointer<Document> document, QSharedPointer<Label> label,
        const Parameters& parameters) override;
    bool bindTagToDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters) override;
    bool unbindTagFromDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters) override;
    qulonglong getTagIdForDerived(qulonglong derivedId, TagType type) override;
    bool rewireTag(qulonglong fromTagId, qulonglong toTagId) override;
    QFuture<bool> unbindTagFromDocumentAsync(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters) override;
    QSharedPointer<Project> getProjectById(qulonglong id) override;
    QList<QSharedPointer<Project>> getProjectsForDocument(const Document& document) override;
    bool updatePerson(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override;
    bool updateCompany(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override;
    bool updateLocation(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override;
    bool updateLabel(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override;
    bool updateProject(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override;
    QFuture<bool> deleteFolderAsync(qulonglong folderId) override;
    bool deleteFolderTree(qulonglong folderId) override;
    bool deleteFolder(qulonglong folderId, const Parameters& parameters) override;
    bool deleteFolder(Folder& folder, const Parameters& parameters) override;
    bool renameFolder(Folder& folder, const QString& newFullPath, const Parameters& parameters) override;
    bool restoreFolder(qulonglong folderId, int asRoot) override;
    bool deleteDocument(qulonglong documentId, const Parameters& parameters) override;
    bool deleteDocument(Document& document, const Parameters& parameters) override;
    bool restoreDocument(qulonglong documentId, const Parameters& parameters) override;
    bool updateDocument(QSharedPointer<Document> document, const QMap<QString, QVariant>& changes,
        const Parameters& parameters) override;
    bool updateDocument(
        qulonglong documentId, const QMap<QString, QVariant>& changes, const Parameters& parameters) override;
    QFuture<bool> updateDocumentAsync(QSharedPointer<Document> document,
        const QMap<QString, QVariant>& changes, const Parameters& parameters) override;
    QString getDocumentData(qulonglong documentId, const QString& key) override;
    bool setDocumentData(qulonglong documentId, const QString& key, const QString& value) override;
    DomainModelSignals* object() override { return this; }
    QUrl getDocumentBlobUrlById(qulonglong documentId) override;
    qint64 getBlobUsageCount(const QString& hash) override;
    QSharedPointer<Company> adaptCompanyBySyncAggregateId(const QString& aggregateId) override;
    QFuture<bool> bindTagToDocumentAsync(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters) override;
    QFuture<bool> bindTagToDocumentAsync(qulonglong documentId, TagType type, const QString& aggregateId,
        const Parameters& parameters) override;
    QSharedPointer<SyncInfo> getSyncInfoById(ModelType modelType, qulonglong modelId) override;
    QSharedPointer<SyncInfo> getSyncInfoByAggregateId(const QUuid& aggregateId) override;
    bool saveSyncInfo(const SyncInfo& syncInfo) override;
    using DomainModel::runInOneWrite;
    bool runInOneWrite(const std::function<bool()>& work, const Parameters& parameters) override;

    // Bounds of the domainModelUpdated spacing setting, in milliseconds.
    static constexpr int MaxUpdateInterval = 60000;
    int updateInterval() const { return m_updateInterval; }

public Q_SLOTS:
    // Drops the statements kept on the connection; called under the connection lock.
    void releaseStatements();
    // The plug-in's trackers of the text extractor and the storage-location factory call these.
    void onDocumentTextExtractorRegistered(const char* id, QObject* service);
    void onStorageLocationFactoryRegistered(const char* id, QObject* service);

private Q_SLOTS:
    // Emits the oldest signals a write on another thread left in the queue below.
    void emitQueuedSignals();

public:
    Q_INVOKABLE void emitSignals(
        vaj::model::EmitDomainModelSignalPtrs modelSignals, vaj::model::TriggeredBy triggeredBy);

private:
    // busy: set when every attempt found the database busy.
    bool runAttempts(QSqlDatabase& db, const WriteBody& body, const char* operation,
        const Parameters& parameters, EmitDomainModelSignalPtrs& collected, bool& busy);
    bool runNested(
        OperationContext& outer, const WriteBody& body, const char* operation, const Parameters& parameters);
    helper::StatementCache* statementsFor(QSqlDatabase& db);
    void sendDomainModelUpdated();
    void onPendingUpdateTimeout();
    // Runs the task on the global pool and keeps its future so that shutdown can wait for it.
    template <class T, class Task> QFuture<T> startTask(Task task);
    void trackTask(const QFuture<void>& future);

    // Tag adds and binds, on a working copy of the tag that reaches the caller only on commit.
    template <class Tag> bool addTagStep(OperationContext& ctx, Tag& tag, bool insertWithoutDuplicateCheck);
    bool addCompanyStep(OperationContext& ctx, Company& company, bool insertWithoutDuplicateCheck);
    bool bindStep(OperationContext& ctx, qulonglong documentId, TagType type, qulonglong derivedId);
    template <class Tag>
    bool bindTag(const Document& document, Tag& tag, TagType type, const Parameters& parameters,
        const char* operation);
    template <class Tag>
    bool addTag(
        Tag& tag, const Parameters& parameters, bool insertWithoutDuplicateCheck, const char* operation);
    template <class Tag>
    QFuture<bool> bindTagAsync(QSharedPointer<Document> document, QSharedPointer<Tag> tag,
        const Parameters& parameters, bool (DomainModel::*bind)(const Document&, Tag&, const Parameters&));
    bool deleteDocumentStep(OperationContext& ctx, qulonglong documentId, const QDateTime& deletedAt);
    bool deleteFolderStep(OperationContext& ctx, qulonglong folderId);
    bool runDeleteDocument(qulonglong documentId, const Parameters& parameters, QDateTime& deletedAt);
    bool restoreDocumentBody(OperationContext& ctx, qulonglong documentId);
    bool updateTagKind(ModelType type, qulonglong id, const QMap<QString, QVariant>& changes,
        const Parameters& parameters, const char* operation,
        bool (DataAccess::*update)(qulonglong, const QMap<QString, QVariant>&));

    DbConnectionProvider* m_provider = nullptr;
    core::logging::LoggerPtr m_logger;
    mutable std::shared_mutex m_listsLock;
    // The extensions of every registered extractor, read once at its registration.
    QSet<QString> m_supportedExtensions;
    QList<core::StorageLocationFactory*> m_factories;
    QElapsedTimer m_updateClock;
    QPointer<QTimer> m_pendingUpdateTimer;
    int m_updateInterval = 0;
    // Statements kept across operations; used only under the connection lock.
    std::unique_ptr<helper::StatementCache> m_statements;
    std::mutex m_tasksLock;
    QList<QFuture<void>> m_tasks;
    std::atomic<bool> m_stopRequested { false };
    std::atomic<int> m_busyAttempts { defaultBusyAttempts };
    // Signals of writes made on other threads, on their way to this object's thread. Handed over
    // under a standard mutex, not as arguments of a queued call, so the thread sanitizer sees it.
    std::mutex m_queuedSignalsLock;
    QList<QPair<EmitDomainModelSignalPtrs, TriggeredBy>> m_queuedSignals;
};

} // namespace vaj::model
