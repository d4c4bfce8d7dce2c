#pragma once

#include "model/domainmodelsignals.h"
#include "model/modeltypes.h"
#include "model/parameters.h"
#include "model/storedfile.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QtPlugin>
#include <functional>
#include <type_traits>

class QFileInfo;
class QObject;

namespace vaj::model {

class Document;
class DocumentOnRecord;
class Folder;
class Person;
class Company;
class Location;
class Label;
class Project;
class SyncInfo;

// The one service through which plug-ins read and change the collection. Every write runs as
// one transaction, records its history rows and announces itself through the change signals of
// object(). Operations run in the caller's thread; the *Async ones on the global thread pool.
class DomainModel
{
public:
    virtual ~DomainModel() = default;

    virtual QList<QSharedPointer<Document>> getDocuments() = 0;
    virtual bool addDocument(Document& document, const Parameters& parameters) = 0;
    virtual bool addDocuments(QList<QSharedPointer<Document>>& documents, const Parameters& parameters) = 0;
    // Whether the last write made on the calling thread failed only because the database stayed
    // busy through all its attempts (another program held its write lock): the same write may
    // succeed once the database is free.
    virtual bool wasLastWriteBusy() const { return false; }
    virtual bool isFileTypeSupported(const QFileInfo& file) = 0;
    virtual bool openDocument(const Document& document) = 0;
    virtual bool addFolder(Folder& folder, const Parameters& parameters) = 0;
    // Adds every folder in one write; all or none. Each gets its row id.
    virtual bool addFolders(const QList<QSharedPointer<Folder>>& folders, const Parameters& parameters) = 0;
    virtual QFuture<bool> addFolderAsync(const QSharedPointer<Folder>& folder, const Parameters& parameters)
        = 0;
    virtual bool addCompany(Company& company, const Parameters& parameters, bool insertWithoutDuplicateCheck)
        = 0;
    virtual bool addLocation(
        Location& location, const Parameters& parameters, bool insertWithoutDuplicateCheck)
        = 0;
    virtual bool addPerson(Person& person, const Parameters& parameters, bool insertWithoutDuplicateCheck)
        = 0;
    virtual bool addLabel(Label& label, const Parameters& parameters, bool insertWithoutDuplicateCheck) = 0;
    virtual bool addProject(Project& project, const Parameters& parameters, bool insertWithoutDuplicateCheck)
        = 0;
    virtual QList<QSharedPointer<Folder>> getRootFolders() = 0;
    virtual QFuture<QList<QSharedPointer<Folder>>> getRootFoldersAsync() = 0;
    virtual QList<QSharedPointer<Folder>> getSubFolders(const Folder& parent) = 0;
    virtual bool moveDocumentToFolder(
        const Document& document, const Folder& folder, const Parameters& parameters)
        = 0;
    virtual QList<QSharedPointer<Document>> getDocumentsInFolder(qulonglong folderId, bool recursive) = 0;
    virtual int countDocumentsInFolder(qulonglong folderId, bool recursive) = 0;
    // The files of the documents getDocumentsInFolder gives, in no particular order.
    virtual QList<StoredFile> getStoredFilesInFolder(qulonglong folderId, bool recursive) = 0;
    virtual QSharedPointer<Folder> getFolderByFullPath(const QString& fullPath) = 0;
    // The full paths of every folder record, deleted ones included, below fullPath; false when
    // they could not be read.
    virtual bool getFolderPathsBelow(const QString& fullPath, QStringList& paths) = 0;
    virtual QSharedPointer<Folder> getFolderById(qulonglong id) = 0;
    virtual QFuture<QSharedPointer<Folder>> getFolderByIdAsync(qulonglong id) = 0;
    virtual QSharedPointer<Document> getDocumentByFullPath(const QString& path) = 0;
    virtual QList<QSharedPointer<Document>> getDocumentsByHash(const QString& hash) = 0;
    virtual QList<QSharedPointer<Document>> getDocumentsByContentHash(const QString& hash) = 0;
    virtual QSharedPointer<Document> getDocumentById(qulonglong id) = 0;
    virtual DocumentOnRecord getDocumentOnRecordById(qulonglong id) = 0;
    virtual QSharedPointer<Person> getPersonById(qulonglong id) = 0;
    virtual QList<QSharedPointer<Person>> getPersonsForDocument(const Document& document) = 0;
    virtual bool bindPersonToDocument(const Document& document, Person& person, const Parameters& parameters)
        = 0;
    virtual QFuture<bool> bindPersonToDocumentAsync(
        QSharedPointer<Document> document, QSharedPointer<Person> person, const Parameters& parameters)
        = 0;
    virtual QSharedPointer<Company> getCompanyById(qulonglong id) = 0;
    virtual QSharedPointer<Company> getCompanyByName(const QString& name) = 0;
    virtual QList<QSharedPointer<Company>> getCompaniesForDocument(const Document& document) = 0;
    virtual bool bindCompanyToDocument(
        const Document& document, Company& company, const Parameters& parameters)
        = 0;
    virtual QFuture<bool> bindCompanyToDocumentAsync(
        QSharedPointer<Document> document, QSharedPointer<Company> company, const Parameters& parameters)
        = 0;
    virtual QList<QSharedPointer<Location>> getLocationsForDocument(const Document& document) = 0;
    virtual QSharedPointer<Location> getLocationById(qulonglong id) = 0;
    virtual QSharedPointer<Location> getLocationByName(const QString& name) = 0;
    virtual bool bindLocationToDocument(
        const Document& document, Location& location, const Parameters& parameters)
        = 0;
    virtual QFuture<bool> bindLocationToDocumentAsync(
        QSharedPointer<Document> document, QSharedPointer<Location> location, const Parameters& parameters)
        = 0;
    virtual QList<QSharedPointer<Label>> getLabelsForDocument(const Document& document) = 0;
    virtual QSharedPointer<Label> getLabelById(qulonglong id) = 0;
    virtual bool bindLabelToDocument(const Document& document, Label& label, const Parameters& parameters)
        = 0;
    virtual QFuture<bool> bindLabelToDocumentAsync(
        QSharedPointer<Document> document, QSharedPointer<Label> label, const Parameters& parameters)
        = 0;
    virtual bool bindTagToDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters)
        = 0;
    virtual bool unbindTagFromDocument(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters)
        = 0;
    virtual qulonglong getTagIdForDerived(qulonglong derivedId, TagType type) = 0;
    virtual bool rewireTag(qulonglong fromTagId, qulonglong toTagId) = 0;
    virtual QFuture<bool> unbindTagFromDocumentAsync(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters)
        = 0;
    virtual QSharedPointer<Project> getProjectById(qulonglong id) = 0;
    virtual QList<QSharedPointer<Project>> getProjectsForDocument(const Document& document) = 0;
    virtual bool updatePerson(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
        = 0;
    virtual bool updateCompany(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
        = 0;
    virtual bool updateLocation(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
        = 0;
    virtual bool updateLabel(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
        = 0;
    virtual bool updateProject(
        qulonglong id, const QMap<QString, QVariant>& changes, const Parameters& parameters)
        = 0;
    virtual QFuture<bool> deleteFolderAsync(qulonglong folderId) = 0;
    // The same on the calling thread, whose wasLastWriteBusy then tells of it.
    virtual bool deleteFolderTree(qulonglong folderId) { return deleteFolderAsync(folderId).result(); }
    virtual bool deleteFolder(qulonglong folderId, const Parameters& parameters) = 0;
    virtual bool deleteFolder(Folder& folder, const Parameters& parameters) = 0;
    virtual bool renameFolder(Folder& folder, const QString& newFullPath, const Parameters& parameters) = 0;
    virtual bool restoreFolder(qulonglong folderId, int asRoot) = 0;
    virtual bool deleteDocument(qulonglong documentId, const Parameters& parameters) = 0;
    virtual bool deleteDocument(Document& document, const Parameters& parameters) = 0;
    virtual bool restoreDocument(qulonglong documentId, const Parameters& parameters) = 0;
    virtual bool updateDocument(QSharedPointer<Document> document, const QMap<QString, QVariant>& changes,
        const Parameters& parameters)
        = 0;
    virtual bool updateDocument(
        qulonglong documentId, const QMap<QString, QVariant>& changes, const Parameters& parameters)
        = 0;
    virtual QFuture<bool> updateDocumentAsync(QSharedPointer<Document> document,
        const QMap<QString, QVariant>& changes, const Parameters& parameters)
        = 0;
    virtual QString getDocumentData(qulonglong documentId, const QString& key) = 0;
    virtual bool setDocumentData(qulonglong documentId, const QString& key, const QString& value) = 0;
    // The implementation object, which emits the change signals.
    virtual DomainModelSignals* object() = 0;
    virtual QUrl getDocumentBlobUrlById(qulonglong documentId) = 0;
    // Documents still using the blob; -1 when the count cannot be read. Only 0 lets a caller
    // remove the blob: a failed read must count as "in use".
    virtual qint64 getBlobUsageCount(const QString& hash) = 0;
    virtual QSharedPointer<Company> adaptCompanyBySyncAggregateId(const QString& aggregateId) = 0;
    virtual QFuture<bool> bindTagToDocumentAsync(
        qulonglong documentId, TagType type, qulonglong derivedId, const Parameters& parameters)
        = 0;
    virtual QFuture<bool> bindTagToDocumentAsync(
        qulonglong documentId, TagType type, const QString& aggregateId, const Parameters& parameters)
        = 0;
    virtual QSharedPointer<SyncInfo> getSyncInfoById(ModelType modelType, qulonglong modelId) = 0;
    virtual QSharedPointer<SyncInfo> getSyncInfoByAggregateId(const QUuid& aggregateId) = 0;
    virtual bool saveSyncInfo(const SyncInfo& syncInfo) = 0;
    // Runs work so that the writes it makes through this model on the calling thread share one
    // write transaction and their signals follow its commit: many small writes then cost one
    // commit. A write inside that fails is undone alone; work returning false undoes them all and
    // drops their signals, so writes that belong together land together or not at all. Work may
    // run again when the database was busy; it must not wait for writes on other threads.
    // Returns whether it was committed.
    virtual bool runInOneWrite(const std::function<bool()>& work, const Parameters& parameters)
    {
        Q_UNUSED(parameters)
        return work();
    }
    // The same for work that cannot fail.
    template <class Work, std::enable_if_t<std::is_void_v<std::invoke_result_t<Work&>>, int> = 0>
    bool runInOneWrite(Work&& work, const Parameters& parameters)
    {
        return runInOneWrite(std::function<bool()>([&work] {
            work();
            return true;
        }),
            parameters);
    }
};

} // namespace vaj::model

Q_DECLARE_INTERFACE(vaj::model::DomainModel, "vaj.model.DomainModel")
// Collaborators receive the service through a property of this type.
Q_DECLARE_METATYPE(vaj::model::DomainModel*)
