/*
 * Declares the SQL implementation of the domain model's data access interface over one database
 * connection, with a logger and an optional statement cache. Each public override answers one read
 * or write of documents, folders, tags, history events, sync info or queued aggregates. Statements
 * are built through the private query helper. Writes run through execQuery, which declines to run
 * once the busy flag has been set. Per-kind work (adding, updating and reading tags and records)
 * is shared by generic helpers, chosen by a meta-object, a table name or a template type.
 */
#pragma once

#include "plugins/vaj.core.domainModel/dataaccess/dataaccess.h"
#include "util/db/util/query.h"
#include "vaj/core/logging/logger.h"

#include <QSharedPointer>
#include <QSqlDatabase>

namespace vaj::helper {
// Only a pointer to the cache is held, so a forward declaration is enough for this header.
class StatementCache;
}

namespace vaj::model {

// The SQL of the domain model on one connection. Lives for one attempt of one operation.
// With a statement cache (one per connection, kept by the caller across attempts) statements
// that run per document are prepared once.
class DataAccessImpl : public DataAccess
{
public:
    // The connection and the cache are kept only as pointers (m_connection, m_cache), so both must
    // stay valid while this object lives; the cache may be left out.
    DataAccessImpl(QSqlDatabase* connection, const core::logging::LoggerPtr& logger,
        helper::StatementCache* cache = nullptr);
    ~DataAccessImpl() override;

    bool isBusy() const override;
    bool addDocument(Document& document) override;
    // rows, when given, are the documents' column values already bound, in the inserter's column
    // order and one document after another; the document writer builds them before the write
    // starts.
    bool addDocuments(const QList<QSharedPointer<Document>>& documents,
        const QVector<helper::BoundValue>* rows = nullptr) override;
    bool addTag(Tag& tag) override;
    bool addLocation(Location& location) override;
    bool updateLocation(qulonglong locationId, const Changes& changes) override;
    LocationPtr getLocationById(qulonglong locationId) override;
    LocationPtr getLocationByName(const QString& name) override;
    bool findPossibleDuplicate(const Project& project, ProjectPtr& found) override;
    bool findPossibleDuplicate(const Label& label, LabelPtr& found) override;
    bool findPossibleDuplicate(const Company& company, CompanyPtr& found) override;
    bool findPossibleDuplicate(const Person& person, PersonPtr& found) override;
    bool findPossibleDuplicate(const Location& location, LocationPtr& found) override;
    QList<LocationPtr> getLocationsForDocument(const Document& document) override;
    bool addPerson(Person& person) override;
    PersonPtr getPersonById(qulonglong personId) override;
    QList<PersonPtr> getPersonsForDocument(const Document& document) override;
    bool updatePerson(qulonglong personId, const Changes& changes) override;
    bool addCompany(Company& company) override;
    CompanyPtr getCompanyById(qulonglong companyId) override;
    CompanyPtr getCompanyByName(const QString& displayName) override;
    QList<CompanyPtr> getCompaniesForDocument(const Document& document) override;
    bool updateCompany(qulonglong companyId, const Changes& changes) override;
    QList<LabelPtr> getLabelsForDocument(const Document& document) override;
    LabelPtr getLabelById(qulonglong tagId) override;
    bool updateLabel(qulonglong tagId, const Changes& changes) override;
    bool addProject(Project& project) override;
    ProjectPtr getProjectById(qulonglong projectId) override;
    QList<ProjectPtr> getProjectsForDocument(const Document& document) override;
    bool updateProject(qulonglong projectId, const Changes& changes) override;
    bool isTagBoundToDocument(qulonglong documentId, TagType type, qulonglong derivedId) override;
    bool bindTagToDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, const QString& tagger) override;
    bool unbindTagFromDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, bool* removed = nullptr) override;
    qulonglong getTagIdForDerived(TagType type, qulonglong derivedId) override;
    QList<DocumentPtr> getDocuments() override;
    bool updateDocument(qulonglong documentId, const Changes& changes) override;
    bool touchDocument(qulonglong documentId) override;
    qulonglong getCompanyIdByAggregateId(const QString& aggregateId) override;
    QString getProvisionedCompanyNameByAggregateId(const QString& aggregateId) override;
    bool getProvisionedCompanyAggregateIdByDisplayNameOrName(
        const QString& name, QString& aggregateId) override;
    bool setDocumentData(qulonglong documentId, const QString& key, const QString& value) override;
    QString getDocumentData(qulonglong documentId, const QString& key, bool& ok) override;
    bool addFolder(Folder& folder) override;
    FolderPtr getFolderByFullPath(const QString& fullPath) override;
    QList<FolderPtr> getRootFolders() override;
    QList<FolderPtr> getSubFolders(qulonglong parentId) override;
    bool getFolderPathsBelow(const QString& fullPath, QStringList& paths) override;
    bool moveDocumentToFolder(const Document& document, const Folder& folder) override;
    bool getLiveDocumentIdsInFolder(qulonglong folderId, QList<qulonglong>& ids) override;
    QList<DocumentPtr> getDocumentsInFolder(qulonglong folderId, bool recursive) override;
    QList<StoredFile> getStoredFilesInFolder(qulonglong folderId, bool recursive) override;
    int countDocumentsInFolder(qulonglong folderId, bool recursive) override;
    FolderPtr getFolderById(qulonglong folderId) override;
    DocumentPtr getDocumentByFullPath(const QString& fullPath) override;
    DocumentPtr getDocumentById(qulonglong documentId) override;
    DocumentOnRecord getDocumentOnRecordById(qulonglong documentId) override;
    QList<DocumentPtr> getDocumentsByHash(const QString& hash) override;
    QList<DocumentPtr> getDocumentsByContentHash(const QString& hash) override;
    bool isDocumentInFolder(const Document& document, const Folder& folder, bool& ok) override;
    bool rewireTag(qulonglong fromTagId, qulonglong toTagId) override;
    bool updateFolder(qulonglong folderId, const Changes& changes) override;
    bool addHistoryEvent(HistoryEvent& event) override;
    // rows, when given, are the events' values bound in the HistoryEvent inserter's column order,
    // with each event's documentId and changeData already set to the new document row.
    bool addHistoryEvents(
        const QList<HistoryEvent*>& events, const QVector<helper::BoundValue>* rows = nullptr) override;
    // Returns a count, which restoreDocumentBody reads as follows: 0 means no delete was pending,
    // 1 means a pending delete was dropped, and any other value means failure.
    int removePendingDeleteEvent(qulonglong documentId) override;
    QUrl getBlobUrlByDocumentId(qulonglong documentId) override;
    quint64 getBlobUsageCount(const QString& hash, bool* ok = nullptr) override;
    SyncInfoPtr getSyncInfoById(ModelType modelType, qulonglong modelId) override;
    SyncInfoPtr getSyncInfoByAggregateId(const QUuid& aggregateId) override;
    bool saveSyncInfo(const SyncInfo& syncInfo) override;
    bool deleteSyncInfo(ModelType modelType, qulonglong modelId) override;
    bool queuePublicAggregate(const QUuid& aggregateId) override;
    bool isPublicAggregateQueued(const QUuid& aggregateId, bool& queued) override;

