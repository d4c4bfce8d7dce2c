/*
 * Stands in for the domain model with operations that do nothing: each override returns a
 * value-initialized result. That means false for every bool, 0 for counts and ids, empty lists and
 * strings, null shared pointers, a default DocumentOnRecord and default-constructed futures. No
 * override reads its arguments or keeps state, so repeated calls give the same answer whatever is
 * passed in. Tests derive from it and override only the operations their code under test reaches.
 */
#pragma once

// Every operation of the domain model answering nothing; tests override what they use.

#include "model/company.h"
#include "model/document.h"
#include "model/documentonrecord.h"
#include "model/domainmodel.h"
#include "model/folder.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"
#include "model/storedfile.h"
#include "model/syncinfo.h"

#include <QFileInfo>

// The aliases bring the model types into the class scope, so a deriving test can spell overrides
// such as Document or Parameters without the vaj::model prefix.
class NullDomainModel : public vaj::model::DomainModel
{
public:
    using Document = vaj::model::Document;
    using Folder = vaj::model::Folder;
    using Person = vaj::model::Person;
    using Company = vaj::model::Company;
    using Location = vaj::model::Location;
    using Label = vaj::model::Label;
    using Project = vaj::model::Project;
    using SyncInfo = vaj::model::SyncInfo;
    using StoredFile = vaj::model::StoredFile;
    using DocumentOnRecord = vaj::model::DocumentOnRecord;
    using Parameters = vaj::model::Parameters;
    using TagType = vaj::model::TagType;
    using ModelType = vaj::model::ModelType;

