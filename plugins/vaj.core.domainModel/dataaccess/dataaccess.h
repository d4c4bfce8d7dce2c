#pragma once

#include "model/company.h"
#include "model/document.h"
#include "model/documentonrecord.h"
#include "model/folder.h"
#include "model/historyevent.h"
#include "model/label.h"
#include "model/location.h"
#include "model/modeltypes.h"
#include "model/person.h"
#include "model/project.h"
#include "model/storedfile.h"
#include "model/syncinfo.h"
#include "model/tag.h"
#include "util/db/util/helper.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>

namespace vaj::model {

// The domain model's SQL layer: one object per attempt of one operation, on the connection the
// caller holds (and with it the database lock). It never begins, commits or rolls back. A
// statement that meets a busy or locked database sets the busy flag, which stays set for the
// rest of the attempt; the caller then runs the whole attempt again.
//
// Record arguments that are not const receive the new row id (a tag kind also its tagId).
// Update maps name stored properties (columns) of the record class; any other key, or a
// non-null "id", makes the update fail. Updates, moves and touches of a row that does not exist
// fail.
class DataAccess
{
public:
    using Changes = QMap<QString, QVariant>;

    virtual ~DataAccess() = default;

    virtual bool isBusy() const = 0;
    virtual bool addDocument(Document& document) = 0;
    // The same for many documents, with few statements; each gets its new id.
    // rows, when given, are the documents' values read and converted ahead
    // (BaseObjectInserter::readRows, helper::boundValues).
    virtual bool addDocuments(
        const QList<QSharedPointer<Document>>& documents, const QVector<helper::BoundValue>* rows = nullptr)
        = 0;
    virtual bool addTag(Tag& tag) = 0;
    virtual bool addLocation(Location& location) = 0;
    virtual bool updateLocation(qulonglong locationId, const Changes& changes) = 0;
    virtual LocationPtr getLocationById(qulonglong locationId) = 0;
    virtual LocationPtr getLocationByName(const QString& name) = 0;
    // These return whether the search ran; found receives the first match, if any.
    virtual bool findPossibleDuplicate(const Project& project, ProjectPtr& found) = 0;
    virtual bool findPossibleDuplicate(const Label& label, LabelPtr& found) = 0;
    virtual bool findPossibleDuplicate(const Company& company, CompanyPtr& found) = 0;
    virtual bool findPossibleDuplicate(const Person& person, PersonPtr& found) = 0;
    virtual bool findPossibleDuplicate(const Location& location, LocationPtr& found) = 0;
    virtual QList<LocationPtr> getLocationsForDocument(const Document& document) = 0;
    virtual bool addPerson(Person& person) = 0;
    virtual PersonPtr getPersonById(qulonglong personId) = 0;
    virtual QList<PersonPtr> getPersonsForDocument(const Document& document) = 0;
    virtual bool updatePerson(qulonglong personId, const Changes& changes) = 0;
    virtual bool addCompany(Company& company) = 0;
    virtual CompanyPtr getCompanyById(qulonglong companyId) = 0;
    virtual CompanyPtr getCompanyByName(const QString& displayName) = 0;
    virtual QList<CompanyPtr> getCompaniesForDocument(const Document& document) = 0;
    virtual bool updateCompany(qulonglong companyId, const Changes& changes) = 0;
    virtual QList<LabelPtr> getLabelsForDocument(const Document& document) = 0;
    virtual LabelPtr getLabelById(qulonglong tagId) = 0;
    virtual bool updateLabel(qulonglong tagId, const Changes& changes) = 0;
    virtual bool addProject(Project& project) = 0;
    virtual ProjectPtr getProjectById(qulonglong projectId) = 0;
    virtual QList<ProjectPtr> getProjectsForDocument(const Document& document) = 0;
    virtual bool updateProject(qulonglong projectId, const Changes& changes) = 0;
    // derivedId is the kind row's id; for a label, its "Tags" row id.
    virtual bool isTagBoundToDocument(qulonglong documentId, TagType type, qulonglong derivedId) = 0;
    virtual bool bindTagToDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, const QString& tagger)
        = 0;
    // Returns whether the statement ran; removed (when given) whether a binding was removed.
    virtual bool unbindTagFromDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, bool* removed = nullptr)
        = 0;
    virtual qulonglong getTagIdForDerived(TagType type, qulonglong derivedId) = 0;
    virtual QList<DocumentPtr> getDocuments() = 0;
    virtual bool updateDocument(qulonglong documentId, const Changes& changes) = 0;
    virtual bool touchDocument(qulonglong documentId) = 0;
    virtual qulonglong getCompanyIdByAggregateId(const QString& aggregateId) = 0;
    virtual QString getProvisionedCompanyNameByAggregateId(const QString& aggregateId) = 0;
    virtual bool getProvisionedCompanyAggregateIdByDisplayNameOrName(
        const QString& name, QString& aggregateId)
        = 0;
    virtual bool setDocumentData(qulonglong documentId, const QString& key, const QString& value) = 0;
    virtual QString getDocumentData(qulonglong documentId, const QString& key, bool& ok) = 0;
    virtual bool addFolder(Folder& folder) = 0;
    virtual FolderPtr getFolderByFullPath(const QString& fullPath) = 0;
    virtual QList<FolderPtr> getRootFolders() = 0;
    virtual QList<FolderPtr> getSubFolders(qulonglong parentId) = 0;
    // The full paths of every folder row, deleted ones included, below fullPath (after a "/").
    virtual bool getFolderPathsBelow(const QString& fullPath, QStringList& paths) = 0;
    virtual bool moveDocumentToFolder(const Document& document, const Folder& folder) = 0;
    // Ids of the folder's documents that are not deleted, trashed and duplicate ones included.
    virtual bool getLiveDocumentIdsInFolder(qulonglong folderId, QList<qulonglong>& ids) = 0;
    // Untrashed documents of the folder, or of the folder and every folder below it.
    virtual QList<DocumentPtr> getDocumentsInFolder(qulonglong folderId, bool recursive) = 0;
    virtual QList<StoredFile> getStoredFilesInFolder(qulonglong folderId, bool recursive) = 0;
    virtual int countDocumentsInFolder(qulonglong folderId, bool recursive) = 0;
    virtual FolderPtr getFolderById(qulonglong folderId) = 0;
    // Prefers the live row when soft-deleted rows share the path.
    virtual DocumentPtr getDocumentByFullPath(const QString& fullPath) = 0;
    virtual DocumentPtr getDocumentById(qulonglong documentId) = 0;
    virtual DocumentOnRecord getDocumentOnRecordById(qulonglong documentId) = 0;
    virtual QList<DocumentPtr> getDocumentsByHash(const QString& hash) = 0;
    virtual QList<DocumentPtr> getDocumentsByContentHash(const QString& hash) = 0;
    virtual bool isDocumentInFolder(const Document& document, const Folder& folder, bool& ok) = 0;
    // Moves every binding of one tag to another; bindings the target already has are dropped.
    virtual bool rewireTag(qulonglong fromTagId, qulonglong toTagId) = 0;
    // A new fullPath is carried into the subtree's folders and the blob URLs of its documents.
    virtual bool updateFolder(qulonglong folderId, const Changes& changes) = 0;
    virtual bool addHistoryEvent(HistoryEvent& event) = 0;
    // rows as for addDocuments.
    virtual bool addHistoryEvents(
        const QList<HistoryEvent*>& events, const QVector<helper::BoundValue>* rows = nullptr)
        = 0;
    // 0: the newest delete event was sent, nothing removed; 1: it was never sent (pending, or
    // set aside by the sync) and is removed; 2: failure or no delete event.
    virtual int removePendingDeleteEvent(qulonglong documentId) = 0;
    virtual QUrl getBlobUrlByDocumentId(qulonglong documentId) = 0;
    // Untrashed documents outside every folder that use the blob; ok (when given) tells a
    // failed read from 0.
    virtual quint64 getBlobUsageCount(const QString& hash, bool* ok = nullptr) = 0;
    virtual SyncInfoPtr getSyncInfoById(ModelType modelType, qulonglong modelId) = 0;
    virtual SyncInfoPtr getSyncInfoByAggregateId(const QUuid& aggregateId) = 0;
    // Replaces every row that holds the record's (modelType, modelId) or its aggregate id, so an
    // aggregate moves to the model row saved last; fails for a null aggregate id.
    virtual bool saveSyncInfo(const SyncInfo& syncInfo) = 0;
    virtual bool deleteSyncInfo(ModelType modelType, qulonglong modelId) = 0;
    // Fails for an aggregate that is already queued.
    virtual bool queuePublicAggregate(const QUuid& aggregateId) = 0;
    // Returns whether the read ran; queued receives whether the aggregate waits in the queue.
    virtual bool isPublicAggregateQueued(const QUuid& aggregateId, bool& queued) = 0;
};

} // namespace vaj::model