private:
    // Every statement of this layer is a query of the SQL helper on the connection, prepared
    // from the cache; a busy or locked database sets the busy flag.
    helper::Query query(const QString& sql);
    // Runs a writing statement, unless an earlier one met a busy database (the attempt is lost
    // then): the rows it changed.
    util::Result<int> execQuery(helper::Query& statement, const QString& context);
    // The update* methods share this helper; the meta-object selects the kind of record that id
    // and changes apply to.
    bool runUpdate(const QMetaObject& meta, qulonglong id, const Changes& changes);
    qulonglong getTagIdForDerived(const QString& table, qulonglong derivedId);
    bool updateDerived(const QMetaObject& kind, qulonglong kindId, const Changes& changes);
    template <class T> bool addDerived(T& record);
    template <class T> bool insertObject(T& object);
    // The document's dynamic properties as rows of [DocumentData].
    bool addDocumentData(const Document& document);
    // Reads rows of sql, with values bound, as shared objects of T; context is the label used for
    // this read.
    template <class T>
    QList<QSharedPointer<T>> readTags(
        const QString& sql, const QVariantList& values, const QString& context, bool* ran = nullptr);
    // Every column of the documents, or only the given select list.
    helper::Query documentsInFolderQuery(
        qulonglong folderId, bool recursive, const QString& columns = QString());

    // Read and written through this pointer; the object does not own the connection.
    QSqlDatabase* m_connection;
    // Starts false. Once a statement meets a busy or locked database, execQuery stops running
    // writes for the rest of the attempt.
    bool m_busy = false;
    core::logging::LoggerPtr m_logger;
    // May be null.
    helper::StatementCache* m_cache;
};

} // namespace vaj::model