    QList<QSharedPointer<Document>> getDocuments() override { return {}; }
    // Adding reports failure with false and leaves the passed document as the caller built it, so
    // an id the caller expects to be assigned stays as it was.
    bool addDocument(Document& document, const Parameters& parameters) override { return {}; }
    // The list passed by reference is not touched either, so a caller that reads ids from it
    // afterwards sees the values it put in.
    bool addDocuments(QList<QSharedPointer<Document>>& documents, const Parameters& parameters) override
    {
        return {};
    }
    // Every file counts as unsupported, so code that filters candidate files by type drops all of
    // them unless a test overrides this.
    bool isFileTypeSupported(const QFileInfo& file) override { return {}; }
    bool openDocument(const Document& document) override { return {}; }
    bool addFolder(Folder& folder, const Parameters& parameters) override { return {}; }
    bool addFolders(const QList<QSharedPointer<Folder>>& folders, const Parameters& parameters) override
    {
        return {};
    }
    // The default-constructed future holds no result value, so a test whose code waits for a
    // folder to be added should override this.
    QFuture<bool> addFolderAsync(const QSharedPointer<Folder>& folder, const Parameters& parameters) override
    {
        return {};
    }
    // insertWithoutDuplicateCheck is ignored like every other argument; the answer is false either
    // way.
    bool addCompany(Company& company, const Parameters& parameters, bool insertWithoutDuplicateCheck) override
    {
        return {};
    }
    bool addLocation(
        Location& location, const Parameters& parameters, bool insertWithoutDuplicateCheck) override
    {
        return {};
    }
    bool addPerson(Person& person, const Parameters& parameters, bool insertWithoutDuplicateCheck) override
    {
        return {};
    }
    bool addLabel(Label& label, const Parameters& parameters, bool insertWithoutDuplicateCheck) override
    {
        return {};
    }
    bool addProject(Project& project, const Parameters& parameters, bool insertWithoutDuplicateCheck) override
    {
        return {};
    }
    // No root folders, so a tree built from this model starts empty.
    QList<QSharedPointer<Folder>> getRootFolders() override { return {}; }
    // The async form also answers a default future, not a ready future of an empty list.
    QFuture<QList<QSharedPointer<Folder>>> getRootFoldersAsync() override { return {}; }
    QList<QSharedPointer<Folder>> getSubFolders(const Folder& parent) override { return {}; }
    bool moveDocumentToFolder(
        const Document& document, const Folder& folder, const Parameters& parameters) override
    {
        return {};
    }
    // recursive makes no difference; the folder has no documents at any depth.
    QList<QSharedPointer<Document>> getDocumentsInFolder(qulonglong folderId, bool recursive) override
    {
        return {};
    }
    // Zero matches the empty list of getDocumentsInFolder, so count and list agree.
    int countDocumentsInFolder(qulonglong folderId, bool recursive) override { return {}; }
    QList<vaj::model::StoredFile> getStoredFilesInFolder(qulonglong folderId, bool recursive) override
    {
        return {};
    }
    // Lookups answer a null pointer, the not-found case, so code under test takes its missing-row
    // branch.
    QSharedPointer<Folder> getFolderByFullPath(const QString& fullPath) override { return {}; }
    // paths is left unchanged, not cleared, and false is returned.
    bool getFolderPathsBelow(const QString& fullPath, QStringList& paths) override { return {}; }
    QSharedPointer<Folder> getFolderById(qulonglong id) override { return {}; }
    QFuture<QSharedPointer<Folder>> getFolderByIdAsync(qulonglong id) override { return {}; }
    QSharedPointer<Document> getDocumentByFullPath(const QString& path) override { return {}; }
    QList<QSharedPointer<Document>> getDocumentsByHash(const QString& hash) override { return {}; }
    QList<QSharedPointer<Document>> getDocumentsByContentHash(const QString& hash) override { return {}; }
    // A default-constructed DocumentOnRecord stands for a document that has no record.
    DocumentOnRecord getDocumentOnRecordById(qulonglong id) override { return {}; }
    QSharedPointer<Person> getPersonById(qulonglong id) override { return {}; }
    bool bindPersonToDocument(const Document& document, Person& person, const Parameters& parameters) override
    {
        return {};
    }
    QSharedPointer<Company> getCompanyById(qulonglong id) override { return {}; }
    QSharedPointer<Company> getCompanyByName(const QString& name) override { return {}; }
    bool bindCompanyToDocument(
        const Document& document, Company& company, const Parameters& parameters) override
    {
        return {};
    }
    QSharedPointer<Location> getLocationById(qulonglong id) override { return {}; }
    QSharedPointer<Location> getLocationByName(const QString& name) override { return {}; }
    bool bindLocationToDocument(
        const Document& document, Location& location, const Parameters& parameters) override
    {
        return {};
    }
    QSharedPointer<Label> getLabelById(qulonglong id) override { return {}; }
    bool bindLabelToDocument(const Document& document, Label& label, const Parameters& parameters) override
    {
        return {};
    }
    // Tag binding and unbinding both fail, whatever the TagType.
    bool bindTagToDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters) override
    {
        return {};
    }
    bool unbindTagFromDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters) override
    {
        return {};
    }
    // Zero is the answer for every derived id and tag type.
    qulonglong getTagIdForDerived(qulonglong derivedId, TagType type) override { return {}; }
    // rewireTag fails, so no tag is moved from fromTagId to toTagId.
    bool rewireTag(qulonglong fromTagId, qulonglong toTagId) override { return {}; }
    QSharedPointer<Project> getProjectById(qulonglong id) override { return {}; }
    QList<QSharedPointer<Project>> getProjectsForDocument(const Document& document) override { return {}; }
    // The change maps of all update methods are ignored, and each update reports false.
    bool updatePerson(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override
    {
        return {};
    }
    bool updateCompany(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override
    {
        return {};
    }
    bool updateLocation(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override
    {
        return {};
    }
    bool updateLabel(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override
    {
        return {};
    }
    bool updateProject(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters) override
    {
        return {};
    }
    // Both the async and the synchronous deletes report nothing done.
    QFuture<bool> deleteFolderAsync(qulonglong folderId) override { return {}; }
    // The overloads by id and by object behave alike, so it makes no difference which one code
    // under test picks.
    bool deleteFolder(qulonglong folderId, const Parameters& parameters) override { return {}; }
    bool deleteFolder(Folder& folder, const Parameters& parameters) override { return {}; }
    bool renameFolder(Folder& folder, const QString& newFullPath, const Parameters& parameters) override
    {
        return {};
    }
    // asRoot is ignored; restoring fails.
    bool restoreFolder(qulonglong folderId, int asRoot) override { return {}; }
    bool deleteDocument(qulonglong documentId, const Parameters& parameters) override { return {}; }
    bool deleteDocument(Document& document, const Parameters& parameters) override { return {}; }
    bool restoreDocument(qulonglong documentId, const Parameters& parameters) override { return {}; }
    // updateDocument by pointer and by id both answer false, so callers see every document update
    // as failed.
    bool updateDocument(QSharedPointer<Document> document, const QMap<QString, QVariant>& changes,
        const Parameters& parameters) override
    {
        return {};
    }
    bool updateDocument(
        qulonglong documentId, const QMap<QString, QVariant>& changes, const Parameters& parameters) override
    {
        return {};
    }
    // No document data is stored, so every key reads as an empty string.
    QString getDocumentData(qulonglong documentId, const QString& key) override { return {}; }
    // The value is not kept: a later getDocumentData for the same key still answers an empty
    // string.
    bool setDocumentData(qulonglong documentId, const QString& key, const QString& value) override
    {
        return {};
    }
    // An empty URL: the document has no blob location.
    QUrl getDocumentBlobUrlById(qulonglong documentId) override { return {}; }
    // No blob is in use, so the usage count is zero for every hash.
    qint64 getBlobUsageCount(const QString& hash) override { return {}; }
    // No company is found or made for any aggregate id.
    QSharedPointer<Company> adaptCompanyBySyncAggregateId(const QString& aggregateId) override { return {}; }
    // Sync info is never found by model id or by aggregate id, so code under test treats each row
    // as not yet synced.
    QSharedPointer<SyncInfo> getSyncInfoById(ModelType modelType, qulonglong modelId) override { return {}; }
    QSharedPointer<SyncInfo> getSyncInfoByAggregateId(const QUuid& aggregateId) override { return {}; }
    // Saving sync info fails, and nothing is kept for later lookups.
    bool saveSyncInfo(const SyncInfo& syncInfo) override { return {}; }
};
